// What a number of an open file names and what names a record, over the test
// world (zones 12 and 30): the open file's records as they stand, the other
// files through the world's index in the order the server reads them (the
// zone files first, then rooms, mobiles, objects and shops).

#include "navigate/RecordLinks.h"
#include "navigate/RecordProblems.h"
#include "navigate/RecordSearch.h"
#include "navigate/WorldTree.h"
#include "world/ParsedWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::navigate;
using world::RecordType;

const std::string kWorld = std::string(TESSARY_TEST_DATA) + "/world/lib/world";

// Binary mode keeps the bytes as they are on disk, so offsets into this text are true file
// offsets. A file that can't be opened gives an empty string.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Keeps the last folder and the file name: a path ending in "/world/zon/30.zon" becomes
// "zon/30.zon". With fewer than two slashes the second search finds npos, and adding 1 wraps that
// to 0, so "zon/30.zon" stays whole.
std::string shortName(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    return name.substr(name.find_last_of('/', slash - 1) + 1);
}

// The test world with one of its files open: `open` ("zon/30.zon").
class OpenFile {
public:
    // Reads the file twice: once as part of the parsed world on disk, and once as the text from
    // which the live records are built. A name without a known file kind makes value() throw,
    // which fails the test at once.
    explicit OpenFile(const std::string& open)
        : m_world(world::parseWorldFolder(kWorld, world::Server::V30)),
          m_text(readAll(kWorld + "/" + open))
    {
        m_records.reset(m_text, fileKindOfName(open).value(), world::Server::V30);
        // Finds the number the index gives the open file's disk copy. Index names are full paths,
        // so they are shortened before the comparison; without a match m_file stays empty.
        for (std::size_t i = 0; i < m_world->index.fileCount(); ++i)
            if (shortName(m_world->index.file(i).name) == open)
                m_file = i;
    }
    // Joins the live records, the world's index and the open file's number in it. The number tells
    // the lookups which indexed file the live records replace, so that its disk copy is not
    // searched as well.
    Records records() const { return Records{m_records, &m_world->index, m_file}; }
    // The text as read from disk. Tests that edit the file change a copy and reset m_records from
    // it, and this text stays as it was.
    const std::string& text() const { return m_text; }
    // The file a place is in ("" for the open one) and the line it starts.
    std::pair<std::string, std::string> lineAt(const Place& place) const
    {
        // An offset counts within the file its place names, so the bytes must come from that same
        // file. For the open file that is m_text, which fits the live records only until they are
        // reset from another text.
        const std::string_view bytes =
            place.file ? m_world->index.file(*place.file).bytes : std::string_view(m_text);
        // On a last line without a newline, end is npos and substr stops at the end of the bytes,
        // so the rest of the file is returned.
        const std::size_t end = bytes.find('\n', place.offset);
        return {place.file ? shortName(m_world->index.file(*place.file).name) : "",
                std::string(bytes.substr(place.offset, end - place.offset))};
    }

    std::unique_ptr<world::ParsedWorld> m_world;
    std::string m_text;
    world::LiveRecords m_records;
    // Index number of the open file's disk copy, empty when the world has no such file.
    std::optional<std::size_t> m_file;
};

struct DefinitionCase {
    std::string open;
    std::string line;   // a line of the open file
    std::string number; // the number on it the caret is at
    std::string file;   // where its record is ("" in the open file)
    // The whole line the record starts with, "#3002" for a room but "#3030~" for a shop.
    std::string hashLine;
};

// Within this namespace the fixture hides the navigate type of the same name, which is why the
// tests below write navigate::Definition. The plain TEST cases can share the suite name because
// gtest puts the instantiation's prefix before the parameterised ones.
class Definition : public ::testing::TestWithParam<DefinitionCase> {};

TEST_P(Definition, GoesToTheRecordTheNumberNames)
{
    const DefinitionCase& c = GetParam();
    const OpenFile open(c.open);
    ASSERT_TRUE(open.m_file.has_value());
    // The added newline fixes where the line ends but not where it starts, so a case has to give
    // text whose first match at a line's end is the intended one.
    const std::size_t line = open.text().find(c.line + "\n");
    ASSERT_NE(line, std::string::npos) << c.line;
    // Searching from the line's start picks the number on that line: in "P 1 3021 5 3020" the
    // number 3020 is found 11 bytes in, and earlier uses of it in the file are passed over.
    const std::size_t number = open.text().find(c.number, line);
    // On its first digit, inside it, and just after it.
    for (const std::size_t at : {number, number + 1, number + c.number.size()}) {
        // The offset just after the last digit counts as on the number too, since a caret sits
        // between characters. For 3010 in "M 0 3010 1 3001" the offsets tried are 4, 5 and 8 from
        // the line's start.
        const std::optional<NamedRecord> named = numberAt(open.m_records, at);
        ASSERT_TRUE(named.has_value()) << c.line << " at " << at - line;
        const std::optional<navigate::Definition> found =
            definitionOf(open.records(), named->type, named->vnum);
        ASSERT_TRUE(found.has_value()) << c.line;
        // Comparing the file and the full line shows that the place is the record's own start, not
        // another mention of its number. A number on a record's own "#" line leads back to that
        // line.
        EXPECT_EQ(open.lineAt(found->place), std::make_pair(c.file, c.hashLine)) << c.line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TestWorld, Definition,
    ::testing::Values(
        // Exits: a room of the same file, of another zone's file, a key.
        DefinitionCase{"wld/30.wld", "0 -1 3002", "3002", "", "#3002"},
        DefinitionCase{"wld/30.wld", "0 -1 1204", "1204", "wld/12.wld", "#1204"},
        DefinitionCase{"wld/30.wld", "1 3022 3003", "3022", "obj/30.obj", "#3022"},
        DefinitionCase{"wld/30.wld", "1 3022 3003", "3003", "", "#3003"},
        DefinitionCase{"wld/30.wld", "#3002", "3002", "", "#3002"},
        // Zone commands: the mobile, the room, objects and the container.
        DefinitionCase{"zon/30.zon", "M 0 3010 1 3001", "3010", "mob/30.mob", "#3010"},
        DefinitionCase{"zon/30.zon", "M 0 3010 1 3001", "3001", "wld/30.wld", "#3001"},
        DefinitionCase{"zon/30.zon", "G 1 3021 5", "3021", "obj/30.obj", "#3021"},
        DefinitionCase{"zon/30.zon", "P 1 3021 5 3020", "3020", "obj/30.obj", "#3020"},
        DefinitionCase{"zon/30.zon", "R 0 3001 3021", "3021", "obj/30.obj", "#3021"},
        DefinitionCase{"zon/30.zon", "D 0 3002 5 2", "3002", "wld/30.wld", "#3002"},
        // A shop's products, keeper and room; its own number.
        DefinitionCase{"shp/30.shp", "3022", "3022", "obj/30.obj", "#3022"},
        DefinitionCase{"shp/30.shp", "3010", "3010", "mob/30.mob", "#3010"},
        DefinitionCase{"shp/30.shp", "3001", "3001", "wld/30.wld", "#3001"},
        DefinitionCase{"shp/30.shp", "#3030~", "3030", "", "#3030~"}));

TEST(Definition, NamesNothingOffANumberOrForAMissingRecord)
{
    const OpenFile open("zon/30.zon");
    // The zone's top room: no room 3099.
    const std::size_t top = open.text().find("3099");
    // numberAt tells only which record a number would name; whether that record exists is for
    // definitionOf to find out. That is why this one succeeds and the lookup after it does not.
    const std::optional<NamedRecord> named = numberAt(open.m_records, top);
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->type, RecordType::Room);
    EXPECT_FALSE(definitionOf(open.records(), named->type, named->vnum).has_value());
    EXPECT_EQ(notFound(named->type, named->vnum), "No room 3099 in this world");
    // The if-flag and the max count of a command are no references.
    const std::size_t command = open.text().find("M 0 3010 1 3001");
    // In "M 0 3010 1 3001" offset 2 is the if-flag 0 and offset 9 is the count 1. Both are digits,
    // so it is their position in the command that rules them out.
    EXPECT_FALSE(numberAt(open.m_records, command + 2).has_value());
    EXPECT_FALSE(numberAt(open.m_records, command + 9).has_value());
}

TEST(Definition, TheOpenFileStandsForItsCopyOnDisk)
{
    // A room taken out of the open file is not found in its disk copy; one
    // added is found in the open file.
    OpenFile open("wld/30.wld");
    std::string text = open.text();
    const std::size_t room = text.find("#3003");
    // The new number is as long as the old one, so later offsets don't shift and room still points
    // at the "#" of the renamed record.
    text.replace(room, 5, "#3033");
    open.m_records.reset(text, FileKind::World, world::Server::V30);
    // The disk copy in the index still has #3003, so finding it here would mean that the open
    // file's old version was searched.
    EXPECT_FALSE(definitionOf(open.records(), RecordType::Room, 3003).has_value());
    const std::optional<navigate::Definition> added =
        definitionOf(open.records(), RecordType::Room, 3033);
    ASSERT_TRUE(added.has_value());
    EXPECT_FALSE(added->place.file.has_value());
    // A definition's offset is that of the "#" which starts the record, not of its first digit.
    EXPECT_EQ(added->place.offset, room);
    EXPECT_EQ(added->name, "The Cellar");
    // Only the "#" line was edited, so the name and the exit that belonged to 3003 now come with
    // 3033.
    EXPECT_EQ(exitList(added->exits), "up 3002");
    // A room of another file, its exits in file order.
    const std::optional<navigate::Definition> well =
        definitionOf(open.records(), RecordType::Room, 1204);
    ASSERT_TRUE(well.has_value());
    EXPECT_EQ(well->name, "The Watchers' Room");
    EXPECT_EQ(exitList(well->exits), "up 3001");
    // Without a world, only the open file's records.
    const Records alone{open.m_records, nullptr, std::nullopt};
    EXPECT_FALSE(definitionOf(alone, RecordType::Room, 1204).has_value());
    EXPECT_TRUE(definitionOf(alone, RecordType::Room, 3002).has_value());
}

struct ExpectedReference {
    std::string file; // "" for the open file
    int line;
    std::string role;
};

// One record to look up from one open file, with its references in the order they must be listed
// and the summary line for them.
struct ReferencesCase {
    std::string open;
    RecordType type;
    int vnum;
    std::vector<ExpectedReference> expected;
    std::string count;
};

class References : public ::testing::TestWithParam<ReferencesCase> {};

TEST_P(References, ListsEveryNumberThatNamesTheRecord)
{
    const ReferencesCase& c = GetParam();
    const OpenFile open(c.open);
    // The open file's references come first, then those of the other files. Its disk copy adds
    // none: with wld/30.wld open, the exit to 3001 is listed once, under "".
    const std::vector<FoundReference> found = referencesTo(open.records(), c.type, c.vnum);
    std::vector<ExpectedReference> listed;
    std::vector<std::string> files;
    // Taken by value because the line number of an open file's reference is filled in on the copy
    // below.
    for (FoundReference reference : found) {
        const std::string file = open.lineAt(reference.place).first;
        // The open file's lines are its editor's to count.
        EXPECT_EQ(reference.line == 0, file.empty());
        if (file.empty())
            reference.line = lineOf(open.text(), reference.place.offset);
        listed.push_back({file, reference.line, describe(reference)});
        // Keeps each file once, in the order first seen. The open file counts as one under its
        // empty name: for room 3001 that makes "", zon/30.zon, wld/12.wld and shp/30.shp, four
        // files for five references.
        if (std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(file);
    }
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(listed.size(), c.expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].file, c.expected[i].file) << i;
        EXPECT_EQ(listed[i].line, c.expected[i].line) << i;
        EXPECT_EQ(listed[i].role, c.expected[i].role) << i;
    }
    // The summary takes only the two counts. It writes "1 reference" and "1 file" in the singular,
    // and for no references it leaves the files out.
    EXPECT_EQ(referenceCount(c.type, c.vnum, found.size(), files.size()), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    TestWorld, References,
    ::testing::Values(
        ReferencesCase{"wld/30.wld",
                       RecordType::Room,
                       3001,
                       {{"", 24, "exit west from 3002"},
                        {"zon/30.zon", 5, "reset by zone 30, line 5"},
                        {"zon/30.zon", 13, "reset by zone 30, line 13"},
                        {"wld/12.wld", 15, "exit up from 1204"},
                        {"shp/30.shp", 21, "room of shop 3030"}},
                       "Room 3001: 5 references in 4 files"},
        ReferencesCase{"zon/30.zon",
                       RecordType::Object,
                       3021,
                       {{"", 6, "loaded by zone 30, line 6"},
                        {"", 10, "loaded by zone 30, line 10"},
                        {"", 13, "loaded by zone 30, line 13"},
                        {"shp/30.shp", 3, "sold by shop 3030"}},
                       "Object 3021: 4 references in 2 files"},
        ReferencesCase{"obj/30.obj",
                       RecordType::Object,
                       3022,
                       {{"", 8, "key of container 3020"},
                        {"zon/30.zon", 7, "loaded by zone 30, line 7"},
                        {"wld/30.wld", 29, "key of the exit down from 3002"},
                        {"wld/30.wld", 39, "key of the exit up from 3003"},
                        {"shp/30.shp", 4, "sold by shop 3030"}},
                       "Object 3022: 5 references in 4 files"},
        ReferencesCase{"mob/30.mob",
                       RecordType::Mobile,
                       3010,
                       {{"zon/30.zon", 5, "loaded by zone 30, line 5"},
                        {"shp/30.shp", 19, "keeper of shop 3030"}},
                       "Mobile 3010: 2 references in 2 files"},
        ReferencesCase{"wld/30.wld",
                       RecordType::Room,
                       3003,
                       {{"", 29, "exit down from 3002"}},
                       "Room 3003: 1 reference in 1 file"},
        ReferencesCase{"obj/30.obj",
                       RecordType::Object,
                       3020,
                       {{"zon/30.zon", 9, "loaded by zone 30, line 9"},
                        {"zon/30.zon", 10, "container in zone 30, line 10"}},
                       "Object 3020: 2 references in 1 file"},
        // The top of a zone's range names a room, whether there is one or not.
        ReferencesCase{"wld/30.wld",
                       RecordType::Room,
                       3099,
                       {{"zon/30.zon", 3, "top of zone 30's range"}},
                       "Room 3099: 1 reference in 1 file"},
        ReferencesCase{"mob/30.mob", RecordType::Mobile, 3099, {}, "Mobile 3099: no references"}));

struct SearchCase {
    std::string query;
    std::vector<std::pair<RecordType, int>> expected; // best first
};

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, FindsRecordsByVnumOrNameBestFirst)
{
    const SearchCase& c = GetParam();
    const OpenFile open("wld/30.wld");
    // Built from the live records together with the index, so the rooms of 30.wld must not come in
    // a second time from the disk copy.
    const RecordSearch search = RecordSearch::of(open.records());
    // Every room, mobile, object, shop and zone once (the open file's rooms
    // from the open file).
    EXPECT_EQ(search.size(), 12u);
    std::vector<std::pair<RecordType, int>> found;
    // match returns positions in the search's own list, best first, and entry turns each into its
    // record. The order is part of the check, so a change in ranking fails here even when the same
    // records are found.
    for (const std::size_t match : search.match(c.query, 50))
        found.emplace_back(search.entry(match).type, search.entry(match).vnum);
    EXPECT_EQ(found, c.expected) << c.query;
}

constexpr RecordType kRoom = RecordType::Room;
constexpr RecordType kZone = RecordType::Zone;

// Equal matches are listed as zones, rooms, mobiles, objects, shops, and by vnum within a kind, as
// "30" shows after its exact hit. "ell" matches inside a word, in Well and Cellar. "OLD  Well"
// shows that case and doubled spaces don't matter. A query of spaces alone finds nothing, whereas
// an empty filter keeps the whole tree further down.
INSTANTIATE_TEST_SUITE_P(
    TestWorld, Search,
    ::testing::Values(SearchCase{"3001", {{kRoom, 3001}}},
                      SearchCase{"300", {{kRoom, 3001}, {kRoom, 3002}, {kRoom, 3003}}},
                      // The vnum itself first, then those that start with it.
                      SearchCase{"30",
                                 {{kZone, 30},
                                  {kRoom, 3001},
                                  {kRoom, 3002},
                                  {kRoom, 3003},
                                  {RecordType::Mobile, 3010},
                                  {RecordType::Object, 3020},
                                  {RecordType::Object, 3021},
                                  {RecordType::Object, 3022},
                                  {RecordType::Shop, 3030}}},
                      // A shop's name is its keeper's vnum.
                      SearchCase{"3010", {{RecordType::Mobile, 3010}, {RecordType::Shop, 3030}}},
                      // A name that starts with the word, then a word of it that does.
                      SearchCase{"mill", {{kZone, 30}, {kRoom, 3001}, {RecordType::Mobile, 3010}}},
                      SearchCase{"room", {{kZone, 12}, {kRoom, 1202}, {kRoom, 1204}}},
                      SearchCase{"ell", {{kRoom, 3002}, {kRoom, 3003}}},
                      SearchCase{"OLD  Well", {{kRoom, 3002}}},
                      SearchCase{"the",
                                 {{kZone, 12},
                                  {kRoom, 1202},
                                  {kRoom, 1204},
                                  {kRoom, 3001},
                                  {kRoom, 3002},
                                  {kRoom, 3003},
                                  {RecordType::Mobile, 3010}}},
                      SearchCase{"  ", {}}, SearchCase{"zebra", {}}));

// The tree as lines: "30 Millbrook 3000-3099", then "  Room 3001 The Mill Yard (open)"...
std::vector<std::string> treeLines(const WorldTree& tree)
{
    // Flattens the zones and their lists by kind into one list of strings, so a single comparison
    // covers content, grouping and order. A record whose place names no file comes from the open
    // file and is marked "(open)".
    std::vector<std::string> lines;
    for (const TreeZone& zone : tree.zones) {
        // An empty zone name leaves two spaces in a row, as in the "-1  0-0" line expected below.
        lines.push_back(std::to_string(zone.vnum) + " " + zone.name + " " +
                        std::to_string(zone.bottom) + "-" + std::to_string(zone.top));
        for (const auto& list : zone.records)
            for (const TreeRecord& record : list)
                lines.push_back("  " + kindWord(record.type, true) + " " +
                                std::to_string(record.vnum) + " " + record.name +
                                (record.place.file ? "" : " (open)"));
    }
    return lines;
}

// A filter and the complete tree it must leave, written as treeLines gives it.
struct TreeCase {
    std::string filter;
    std::vector<std::string> lines;
};

class Tree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(Tree, HoldsTheZonesAndTheirRecords)
{
    const TreeCase& c = GetParam();
    const OpenFile open("wld/30.wld");
    // The tree takes the live records, the index and the open file's number separately, with the
    // same roles they have in Records: the live rooms stand in for those of the indexed file.
    const WorldTree tree =
        buildWorldTree(open.m_records.records(), &open.m_world->index, open.m_file, c.filter);
    EXPECT_EQ(treeLines(tree), c.lines) << c.filter;
}

// A zone with no match in its name or records is left out, as zone 12 is for "old". "302" keeps
// objects 3020 to 3022 but not room 3002, because the digits have to be next to each other.
// "quiet" is in neither room's name, yet both stay because their zone's name has it.
INSTANTIATE_TEST_SUITE_P(
    TestWorld, Tree,
    ::testing::Values(TreeCase{"",
                               {"12 The Quiet Rooms 1200-1299", "  Room 1202 The Frozen Room",
                                "  Room 1204 The Watchers' Room", "30 Millbrook 3000-3099",
                                "  Room 3001 The Mill Yard (open)",
                                "  Room 3002 The Old Well (open)", "  Room 3003 The Cellar (open)",
                                "  Mobile 3010 the old miller", "  Object 3020 an oak chest",
                                "  Object 3021 a tin lamp", "  Object 3022 an iron key",
                                "  Shop 3030 3010"}},
                      // Records by name or vnum; a zone by its name keeps all of it.
                      TreeCase{"old",
                               {"30 Millbrook 3000-3099", "  Room 3002 The Old Well (open)",
                                "  Mobile 3010 the old miller"}},
                      TreeCase{"302",
                               {"30 Millbrook 3000-3099", "  Object 3020 an oak chest",
                                "  Object 3021 a tin lamp", "  Object 3022 an iron key"}},
                      TreeCase{"quiet",
                               {"12 The Quiet Rooms 1200-1299", "  Room 1202 The Frozen Room",
                                "  Room 1204 The Watchers' Room"}},
                      TreeCase{"zebra", {}}));

TEST(Tree, ANewRecordOfTheOpenFileIsInItsZoneAndOneOutsideEveryZoneApart)
{
    OpenFile open("wld/30.wld");
    std::string text = open.text();
    // 3050 is still within zone 30's range of 3000 to 3099, so the renamed room has to stay in
    // that zone.
    text.replace(text.find("#3003"), 5, "#3050");
    // Inserts a small but complete room before the closing "$", with the name Away and an empty
    // description. Its number is in neither 1200-1299 nor 3000-3099, so it goes into a group at
    // the end with number -1, no name and the range 0-0.
    text.insert(text.rfind("$"), "#9000\nAway~\n~\n90 0 0\nS\n");
    open.m_records.reset(text, FileKind::World, world::Server::V30);
    // Neither zone's name has an "a", so each record has to match by itself: room 1202, room 3002
    // and the miller drop out, while "an oak chest" and "Away" stay.
    const WorldTree tree =
        buildWorldTree(open.m_records.records(), &open.m_world->index, open.m_file, "a");
    // "a" is in the Watchers' Room too.
    EXPECT_EQ(treeLines(tree), (std::vector<std::string>{
                                   "12 The Quiet Rooms 1200-1299", "  Room 1204 The Watchers' Room",
                                   "30 Millbrook 3000-3099", "  Room 3001 The Mill Yard (open)",
                                   "  Room 3050 The Cellar (open)", "  Object 3020 an oak chest",
                                   "  Object 3021 a tin lamp", "  Object 3022 an iron key",
                                   "-1  0-0", "  Room 9000 Away (open)"}));
    // find gives the zone, the kind's list and the row within this very tree. They are positions
    // in the filtered lists and mean nothing in a tree built with another filter.
    const std::optional<WorldTree::Where> found = tree.find(RecordType::Room, 3050);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(tree.zones[found->zone].records[found->kind][found->row].name, "The Cellar");
    // "The Cellar" passes the filter, so 3003 is missing because the open text no longer has it
    // and not because it was filtered out.
    EXPECT_FALSE(tree.find(RecordType::Room, 3003).has_value());
}

// The record a problem's byte lies in: each record from its "#" line to the
// next; a zone command's problems count for its zone.
TEST(Problems, AProblemBelongsToTheRecordHoldingItsByte)
{
    OpenFile open("zon/30.zon");
    // These point into the world's index, so they hold only as long as open does. The test works
    // on the files as parsed from disk and not on the live records.
    const world::ParsedFile* zone = nullptr;
    const world::ParsedFile* rooms = nullptr;
    for (std::size_t i = 0; i < open.m_world->index.fileCount(); ++i) {
        const std::string name = shortName(open.m_world->index.file(i).name);
        if (name == "zon/30.zon")
            zone = &open.m_world->index.file(i);
        if (name == "wld/30.wld")
            rooms = &open.m_world->index.file(i);
    }
    ASSERT_TRUE(zone && rooms);
    const std::string_view wld = rooms->bytes;
    struct Case {
        const world::ParsedFile* file;
        std::size_t offset;
        // The type and vnum of the record expected to hold the byte, or nullopt where there is
        // none.
        std::optional<std::pair<RecordType, int>> record;
    };
    // The text "0 -1 3001" names room 3001 but lies in the record of 3002, which is the one that
    // counts. Two bytes before "#3003" is still the end of 3002, and the closing "$" is in no
    // record. A zone command has its zone's number as vnum, so "M 0 3010" gives 30 and not 3010.
    const Case cases[] = {
        {rooms, wld.find("#3001"), std::pair{RecordType::Room, 3001}},
        {rooms, wld.find("0 -1 3001"), std::pair{RecordType::Room, 3002}},
        {rooms, wld.find("#3003") - 2, std::pair{RecordType::Room, 3002}},
        {rooms, wld.find("$"), std::nullopt},
        {zone, zone->bytes.find("Millbrook"), std::pair{RecordType::Zone, 30}},
        {zone, zone->bytes.find("M 0 3010"), std::pair{RecordType::ZoneCommand, 30}},
    };
    for (const Case& c : cases) {
        const world::ParsedRecord* record = recordHolding(*c.file, c.offset);
        // Checks that a record was found exactly when one is expected; the comparison below then
        // runs only for the cases that have one.
        ASSERT_EQ(record != nullptr, c.record.has_value()) << c.offset;
        if (record) {
            EXPECT_EQ(std::pair(record->type, record->vnum), *c.record) << c.offset;
        }
    }

    RecordProblems problems;
    // Its severity is left at the default, which the counts and firstSeverity below expect to be
    // Warning.
    world::Diagnostic warning;
    warning.message = "first";
    world::Diagnostic error;
    error.severity = world::Severity::Error;
    error.message = "second";
    // Filed under the zone command but looked up below under the zone: both types share one entry,
    // so zone 30 shows a problem in either its header or its commands.
    problems.add(RecordType::ZoneCommand, 30, warning);
    problems.add(RecordType::Zone, 30, error);
    const RecordProblem* found = problems.find(RecordType::Zone, 30);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->errors, 1);
    EXPECT_EQ(found->warnings, 1);
    // The first problem is the first one added, not the gravest: the error that came second raises
    // the error count but does not replace the warning's message or severity.
    EXPECT_EQ(found->first, "first");
    EXPECT_EQ(found->firstSeverity, world::Severity::Warning);
    // The type is part of the key, so room 30 has no problems although zone 30 does, and find
    // returns null for it.
    EXPECT_EQ(problems.find(RecordType::Room, 30), nullptr);
}

} // namespace
