// The rooms of the zone map read from a world file's records.

#include "map/MapRoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::map;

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

TEST(MapRoom, ReadsNameSectorFlagsAndExits)
{
    const std::vector<MapRoom> rooms = mapRoomsOf(kRooms, world::Server::V30);
    ASSERT_EQ(rooms.size(), 2u);
    const MapRoom& well = rooms[0];
    EXPECT_EQ(well.vnum, 3002);
    EXPECT_EQ(well.name, "The Old Well");
    EXPECT_EQ(well.sector, 2);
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
    EXPECT_TRUE(well.exits[1].locked());
    EXPECT_FALSE(well.exits[0].hasDoor());

    const MapRoom& cellar = rooms[1];
    EXPECT_EQ(cellar.flags, 8u); // a number: bit 3, indoors
    // The second D4 replaces the first, as the server reads it.
    ASSERT_EQ(cellar.exits.size(), 1u);
    EXPECT_EQ(cellar.exits[0].target, 3005);
    EXPECT_FALSE(cellar.exits[0].locked()); // no door, key 0
}

TEST(MapRoom, OppositeDirections)
{
    const int expected[] = {South, West, North, East, Down, Up};
    for (int direction = 0; direction < kDirectionCount; ++direction)
        EXPECT_EQ(oppositeOf(direction), expected[direction]);
}

} // namespace
