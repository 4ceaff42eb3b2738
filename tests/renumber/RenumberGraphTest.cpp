// Renumbering through tessary-world keeps the world's graph: every exit,
// key, zone command and shop reference joins the same records as before,
// with their numbers moved, and the world checks as clean as before. Over the
// small renumbering world, the test world and a generated one.

#include "checker/Checker.h"
#include "command/WorldCommand.h"
#include "support/GeneratedWorld.h"
#include "support/TempFolder.h"
#include "world/ParsedWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::world;
using tessary::bench::writeGeneratedWorld;
using tessary::bench::zonesUpTo;
namespace fs = std::filesystem;

const fs::path kData = TESSARY_TEST_DATA;

// The new number of a record of a type, given its old one.
using Renumbered = std::function<int(RecordType, int)>;

// Records of a zone's range move by `offset`, the zone's own number with them.
Renumbered zoneMoved(int zone, int bottom, int top, int offset)
{
    return [=](RecordType type, int vnum) {
        // A zone command carries its zone's number, so both move by one for every hundred in the
        // offset: 31 with 10000 gives 131, with -200 gives 29. The offset must be a multiple of
        // 100, or the division would drop the rest.
        if (type == RecordType::Zone || type == RecordType::ZoneCommand)
            return vnum == zone ? vnum + offset / 100 : vnum;
        // Both ends belong to the range: with 3100, 3199 and 400, number 3199 becomes 3599 and
        // 3200 stays.
        return vnum >= bottom && vnum <= top ? vnum + offset : vnum;
    };
}

Renumbered recordMoved(RecordType moved, int from, int to)
{
    // Type and number must both match: moving object 3122 leaves a room or mobile 3122 alone.
    return [=](RecordType type, int vnum) { return type == moved && vnum == from ? to : vnum; };
}

std::string word(RecordType type)
{
    // Indexed by the enumerator's value, so the words must stand in the order of RecordType; a
    // type added at its end without a word here would read past the array.
    static const char* const kWords[] = {"room", "mobile", "object", "zone", "command", "shop"};
    return kWords[static_cast<int>(type)];
}

int numberOf(std::string_view text)
{
    // Stays 0 when the text does not start with a number or the number does not fit an int. Digits
    // before other text still count: 12x gives 12.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The world's records and every number that joins two of them, written
// "room 3001 -[0]-> room 3100" (the role by its number), numbers passed
// through `renumbered`. A container's key (its value 2) is a join too.
std::vector<std::string> graphOf(const fs::path& folder, const Renumbered& renumbered,
                                 Server server)
{
    const std::unique_ptr<ParsedWorld> world =
        parseWorldFolder(folder, server, {}, RecordDetail::Fields);
    EXPECT_TRUE(world->unread.empty());
    std::vector<std::string> graph;
    for (const ParsedFile& file : world->files)
        for (const ParsedRecord& record : file.records()) {
            const std::string from =
                word(record.type) + " " + std::to_string(renumbered(record.type, record.vnum));
            // Zone commands share their zone's number and so get no line of their own; they show
            // up only through what they refer to.
            if (record.type != RecordType::ZoneCommand)
                graph.push_back(from);
            for (const RecordReference& ref : record.references) {
                // The role decides the type of the target, and with it which numbers move: an
                // exit's room and a door's key may hold the same number.
                const RecordType to = referencedType(ref.role);
                graph.push_back(from + " -[" + std::to_string(static_cast<int>(ref.role)) + "]-> " +
                                word(to) + " " + std::to_string(renumbered(to, ref.vnum)));
            }
            // Either pointer may be null, so both are tested before use. Type 15 with 3122 as
            // value 2 adds a join to object 3122; a key of 0 or -1 adds none.
            const Field* type = record.field(FieldName::TypeNumber);
            const Field* key = record.field(FieldName::Values, 2);
            if (type && key && type->text == "15" && numberOf(key->text) > 0)
                graph.push_back(
                    from + " -[key]-> object " +
                    std::to_string(renumbered(RecordType::Object, numberOf(key->text))));
        }
    // Sorted because renumbering may move records and files, which would change the reading order.
    // Repeats are kept, so losing one of two equal joins is noticed.
    std::sort(graph.begin(), graph.end());
    return graph;
}

// Only the codes are compared, as a message that quotes a number may rightly differ after the
// move. Repeats are kept, so the count of each code must match too.
std::vector<std::string> codesOf(const check::CheckResult& result)
{
    std::vector<std::string> codes;
    for (const Diagnostic& d : result.diagnostics)
        codes.push_back(d.code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

// One renumbering told twice: args for the command, and renumbered as the function that predicts
// its result. The two have to describe the same change, or a correct run fails.
struct GraphCase {
    std::string name;
    std::string world; // under tests/data, or "generated"
    std::vector<std::string> args;
    Renumbered renumbered;
    std::string firstLine; // what tessary-world says first
    // Used for parsing and checking here; the command learns it from args, so a 3.1 case also
    // passes --server 3.1.
    Server server = Server::V30;
};

// The renumbering world with the 3.1 server's four-number zone headers.
const std::string kWorld31 = "renumber, 3.1 headers";

// Puts the bottom in front of each zone's header numbers, turning "3099 20 2" into "3000 3099 20
// 2". It rewrites the files in place, so it must be given a copy of the data.
void writeBottoms(const fs::path& folder)
{
    for (const auto& [file, header, bottom] : {std::tuple{"12.zon", "1299 30 0\n", "1200 "},
                                               std::tuple{"30.zon", "3099 20 2\n", "3000 "},
                                               std::tuple{"31.zon", "3199 20 2\n", "3100 "}}) {
        const fs::path path = folder / "zon" / file;
        std::ifstream in(path, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        // Were the header not found, insert would get npos and throw, so a changed data file
        // cannot pass unnoticed.
        text.insert(text.find(header), bottom);
        std::ofstream(path, std::ios::binary) << text;
    }
}

// Writes the generated world once for the whole suite and shares it; the tests copy it and never
// change it, so their order does not matter.
class RenumberGraph : public ::testing::TestWithParam<GraphCase> {
protected:
    static void SetUpTestSuite()
    {
        s_generated = std::make_unique<test::TempFolder>("tessary-renumber-generated");
        // Zones 0 to 30 (the start rooms in 12 and 30) with two numbers free.
        const int without[] = {15, 22};
        writeGeneratedWorld(s_generated->path(), zonesUpTo(31, without));
    }
    static void TearDownTestSuite() { s_generated.reset(); }

    static std::unique_ptr<test::TempFolder> s_generated;
};

std::unique_ptr<test::TempFolder> RenumberGraph::s_generated;

TEST_P(RenumberGraph, KeepsEveryJoinWithTheNumbersMoved)
{
    const GraphCase& c = GetParam();
    test::TempFolder temp("tessary-renumber-graph");
    // The 3.1 world has no folder of its own: it is the renumbering world, whose copy gets its
    // bottoms before anything reads it.
    const fs::path source = c.world == "generated" ? s_generated->path()
                            : c.world == kWorld31  ? kData / "renumber" / "lib" / "world"
                                                   : kData / c.world / "lib" / "world";
    const fs::path folder = temp.path() / "world";
    fs::copy(source, folder, fs::copy_options::recursive);
    if (c.world == kWorld31)
        writeBottoms(folder);
    const auto same = [](RecordType, int v) { return v; };

    // The expected graph: the old world read with its numbers already moved, so for 3101 to 3150
    // the room is written as 3150. Both graphs must be taken before the command runs, as it
    // rewrites this folder in place.
    const std::vector<std::string> before = graphOf(folder, c.renumbered, c.server);
    const std::vector<std::string> unmoved = graphOf(folder, same, c.server);
    const check::CheckResult checkedBefore = check::checkWorldFolder(folder, c.server);

    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "renumber");
    args.push_back(folder.string());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(command::runWorldCommand(args, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), c.firstLine);

    const std::vector<std::string> after = graphOf(folder, same, c.server);
    // Guards against two graphs that agree only because hardly anything was read.
    EXPECT_GT(after.size(), 10u);
    EXPECT_NE(after, unmoved); // numbers did move
    EXPECT_EQ(after, before);
    const check::CheckResult checkedAfter = check::checkWorldFolder(folder, c.server);
    EXPECT_EQ(codesOf(checkedAfter), codesOf(checkedBefore));
    // Equal codes could still be equal errors, so the counts are held at zero too.
    EXPECT_EQ(checkedAfter.errors, 0);
    EXPECT_EQ(checkedAfter.warnings, 0);
    // A file with this extension would be a leftover of the rewrite.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tessary-new") << entry.path();
}

// A zone's offset is a hundred times the change in its number, 3500 for 5 to 40. Zone 31 to 29
// changes as many numbers as 31 to 35 but twelve files instead of eight, because index files are
// rewritten as well. The 3.1 case counts 45 numbers, one more than 44, as its header holds the
// bottom too. Each name becomes the end of a test's name, so it must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Worlds, RenumberGraph,
    ::testing::Values(GraphCase{"ZoneToAFarRange",
                                "renumber",
                                {"--zone", "31", "--to", "131"},
                                zoneMoved(31, 3100, 3199, 10000),
                                "renumbered zone 31 to 131: 9 records, 44 numbers in 8 files"},
                      GraphCase{"ZoneToTheNextFreeNumber",
                                "renumber",
                                {"--zone", "31", "--to", "35"},
                                zoneMoved(31, 3100, 3199, 400),
                                "renumbered zone 31 to 35: 9 records, 44 numbers in 8 files"},
                      GraphCase{"ZoneBelowTheOneBeforeIt",
                                "renumber",
                                {"--zone", "31", "--to", "29"},
                                zoneMoved(31, 3100, 3199, -200),
                                "renumbered zone 31 to 29: 9 records, 44 numbers in 12 files"},
                      GraphCase{"ZoneWithItsBottomOnA31Server",
                                kWorld31,
                                {"--server", "3.1", "--zone", "31", "--to", "40"},
                                zoneMoved(31, 3100, 3199, 900),
                                "renumbered zone 31 to 40: 9 records, 45 numbers in 8 files",
                                Server::V31},
                      GraphCase{"RoomWithinItsZone",
                                "renumber",
                                {"--room", "3101", "--to", "3150"},
                                recordMoved(RecordType::Room, 3101, 3150),
                                "renumbered room 3101 to 3150: 1 record, 6 numbers in 3 files"},
                      GraphCase{"KeyOfDoorsContainersAndAShop",
                                "renumber",
                                {"--object", "3122", "--to", "3119"},
                                recordMoved(RecordType::Object, 3122, 3119),
                                "renumbered object 3122 to 3119: 1 record, 9 numbers in 7 files"},
                      GraphCase{"ShopKeeperBeforeTheOthers",
                                "renumber",
                                {"--mobile", "3111", "--to", "3105"},
                                recordMoved(RecordType::Mobile, 3111, 3105),
                                "renumbered mobile 3111 to 3105: 1 record, 3 numbers in 3 files"},
                      GraphCase{"Shop",
                                "renumber",
                                {"--shop", "3130", "--to", "3199"},
                                recordMoved(RecordType::Shop, 3130, 3199),
                                "renumbered shop 3130 to 3199: 1 record, 1 number in 1 file"},
                      GraphCase{"TestWorldKey",
                                "world",
                                {"--object", "3022", "--to", "3025"},
                                recordMoved(RecordType::Object, 3022, 3025),
                                "renumbered object 3022 to 3025: 1 record, 6 numbers in 4 files"},
                      GraphCase{"TestWorldCellar",
                                "world",
                                {"--room", "3003", "--to", "3050"},
                                recordMoved(RecordType::Room, 3003, 3050),
                                "renumbered room 3003 to 3050: 1 record, 2 numbers in 1 file"},
                      GraphCase{"GeneratedZone",
                                "generated",
                                {"--zone", "14", "--to", "15"},
                                zoneMoved(14, 1400, 1499, 100),
                                "renumbered zone 14 to 15: 171 records, 715 numbers in 5 files"},
                      GraphCase{"GeneratedZoneAboveTheOthers",
                                "generated",
                                {"--zone", "5", "--to", "40"},
                                zoneMoved(5, 500, 599, 3500),
                                "renumbered zone 5 to 40: 171 records, 715 numbers in 10 files"},
                      GraphCase{
                          "GeneratedDoorKey",
                          "generated",
                          {"--object", "1910", "--to", "1950"},
                          recordMoved(RecordType::Object, 1910, 1950),
                          "renumbered object 1910 to 1950: 1 record, 102 numbers in 3 files"}),
    [](const ::testing::TestParamInfo<GraphCase>& param) { return param.param.name; });

} // namespace
