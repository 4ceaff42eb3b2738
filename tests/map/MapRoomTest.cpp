// The rooms of the zone map read from a world file's records.

#include "map/MapRoom.h"
#include "map/WorldRooms.h"
#include "world/ParsedWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::map;

// Feeds world file text to mapRoomsOf and checks the rooms that come back, first from this fixed
// text, then from records that break off, and last from a parsed world folder. In the folder test,
// roomsOfZone takes rooms from the world's parse, and each must equal the room mapRoomsOf reads
// from the same file's bytes. Places such as an exit's line are byte offsets into the text, not
// line counts, which lets the tests look them up with find and substr. The direction table at the
// end stands by itself.
const std::string kRooms = "#3002\n"
                           "The Old Well~\n"
                           "A stone well with a cellar door beside it.\n"
                           "~\n"
                           "30 ad 2\n"
                           "D3\n"
                           "~\n"
                           "~\n"
                           "0 -1 3001\n"
                           "D5\n"
                           "A heavy trapdoor.\n"
                           "~\n"
                           "trapdoor cellar~\n"
                           "1 3022 3003\n"
                           "E\n"
                           "well~\n"
                           "Deep.\n"
                           "~\n"
                           "S\n"
                           "#3003\n"
                           "The Cellar~\n"
                           "~\n"
                           "30 8 0\n"
                           "D4\n"
                           "~\n"
                           "~\n"
                           "2 -1 3002\n"
                           "D4\n"
                           "~\n"
                           "~\n"
                           "0 0 3005\n"
                           "S\n"
                           "$~\n";

// The numbers line of an exit reads door, key, target: "1 3022 3003" under D5 gives door 1, key
// 3022 and target 3003. The expected offsets come from find, which returns the first match, so D3
// and D5 must each stay unique in kRooms.
TEST(MapRoom, ReadsNameSectorFlagsAndExits)
{
    const std::vector<MapRoom> rooms = mapRoomsOf(kRooms, world::Server::V30);
    // ASSERT rather than EXPECT, because the code below indexes the vector and would read past its
    // end if a room were lacking.
    ASSERT_EQ(rooms.size(), 2u);
    const MapRoom& well = rooms[0];
    EXPECT_EQ(well.vnum, 3002);
    EXPECT_EQ(well.name, "The Old Well");
    EXPECT_EQ(well.sector, 2);
    // Each letter sets the bit of its place in the alphabet: a is bit 0 (1) and d is bit 3 (8),
    // together 9.
    EXPECT_EQ(well.flags, 0b1001u); // "ad": dark, indoors
    ASSERT_EQ(well.exits.size(), 2u);
    EXPECT_EQ(well.exits[0], (MapExit{.direction = 3,
                                      .target = 3001,
                                      .door = 0,
                                      .key = -1,
                                      .line = kRooms.find("D3"),
                                      .keywords = ""}));
    EXPECT_EQ(well.exits[1], (MapExit{.direction = 5,
                                      .target = 3003,
                                      .door = 1,
                                      .key = 3022,
                                      .line = kRooms.find("D5"),
                                      .keywords = "trapdoor cellar"}));
    // Door 1 with key 3022 counts as locked; the D3 exit with door 0 has no door at all.
    EXPECT_TRUE(well.exits[1].locked());
    EXPECT_FALSE(well.exits[0].hasDoor());

    const MapRoom& cellar = rooms[1];
    EXPECT_EQ(cellar.flags, 8u); // a number: bit 3, indoors
    // The second D4 replaces the first, as the server reads it.
    ASSERT_EQ(cellar.exits.size(), 1u);
    EXPECT_EQ(cellar.exits[0].target, 3005);
    EXPECT_FALSE(cellar.exits[0].locked()); // no door, key 0
}

// A flags line that does not read stops the room; the map still shows it
// with the flags the line held, and an exit whose numbers stop short is none.
TEST(MapRoom, ARoomThatStopsKeepsWhatItRead)
{
    // "30 ad" lacks the sector number. The letters before the gap still count, giving 9 as above,
    // while the sector stays 0.
    const std::vector<MapRoom> flagsCut = mapRoomsOf("#3004\n"
                                                     "The Ruin~\n"
                                                     "~\n"
                                                     "30 ad\n"
                                                     "S\n"
                                                     "$~\n",
                                                     world::Server::V30);
    ASSERT_EQ(flagsCut.size(), 1u);
    EXPECT_EQ(flagsCut[0].vnum, 3004);
    EXPECT_EQ(flagsCut[0].flags, 0b1001u);
    EXPECT_EQ(flagsCut[0].sector, 0);

    // D1's numbers line "1 -1" ends before the target, so that exit is dropped, while D0, read in
    // full before it, stays with target 3001.
    const std::vector<MapRoom> exitCut = mapRoomsOf("#3005\n"
                                                    "The Gate~\n"
                                                    "~\n"
                                                    "30 0 1\n"
                                                    "D0\n"
                                                    "~\n"
                                                    "~\n"
                                                    "0 0 3001\n"
                                                    "D1\n"
                                                    "~\n"
                                                    "~\n"
                                                    "1 -1\n"
                                                    "S\n"
                                                    "$~\n",
                                                    world::Server::V30);
    ASSERT_EQ(exitCut.size(), 1u);
    EXPECT_EQ(exitCut[0].sector, 1);
    ASSERT_EQ(exitCut[0].exits.size(), 1u);
    EXPECT_EQ(exitCut[0].exits[0].target, 3001);
}

// The rooms of a world's zone come from the world's own parse, with the
// places of their files: the same rooms as the file's text gives.
TEST(MapRoom, AWorldsRoomsAreThoseOfItsFilesText)
{
    const auto world = world::parseWorldFolder(std::string(TESSARY_TEST_DATA) + "/world/lib/world",
                                               world::Server::V30);
    const std::optional<world::ZoneRange> zone = zoneNumbered(world->index, 30);
    ASSERT_TRUE(zone);
    const std::vector<WorldRoom> rooms = roomsOfZone(*world, *zone);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(rooms.empty());
    for (const WorldRoom& room : rooms) {
        const std::string_view bytes = world->index.file(room.file).bytes;
        // Reads the room's whole file afresh from its raw bytes, then picks the room with the same
        // vnum. A zone's rooms need not share one file, so the file is looked up for each room.
        const std::vector<MapRoom> read = mapRoomsOf(bytes, world::Server::V30);
        const auto same = std::find_if(read.begin(), read.end(),
                                       [&](const MapRoom& r) { return r.vnum == room.room.vnum; });
        ASSERT_NE(same, read.end()) << room.room.vnum;
        EXPECT_EQ(room.room, *same) << room.room.vnum;
        // hashLine counts from the start of the room's file, not from the record, and must land on
        // the "#" itself. The loop below asks the same of each exit's line and its "D".
        EXPECT_EQ(bytes.substr(room.hashLine, 1), "#");
        for (const MapExit& exit : room.room.exits)
            EXPECT_EQ(bytes.substr(exit.line, 1), "D") << room.room.vnum;
    }
}

// The table is indexed by direction, in the order north, east, south, west, up, down: entry 3 says
// that the opposite of west is East. It needs one entry for every direction below kDirectionCount,
// or the loop reads past its end.
TEST(MapRoom, OppositeDirections)
{
    const int expected[] = {South, West, North, East, Down, Up};
    for (int direction = 0; direction < kDirectionCount; ++direction)
        EXPECT_EQ(oppositeOf(direction), expected[direction]);
}

} // namespace
