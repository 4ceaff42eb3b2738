// A renumbering that would break the world is refused, with every reason.

#include "renumber/Renumbering.h"
#include "support/GeneratedWorld.h"
#include "support/TempFolder.h"
#include "world/ParsedWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::renumber;
using namespace tessary::world;
using tessary::bench::writeGeneratedWorld;
using tessary::bench::zonesUpTo;

const std::string kWorld = std::string(TESSARY_TEST_DATA) + "/renumber/lib/world";

struct ConflictCase {
    RecordType type;
    int vnum;
    int to;
    // Every reason in the order it is reported: the whole list is compared, so an extra, missing
    // or moved one fails.
    std::vector<std::string> conflicts;
};

// Without the index files at hand no file can move in its index: an order
// broken across files stops the renumbering.
TEST(RenumberConflict, RefusedWithItsReasons)
{
    // Fields are needed: with references only, the planner refuses for that reason too, as
    // WorldReadWithoutFieldsIsRefused shows.
    const std::unique_ptr<ParsedWorld> world =
        parseWorldFolder(kWorld, Server::V30, {}, RecordDetail::Fields);
    // A file that could not be read would take its numbers out of the index and could change the
    // reasons below.
    ASSERT_TRUE(world->unread.empty());
    using T = RecordType;
    // A zone's records move by a hundred times the change in its number: 31 to 30 is a shift of
    // -100, so room 3101 lands on 3001, mobile 3110 on 3010 and object 3120 on 3020, all taken.
    // Zone 400 would start at 400 * 100 = 40000, which is too high. Order across files is judged
    // by the numbers after the move: with mobile 3110 as 3005, mob/31.mob would start below 3010,
    // the last mobile of the file listed before it.
    const ConflictCase rows[] = {
        {T::Room,
         3101,
         3001,
         {"room 3001 is taken (wld/30.wld line 1)",
          "the index lists wld/30.wld (up to room 3002) before wld/31.wld (from room 3001): the "
          "server needs rooms in ascending order across their files"}},
        {T::Room, 3102, 3100, {"room 3100 is taken (wld/31.wld line 1)"}},
        {T::Mobile, 3110, 3111, {"mobile 3111 is taken (mob/31.mob line 12)"}},
        {T::Room, 3101, 40000, {"room 40000 is above 32767, the highest number kept"}},
        {T::Room, 3101, -5, {"room -5 is below 0"}},
        {T::Zone,
         31,
         400,
         {"zone 400's range would be 40000-40099, above 32767, the highest number kept"}},
        {T::Room,
         3001,
         3005,
         {"room 3001 is the mortal start room: the server stops booting without it (its number "
          "is set in the server's config.c)"}},
        {T::Zone,
         12,
         13,
         {"room 1202 is the frozen start room: the server logs it and puts its players "
          "elsewhere without it (its number is set in the server's config.c)",
          "room 1204 is the immortal start room: the server logs it and puts its players "
          "elsewhere without it (its number is set in the server's config.c)"}},
        {T::Room,
         3100,
         2950,
         {"room 2950 would be outside every zone's range: the server stops at such a room",
          "the index lists wld/30.wld (up to room 3002) before wld/31.wld (from room 2950): the "
          "server needs rooms in ascending order across their files"}},
        {T::Mobile,
         3110,
         3005,
         {"the index lists mob/30.mob (up to mobile 3010) before mob/31.mob (from mobile 3005): "
          "the server needs mobiles in ascending order across their files"}},
        {T::Zone,
         31,
         30,
         {"zone 30 is taken (zon/30.zon line 1)", "room 3001 is taken (wld/30.wld line 1)",
          "room 3002 is taken (wld/30.wld line 16)", "mobile 3010 is taken (mob/30.mob line 1)",
          "object 3020 is taken (obj/30.obj line 1)",
          "the new range 3000-3099 crosses zone 30's range 3000-3099 (zon/30.zon)",
          "the index lists wld/30.wld (up to room 3002) before wld/31.wld (from room 3000): the "
          "server needs rooms in ascending order across their files",
          "the index lists mob/30.mob (up to mobile 3010) before mob/31.mob (from mobile 3010): "
          "the server needs mobiles in ascending order across their files",
          "the index lists obj/30.obj (up to object 3020) before obj/31.obj (from object 3020): "
          "the server needs objects in ascending order across their files"}},
        {T::Zone,
         31,
         29,
         {"the new range 2900-2999 lies below zone 30 (3000-3099), which the zone index lists "
          "before it",
          "the index lists wld/30.wld (up to room 3002) before wld/31.wld (from room 2900): the "
          "server needs rooms in ascending order across their files",
          "the index lists mob/30.mob (up to mobile 3010) before mob/31.mob (from mobile 2910): "
          "the server needs mobiles in ascending order across their files",
          "the index lists obj/30.obj (up to object 3020) before obj/31.obj (from object 2920): "
          "the server needs objects in ascending order across their files"}},
        {T::Room, 3101, 3101, {"room 3101 is numbered 3101 already"}},
        {T::Object, 9999, 1, {"there is no object 9999 in the world"}},
        {T::Zone, 77, 78, {"there is no zone 77 in the world"}},
        {T::ZoneCommand, 31, 32, {"a zone command has no number of its own: renumber its zone"}},
    };
    for (const ConflictCase& row : rows) {
        SCOPED_TRACE(std::string(recordWord(row.type)) + " " + std::to_string(row.vnum) + " to " +
                     std::to_string(row.to));
        // Planning leaves the index as it is, so one parsed world serves every row. No location is
        // given: type and number alone pick the record.
        const Renumbering plan =
            planRenumbering(world->index, {row.type, row.vnum, std::nullopt}, row.to);
        EXPECT_FALSE(plan.possible());
        EXPECT_EQ(plan.conflicts, row.conflicts);
    }
}

// Loose files: the index of files given without a world folder, each of the
// kind its name tells.
using Texts = std::vector<std::pair<std::string, std::string>>;

// Parses texts held in memory and indexes them, so a test can state a tiny world in place. The
// paths need not exist on the disk; their names pick the file kind and appear in the conflicts by
// their last two parts, lib/wld/a.wld as wld/a.wld.
struct LooseFiles {
    std::vector<ParsedFile> files;
    WorldIndex index;

    explicit LooseFiles(Texts texts) : m_texts(std::move(texts))
    {
        // Parsing reads the member, not the parameter it was moved from; a name of no known kind
        // is read as a world file.
        for (const auto& [name, text] : m_texts)
            files.push_back(
                parseFile(text, fileKindOfName(name).value_or(FileKind::World), Server::V30, name));
        // Indexing waits until the vector has stopped growing, because push_back may move the
        // files already in it and spoil any address taken of them.
        for (const ParsedFile& file : files)
            index.add(file);
    }

private:
    // Kept as long as the files and the index, for whatever in them may point into the text.
    Texts m_texts;
};

TEST(RenumberConflict, RecordDefinedTwiceIsRefused)
{
    const LooseFiles loose(Texts{{"lib/wld/a.wld", "#3001\nA~\n~\n30 0 0\nS\n$\n"},
                                 {"lib/wld/b.wld", "#3001\nB~\n~\n30 0 0\nS\n#3002\nC~\n~\n30 0 "
                                                   "0\nD0\n~\n~\n0 -1 3001\nS\n$\n"}});
    const Renumbering plan =
        planRenumbering(loose.index, {RecordType::Room, 3001, std::nullopt}, 3005);
    EXPECT_EQ(plan.conflicts,
              std::vector<std::string>{"room 3001 is defined more than once (wld/a.wld line 1, "
                                       "wld/b.wld line 1): which one each number means cannot be "
                                       "told"});
    // The one under the caret can be renumbered (the other keeps its number).
    const Renumbering chosen =
        planRenumbering(loose.index, {RecordType::Room, 3002, RecordLocation{1, 1}}, 3003);
    // The location counts from zero: second file, second record, which is room 3002. The doubled
    // 3001 does not stop this, though 3002 has an exit to it.
    EXPECT_TRUE(chosen.possible());
}

// An exit to a room that does not exist leads nowhere; a room renumbered to
// that number would take it.
TEST(RenumberConflict, NumberNamedWhereNoRecordHasItIsRefused)
{
    const LooseFiles loose(Texts{{"lib/wld/1.wld", "#100\nA~\n~\n1 0 0\nD0\n~\n~\n0 -1 105\nS\n"
                                                   "#101\nB~\n~\n1 0 0\nS\n$\n"}});
    EXPECT_EQ(planRenumbering(loose.index, {RecordType::Room, 101, std::nullopt}, 105).conflicts,
              std::vector<std::string>{
                  "room 105 is named on wld/1.wld line 8 though no room has that number: "
                  "renumbered to it, room 101 would take that reference"});
    // Nothing names 106, so the same room may move there.
    EXPECT_TRUE(
        planRenumbering(loose.index, {RecordType::Room, 101, std::nullopt}, 106).possible());
}

TEST(RenumberConflict, RoomBelowItsZonesRangeIsRefused)
{
    // The zone header gives only the top, 3099; the bottom is 30 * 100 = 3000, which leaves room
    // 2950 fifty below it.
    const LooseFiles loose(
        Texts{{"lib/wld/30.wld", "#2950\nA~\n~\n30 0 0\nS\n#3001\nB~\n~\n30 0 0\nS\n$\n"},
              {"lib/zon/30.zon", "#30\nZone~\n3099 15 2\nS\n$\n"}});
    // Moving to 31 adds 100, so 3001 would become 3101 and the start room would be gone, while
    // 2950 is outside the range that moves.
    const Renumbering plan = planRenumbering(loose.index, {RecordType::Zone, 30, std::nullopt}, 31);
    EXPECT_EQ(plan.conflicts,
              (std::vector<std::string>{
                  "room 3001 is the mortal start room: the server stops booting without it (its "
                  "number is set in the server's config.c)",
                  "room 2950 lies below zone 30's range 3000-3099, yet the server places it in "
                  "that zone: it would not move with it"}));
}

TEST(RenumberConflict, ManyTakenNumbersAreCounted)
{
    test::TempFolder temp("tessary-renumber-taken");
    const int zones[] = {13, 14};
    writeGeneratedWorld(temp.path(), zones);
    const std::unique_ptr<ParsedWorld> world =
        parseWorldFolder(temp.path(), Server::V30, {}, RecordDetail::Fields);
    // Zone 14 moved by -100 falls wholly on the numbers of zone 13.
    const Renumbering plan =
        planRenumbering(world->index, {RecordType::Zone, 14, std::nullopt}, 13);
    // The zone's number and its 171 records' are all taken: twelve are named.
    ASSERT_EQ(plan.conflicts.size(), 18u);
    // The zone and eleven records fill entries 0 to 11, and the last entry counts the rest: 1 +
    // 171 - 12 = 160. The range conflict follows the named numbers, at 12.
    EXPECT_EQ(plan.conflicts[0], "zone 13 is taken (zon/13.zon line 1)");
    EXPECT_EQ(plan.conflicts[11], "room 1310 is taken (wld/13.wld line 356)");
    EXPECT_EQ(plan.conflicts[12],
              "the new range 1300-1399 crosses zone 13's range 1300-1399 (zon/13.zon)");
    EXPECT_EQ(plan.conflicts.back(), "... and 160 more numbers taken");
}

TEST(RenumberConflict, WorldReadWithoutFieldsIsRefused)
{
    // The index a window keeps of a whole world holds references only.
    const std::unique_ptr<ParsedWorld> world =
        parseWorldFolder(kWorld, Server::V30, {}, RecordDetail::References);
    // This change goes through when the fields are read (KeyOfDoorsContainersAndAShop in
    // RenumberGraph makes it), so the level of detail is what stops it here. A zone file is named
    // first although an object is being moved, because other files may hold its number in their
    // fields.
    const Renumbering plan =
        planRenumbering(world->index, {RecordType::Object, 3122, std::nullopt}, 3119);
    ASSERT_FALSE(plan.conflicts.empty());
    EXPECT_EQ(plan.conflicts.front(), "zon/12.zon was read without its records' fields: the "
                                      "numbers they hold cannot be renumbered");
}

TEST(RenumberConflict, FileWithAnErrorIsRefused)
{
    const LooseFiles loose(
        Texts{{"lib/wld/a.wld",
               "#3001\nA~\n~\n30 0 0\nD0\n~\n~\n0 -1 3002\nS\n#3002\nB~\n~\nno flags\nS\n$\n"}});
    const Renumbering plan =
        planRenumbering(loose.index, {RecordType::Room, 3002, std::nullopt}, 3005);
    ASSERT_EQ(plan.conflicts.size(), 1u) << plan.conflicts.back();
    // Only the start is compared; the detail after the bracket is left open.
    EXPECT_TRUE(
        plan.conflicts.front().starts_with("wld/a.wld line 13 has an error the server stops at ("))
        << plan.conflicts.front();
}

} // namespace
