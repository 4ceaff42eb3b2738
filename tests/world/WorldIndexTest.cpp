// The world index over the test world (two zones in the server's layout) and
// over files without a folder: records by kind and vnum, the numbers that
// name them, and zones.

#include "world/WorldIndex.h"
#include "checker/Checker.h"
#include "world/ParsedWorld.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::world;

// TESSARY_TEST_DATA must be defined by the build as a string literal. It is wrapped in std::string
// so that the rest of the path can be added with a plus.
const std::string kWorld = std::string(TESSARY_TEST_DATA) + "/world/lib/world";

// Cuts a path down to its last piece, so "wld/30.wld" gives "30.wld". A name without a slash comes
// back whole: find_last_of gives npos, and npos + 1 wraps round to 0.
std::string shortName(const std::string& name)
{
    return name.substr(name.find_last_of('/') + 1);
}

// The bytes a span covers in one file of the index, end excluded. The span says nothing of its
// file, so the caller must pass the file of the record the span came from.
std::string textOf(const WorldIndex& index, std::size_t file, Span span)
{
    return std::string(index.file(file).bytes.substr(span.begin, span.end - span.begin));
}

// One place where a number names a record, seen from the record that is named. Under room 3001,
// {"30.wld", ExitRoom, 3002, "3001"} means that room 3002 has an exit leading there.
struct ExpectedReference {
    std::string file;
    ReferenceRole role;
    int fromVnum; // the record that holds the number
    // The number as it stands in the file, to show that the span covers exactly its digits.
    std::string text;
};

// Parses the test world afresh for each test, so no test sees what another has done to it.
class TestWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_world = parseWorldFolder(kWorld, Server::V30);
        // A fatal failure in SetUp keeps the test body from running, so the tests may take a fully
        // read world for granted.
        ASSERT_TRUE(m_world->unread.empty());
        ASSERT_EQ(m_world->files.size(), 7u);
    }
    // A reference into m_world, good only as long as that object lives.
    const WorldIndex& index() const { return m_world->index; }

    std::unique_ptr<ParsedWorld> m_world;
};

// Looks at the diagnostics of the parse and at those of the checker separately: the checker gets
// the folder, not the parsed world, and may find more than the parser does.
TEST_F(TestWorld, ParsesAndChecksCleanly)
{
    for (const ParsedFile& file : m_world->files)
        EXPECT_TRUE(file.diagnostics.empty()) << file.name;
    const check::CheckResult result = check::checkWorldFolder(kWorld, Server::V30);
    // The message after the shift operator is evaluated only when the check fails, so front()
    // isn't called on an empty list.
    EXPECT_TRUE(result.diagnostics.empty()) << result.diagnostics.front().message;
    // Its zone headers are 3.0's three numbers, at which 3.1 stops, and only there.
    const check::CheckResult v31 = check::checkWorldFolder(kWorld, Server::V31);
    ASSERT_EQ(v31.diagnostics.size(), 2u);
    for (const check::Diagnostic& d : v31.diagnostics) {
        EXPECT_EQ(d.code, "zon-header-three") << d.message;
        EXPECT_EQ(d.place.line, 3);
    }
    // Fatal because the next line reads the stop. It names 12.zon alone, although both headers
    // have a diagnostic.
    ASSERT_TRUE(v31.stop);
    EXPECT_EQ(v31.stop->serverText, "Format error in numeric constant line of world/zon/12.zon");
}

// The rows touch each of the seven files at least once. A shop has no name of its own in its file,
// and its record is expected to carry the keeper's number, here "3010".
TEST_F(TestWorld, FindsRecordsByKindAndVnum)
{
    const struct {
        RecordType type;
        int vnum;
        std::string file;
        std::string name;
    } rows[] = {
        {RecordType::Room, 3001, "30.wld", "The Mill Yard"},
        {RecordType::Room, 1204, "12.wld", "The Watchers' Room"},
        {RecordType::Mobile, 3010, "30.mob", "the old miller"},
        {RecordType::Object, 3022, "30.obj", "an iron key"},
        {RecordType::Shop, 3030, "30.shp", "3010"},
        {RecordType::Zone, 30, "30.zon", "Millbrook"},
        {RecordType::Zone, 12, "12.zon", "The Quiet Rooms"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto found = index().find(row.type, row.vnum);
        // Must hold before found[0] is used; it also shows that the vnum is defined once.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(shortName(index().file(found[0].file).name), row.file);
        EXPECT_EQ(index().record(found[0]).name, row.name);
    }
    // Nothing found is an empty result, not an error.
    EXPECT_TRUE(index().find(RecordType::Room, 3004).empty());
    // 3001 is a room, so this shows that the kinds are looked up apart and a vnum of one doesn't
    // answer for another.
    EXPECT_TRUE(index().find(RecordType::Mobile, 3001).empty());
}

// Compares by position, so the order of the expected rows matters: zone files come first, then
// rooms, objects and shops, and 12.wld comes before 30.wld.
TEST_F(TestWorld, FindsEveryReferenceWithItsRole)
{
    using R = ReferenceRole;
    // A number used twice is listed twice, as room 3001 is by two places in 30.zon. The row for
    // 3099 holds the top number of the zone's header, which counts as a reference to a room even
    // though the zone's record list further down shows no such room.
    const struct {
        RecordType type;
        int vnum;
        std::vector<ExpectedReference> references;
    } rows[] = {
        {RecordType::Room,
         3001,
         {{"30.zon", R::ZoneRoom, 30, "3001"},
          {"30.zon", R::ZoneRoom, 30, "3001"},
          {"12.wld", R::ExitRoom, 1204, "3001"},
          {"30.wld", R::ExitRoom, 3002, "3001"},
          {"30.shp", R::ShopRoom, 3030, "3001"}}},
        {RecordType::Room,
         3002,
         {{"30.zon", R::ZoneRoom, 30, "3002"},
          {"30.zon", R::ZoneRoom, 30, "3002"},
          {"30.wld", R::ExitRoom, 3001, "3002"},
          {"30.wld", R::ExitRoom, 3003, "3002"}}},
        {RecordType::Room, 3099, {{"30.zon", R::ZoneTop, 30, "3099"}}},
        {RecordType::Object,
         3022,
         {{"30.zon", R::ZoneObject, 30, "3022"},
          {"30.wld", R::ExitKey, 3002, "3022"},
          {"30.wld", R::ExitKey, 3003, "3022"},
          {"30.obj", R::ContainerKey, 3020, "3022"},
          {"30.shp", R::ShopProduct, 3030, "3022"}}},
        {RecordType::Object,
         3021,
         {{"30.zon", R::ZoneObject, 30, "3021"},
          {"30.zon", R::ZoneObject, 30, "3021"},
          {"30.zon", R::ZoneObject, 30, "3021"},
          {"30.shp", R::ShopProduct, 3030, "3021"}}},
        {RecordType::Object,
         3020,
         {{"30.zon", R::ZoneObject, 30, "3020"}, {"30.zon", R::ZoneContainer, 30, "3020"}}},
        {RecordType::Mobile,
         3010,
         {{"30.zon", R::ZoneMobile, 30, "3010"}, {"30.shp", R::ShopKeeper, 3030, "3010"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.vnum));
        const auto found = index().referencesTo(row.type, row.vnum);
        // Fatal, since the loop indexes the expected list with positions of the found one.
        ASSERT_EQ(found.size(), row.references.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            const ExpectedReference& expected = row.references[i];
            EXPECT_EQ(shortName(index().file(found[i].from.file).name), expected.file);
            // A found entry leads two ways: reference() gives the number's role and span, while
            // its from member locates the record that holds the number and, through that, the file
            // the span belongs to.
            const RecordReference& reference = index().reference(found[i]);
            EXPECT_EQ(reference.role, expected.role);
            EXPECT_EQ(index().record(found[i].from).vnum, expected.fromVnum);
            EXPECT_EQ(textOf(index(), found[i].from.file, reference.span), expected.text);
        }
    }
}

// Parses the same folder at two levels of detail. References are there at both; the fields appear
// only when RecordDetail::Fields is passed.
TEST_F(TestWorld, FieldsAreKeptOnlyWhenAskedFor)
{
    const auto at = index().find(RecordType::Room, 3002);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_TRUE(index().record(at[0]).fields.empty());
    EXPECT_EQ(index().record(at[0]).references.size(), 3u);

    const std::unique_ptr<ParsedWorld> detailed =
        parseWorldFolder(kWorld, Server::V30, {}, RecordDetail::Fields);
    const auto again = detailed->index.find(RecordType::Room, 3002);
    ASSERT_EQ(again.size(), 1u);
    const ParsedRecord& room = detailed->index.record(again[0]);
    // field() gives null when the record lacks the field, so this must be checked before the text
    // is read.
    ASSERT_NE(room.field(FieldName::ExitKeywords, 5), nullptr);
    EXPECT_EQ(room.field(FieldName::ExitKeywords, 5)->text, "trapdoor cellar");
    EXPECT_EQ(room.references.size(), 3u);
}

// The leanest level still gives name, vnum and spans, but no references, so referencesTo finds
// nothing in such an index even for a room that others lead to.
TEST_F(TestWorld, RecordsOnlyKeepsTheDefinitionsWithoutReferences)
{
    const std::unique_ptr<ParsedWorld> bare =
        parseWorldFolder(kWorld, Server::V30, {}, RecordDetail::Records);
    const auto at = bare->index.find(RecordType::Room, 3002);
    ASSERT_EQ(at.size(), 1u);
    const ParsedRecord& room = bare->index.record(at[0]);
    EXPECT_EQ(room.name, "The Old Well");
    EXPECT_EQ(textOf(bare->index, at[0].file, room.hashLine), "#3002");
    EXPECT_TRUE(room.references.empty());
    EXPECT_TRUE(room.fields.empty());
    EXPECT_TRUE(bare->index.referencesTo(RecordType::Room, 3001).empty());
    // The same question to the full parse, to show that the empty answer comes from the level of
    // detail and not from the world.
    EXPECT_FALSE(index().referencesTo(RecordType::Room, 3001).empty());
    // The same records as the full parse, in the same places.
    ASSERT_EQ(bare->files.size(), m_world->files.size());
    // Files and records are paired by position, so this also requires both parses to list them in
    // the same order.
    for (std::size_t f = 0; f < bare->files.size(); ++f) {
        SCOPED_TRACE(bare->files[f].name);
        const auto& records = bare->files[f].records();
        const auto& full = m_world->files[f].records();
        ASSERT_EQ(records.size(), full.size());
        for (std::size_t r = 0; r < records.size(); ++r) {
            EXPECT_EQ(records[r].vnum, full[r].vnum);
            EXPECT_EQ(records[r].span, full[r].span);
        }
    }
}

// The stop is requested before the call, which makes the result certain: no file is read. A stop
// during a running parse isn't tested here.
TEST(WorldParse, AStopAskedForReadsNoFurtherFile)
{
    std::stop_source stop;
    stop.request_stop();
    const std::unique_ptr<ParsedWorld> stopped =
        parseWorldFolder(kWorld, Server::V30, {}, RecordDetail::References, stop.get_token());
    EXPECT_TRUE(stopped->stopped);
    EXPECT_TRUE(stopped->files.empty());
    EXPECT_TRUE(check::checkWorldFolder(kWorld, Server::V30, {}, stop.get_token()).stopped);
    // Without a token the parse runs to its end and leaves the flag unset.
    EXPECT_FALSE(parseWorldFolder(kWorld, Server::V30)->stopped);
}

// The rows try the edges of the ranges: 3000 and 3099 still belong to zone 30, while 3100, one
// above the top, belongs to none. An empty optional stands for no zone.
TEST_F(TestWorld, ZonesAndTheirRecords)
{
    const struct {
        int vnum;
        std::optional<int> zone;
    } rows[] = {{3002, 30}, {3000, 30}, {3099, 30}, {1204, 12}, {1200, 12}, {3100, {}}, {5, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.vnum);
        const std::optional<ZoneRange> zone = index().zoneOf(row.vnum);
        // Both sides must agree on having a value, or the row's zone would be read while empty.
        ASSERT_EQ(zone.has_value(), row.zone.has_value());
        if (zone) {
            EXPECT_EQ(index().record(zone->zone).vnum, *row.zone);
        }
    }
    const std::optional<ZoneRange> millbrook = index().zoneOf(3001);
    ASSERT_TRUE(millbrook);
    // The bottom isn't written in a three-number header, yet the range starts at 3000 and not at
    // the first room, 3001.
    EXPECT_EQ(millbrook->bottom, 3000);
    EXPECT_EQ(millbrook->top, 3099);
    std::vector<std::string> records;
    // Records come grouped by kind: three rooms, a mobile, three objects and a shop, the last
    // under its keeper's number. The zone's own record isn't among them.
    for (const RecordLocation& at : index().recordsOfZone(*millbrook))
        records.push_back(std::string(index().record(at).name));
    EXPECT_EQ(records, (std::vector<std::string>{"The Mill Yard", "The Old Well", "The Cellar",
                                                 "the old miller", "an oak chest", "a tin lamp",
                                                 "an iron key", "3010"}));
}

// Files given without a folder, parsed from text.
class LooseFiles : public ::testing::Test {
protected:
    // Stores the text before parsing it, and the parsed file before indexing it, so that each step
    // works on an object that stays in place. The number returned names the file in the index; all
    // files are called "f", so only that number tells them apart.
    std::size_t add(std::string bytes, FileKind kind)
    {
        m_bytes.push_back(std::move(bytes));
        m_files.push_back(parseFile(m_bytes.back(), kind, Server::V30, "f"));
        return m_index.add(m_files.back());
    }

    // A deque because push_back leaves its elements where they are. A vector could move them when
    // it grows, and short strings would take their bytes along.
    std::deque<std::string> m_bytes;
    std::deque<ParsedFile> m_files; // stay where they are while indexed
    WorldIndex m_index;
};

// The text of a room with a single exit, which has no key and leads to the given room. Each call
// thus yields at most one room reference; the default of -1 leads nowhere. Callers add the closing
// "$" line themselves, so several rooms can be joined into one file.
std::string room(int vnum, int to = -1)
{
    return "#" + std::to_string(vnum) + "\nA room~\nPlain.\n~\n5 0 0\nD0\n~\n~\n0 -1 " +
           std::to_string(to) + "\nS\n";
}

TEST_F(LooseFiles, DuplicatesAreAllFoundInReadingOrder)
{
    const std::size_t first = add(room(100, 7) + "$\n", FileKind::World);
    const std::size_t second = add(room(100, 7) + room(101) + "$\n", FileKind::World);
    const auto found = m_index.find(RecordType::Room, 100);
    ASSERT_EQ(found.size(), 2u);
    // A location is the file's number and the record's position in that file. The second file's
    // room 101 would be {second, 1}.
    EXPECT_EQ(found[0], (RecordLocation{first, 0}));
    EXPECT_EQ(found[1], (RecordLocation{second, 0}));
    // One from each room 100; room 101 has its exit at -1 and adds nothing.
    EXPECT_EQ(m_index.referencesTo(RecordType::Room, 7).size(), 2u);
}

TEST_F(LooseFiles, ReplacingAFileReplacesOnlyItsEntries)
{
    const std::size_t first = add(room(100, 7) + "$\n", FileKind::World);
    const std::size_t second = add(room(100, 7) + "$\n", FileKind::World);
    // The first file is edited: its room becomes 102, leading to room 8.
    m_bytes.push_back(room(102, 8) + "$\n");
    // The new file goes into the same slot, whose position equals the number add returned. The
    // index must be told at once, as its entries still describe the old contents until replace is
    // called.
    m_files[first] = parseFile(m_bytes.back(), FileKind::World, Server::V30, "f");
    m_index.replace(first, m_files[first]);

    const auto hundred = m_index.find(RecordType::Room, 100);
    ASSERT_EQ(hundred.size(), 1u);
    // Of the two rooms 100 only the second file's is left, so entries are removed by file and not
    // by vnum.
    EXPECT_EQ(hundred[0].file, second);
    ASSERT_EQ(m_index.find(RecordType::Room, 102).size(), 1u);
    EXPECT_EQ(m_index.find(RecordType::Room, 102)[0].file, first);
    ASSERT_EQ(m_index.referencesTo(RecordType::Room, 7).size(), 1u);
    EXPECT_EQ(m_index.referencesTo(RecordType::Room, 7)[0].from.file, second);
    ASSERT_EQ(m_index.referencesTo(RecordType::Room, 8).size(), 1u);

    // Put back, the first file's entries come before the second's again.
    m_bytes.push_back(room(100, 7) + "$\n");
    // From here on the first file is the one replaced last, which the order checked below must not
    // reflect.
    m_files[first] = parseFile(m_bytes.back(), FileKind::World, Server::V30, "f");
    m_index.replace(first, m_files[first]);
    const auto again = m_index.find(RecordType::Room, 100);
    ASSERT_EQ(again.size(), 2u);
    // Order follows the file's number, not the time it was put in.
    EXPECT_EQ(again[0].file, first);
    EXPECT_TRUE(m_index.find(RecordType::Room, 102).empty());
}

// The number asked for is cut to sixteen bits: 70000 - 65536 = 4464, so asking for 70000 finds the
// room defined as 4464.
TEST_F(LooseFiles, VnumsAreTakenInSixteenBits)
{
    add(room(4464) + "$\n", FileKind::World);
    EXPECT_EQ(m_index.find(RecordType::Room, 70000).size(), 1u);
}

} // namespace

namespace {

// The tbaMUD test world: triggers attached by room, mobile and object "T"
// lines and by zone "T" commands, and a quest, as references of the index.
TEST(TbaWorld, FindsTriggerAndQuestReferences)
{
    const std::string folder = std::string(TESSARY_TEST_DATA) + "/checker/tba-world/world";
    const std::unique_ptr<ParsedWorld> world = parseWorldFolder(folder, Server::Tba);
    // Fatal, because a file that couldn't be read would only show up later as puzzling gaps in the
    // references.
    ASSERT_TRUE(world->unread.empty());
    const WorldIndex& index = world->index;
    using R = ReferenceRole;
    // Here too the zone file's references come before those of the other files. Trigger 3000 is
    // attached by a room line alone and so has a single entry. The same vnum can stand for several
    // kinds: 40100 is a trigger, a mobile, a shop and a quest.
    const struct {
        RecordType type;
        int vnum;
        std::vector<ExpectedReference> references;
    } rows[] = {
        {RecordType::Trigger,
         40100,
         {{"401.zon", R::ZoneTrigger, 401, "40100"}, {"401.mob", R::Trigger, 40100, "40100"}}},
        {RecordType::Trigger,
         40101,
         {{"401.zon", R::ZoneTrigger, 401, "40101"}, {"401.obj", R::Trigger, 40102, "40101"}}},
        {RecordType::Trigger,
         40102,
         {{"401.zon", R::ZoneTrigger, 401, "40102"}, {"401.wld", R::Trigger, 40101, "40102"}}},
        {RecordType::Trigger, 3000, {{"30.wld", R::Trigger, 3001, "3000"}}},
        {RecordType::Mobile,
         40101,
         {{"401.zon", R::ZoneMobile, 401, "40101"},
          {"401.shp", R::ShopKeeper, 40100, "40101"},
          {"401.qst", R::QuestMaster, 40100, "40101"}}},
        {RecordType::Object,
         40104,
         {{"402.zon", R::ZoneObject, 402, "40104"}, {"401.qst", R::QuestReward, 40100, "40104"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.vnum));
        const auto found = index.referencesTo(row.type, row.vnum);
        // As for the other test world, the sizes must match before the two lists are walked side
        // by side.
        ASSERT_EQ(found.size(), row.references.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            const ExpectedReference& expected = row.references[i];
            EXPECT_EQ(shortName(index.file(found[i].from.file).name), expected.file);
            const RecordReference& reference = index.reference(found[i]);
            EXPECT_EQ(reference.role, expected.role);
            EXPECT_EQ(index.record(found[i].from).vnum, expected.fromVnum);
            EXPECT_EQ(textOf(index, found[i].from.file, reference.span), expected.text);
        }
    }
    // The triggers and the quest are records of their own kinds.
    const auto trigger = index.find(RecordType::Trigger, 40100);
    ASSERT_EQ(trigger.size(), 1u);
    EXPECT_EQ(index.record(trigger[0]).name, "Warden asks for the toll");
    const auto quest = index.find(RecordType::Quest, 40100);
    // Quest 40100 shares its vnum with a trigger, and still exactly one record comes back.
    ASSERT_EQ(quest.size(), 1u);
    EXPECT_EQ(index.record(quest[0]).name, "Oil for the Lanterns");
    // 65535 and -1 name no quest.
    EXPECT_TRUE(index.referencesTo(RecordType::Quest, 65535).empty());
}

} // namespace
