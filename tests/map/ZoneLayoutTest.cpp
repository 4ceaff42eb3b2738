// The zone map's layout: small zones placed on the grid by their exits, and
// an added room moving no room already placed.

#include "map/ZoneLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::map;

// Lays out small zones on a grid and compares the cells, exits, layers and unreached rooms with
// expected values. room() writes a world-file record, zone() joins the records and parses them,
// and layOutZone() places the resulting rooms, so the parser is exercised on the way. A cell is x,
// y and layer, with y growing southward and the starting room at 0, 0, 0 when there is no earlier
// layout. The table of cases feeds two parameterized tests; the tests after it cover pairing, a
// pinned start, and layouts that build on a previous one.
struct Exit {
    int direction;
    int target;
};

// A room record of a world file with `exits` (direction, destination).
std::string room(int vnum, std::vector<Exit> exits)
{
    std::string text =
        "#" + std::to_string(vnum) + "\nRoom " + std::to_string(vnum) + "~\nA room.\n~\n30 0 0\n";
    // Exit {1, 3002} becomes "D1", two empty texts and "0 -1 3002": no door, no key, destination
    // 3002.
    for (const Exit& exit : exits)
        text += "D" + std::to_string(exit.direction) + "\n~\n~\n0 -1 " +
                std::to_string(exit.target) + "\n";
    return text + "S\n";
}

std::vector<MapRoom> zone(const std::vector<std::string>& records)
{
    std::string text;
    for (const std::string& record : records)
        text += record;
    // The closing "$~" is added once here, so records can be inserted or erased in the lists
    // without touching an end marker.
    return mapRoomsOf(text + "$~\n", world::Server::V30);
}

struct Placed {
    int vnum;
    Cell cell;
};

// In the cases, bent is expected where the target does not stand in the next cell in the exit's
// direction, and oneWay where the target has no exit to pair with this one. A pair need not be
// opposite: if 3001 leads east to 3002 and 3002 leads south to 3001, neither is one way, though
// the second is bent.
struct LaidOut {
    int from;
    int direction;
    int to;
    bool bent;
    bool oneWay;
};

// The exits are compared in order, by room and then by direction, whatever the order in the
// record: 3002 of the first case lists D3 before D2, yet 2 is expected first. The cells may stand
// in any order. A room counts as unreached when no exit leads to it, even if the layout starts
// there, like 3001 in the case of two rooms wanting one cell.
struct LayoutCase {
    const char* name;
    std::vector<std::string> records;
    std::vector<Placed> cells;
    std::vector<LaidOut> exits; // the exits to rooms of the zone
    std::vector<int> outside;   // "from" of exits to rooms not in the zone
    std::vector<int> layers;
    std::vector<int> unreached;
};

// A room whose cell is taken goes to a free one beside it: with 3002 at 1, 0, its west exit wants
// 0, 0 for 3003, but 3001 stands there, so 3003 lands at 0, -1. A room that no exit reaches can
// still be placed by its own exits: in the last case 3003 leads west to 3002 at 1, 0, which puts
// it at 2, 0.
const LayoutCase kCases[] = {
    {"square of four rooms",
     {room(3001, {{1, 3002}, {2, 3003}}), room(3002, {{3, 3001}, {2, 3004}}),
      room(3003, {{0, 3001}, {1, 3004}}), room(3004, {{0, 3002}, {3, 3003}})},
     {{3001, {0, 0, 0}}, {3002, {1, 0, 0}}, {3003, {0, 1, 0}}, {3004, {1, 1, 0}}},
     {{3001, 1, 3002, false, false},
      {3001, 2, 3003, false, false},
      {3002, 2, 3004, false, false},
      {3002, 3, 3001, false, false},
      {3003, 0, 3001, false, false},
      {3003, 1, 3004, false, false},
      {3004, 0, 3002, false, false},
      {3004, 3, 3003, false, false}},
     {},
     {0},
     {}},
    {"corridor going west from its lowest room",
     {room(3001, {{3, 3002}}), room(3002, {{1, 3001}, {3, 3003}}), room(3003, {{1, 3002}})},
     {{3001, {0, 0, 0}}, {3002, {-1, 0, 0}}, {3003, {-2, 0, 0}}},
     {{3001, 3, 3002, false, false},
      {3002, 1, 3001, false, false},
      {3002, 3, 3003, false, false},
      {3003, 1, 3002, false, false}},
     {},
     {0},
     {}},
    {"one-way loop",
     {room(3001, {{1, 3002}}), room(3002, {{2, 3003}}), room(3003, {{3, 3004}}),
      room(3004, {{0, 3001}})},
     {{3001, {0, 0, 0}}, {3002, {1, 0, 0}}, {3003, {1, 1, 0}}, {3004, {0, 1, 0}}},
     {{3001, 1, 3002, false, true},
      {3002, 2, 3003, false, true},
      {3003, 3, 3004, false, true},
      {3004, 0, 3001, false, true}},
     {},
     {0},
     {}},
    // 3005 wants the cell north of 3004, where 3003 already stands: it goes
    // to the nearest free cell around that one and its exit bends.
    {"two rooms wanting one cell",
     {room(3001, {{0, 3002}, {1, 3004}}), room(3002, {{1, 3003}}), room(3003, {}),
      room(3004, {{0, 3005}}), room(3005, {})},
     {{3001, {0, 0, 0}},
      {3002, {0, -1, 0}},
      {3003, {1, -1, 0}},
      {3004, {1, 0, 0}},
      {3005, {1, -2, 0}}},
     {{3001, 0, 3002, false, true},
      {3001, 1, 3004, false, true},
      {3002, 1, 3003, false, true},
      {3004, 0, 3005, true, true}},
     {},
     {0},
     {3001}},
    // East of 3001 lies 3002, but 3002's west exit leads to 3003.
    {"an exit across the grid the wrong way",
     {room(3001, {{1, 3002}}), room(3002, {{3, 3003}, {2, 3001}}), room(3003, {})},
     {{3001, {0, 0, 0}}, {3002, {1, 0, 0}}, {3003, {0, -1, 0}}},
     {{3001, 1, 3002, false, false}, {3002, 2, 3001, true, false}, {3002, 3, 3003, true, true}},
     {},
     {0},
     {}},
    // 3002's west exit pairs with 3001's east one; its north exit back to
    // 3001 has no exit of its own to pair with.
    {"two exits back to one room",
     {room(3001, {{1, 3002}}), room(3002, {{0, 3001}, {3, 3001}})},
     {{3001, {0, 0, 0}}, {3002, {1, 0, 0}}},
     {{3001, 1, 3002, false, false}, {3002, 0, 3001, true, true}, {3002, 3, 3001, false, false}},
     {},
     {0},
     {}},
    {"up and down pair",
     {room(3001, {{4, 3002}}), room(3002, {{5, 3001}, {4, 3003}}), room(3003, {{5, 3002}})},
     {{3001, {0, 0, 0}}, {3002, {0, 0, 1}}, {3003, {0, 0, 2}}},
     {{3001, 4, 3002, false, false},
      {3002, 4, 3003, false, false},
      {3002, 5, 3001, false, false},
      {3003, 5, 3002, false, false}},
     {},
     {0, 1, 2},
     {}},
    {"missing target and a room no exit reaches",
     {room(3001, {{1, 3002}, {0, 3099}}), room(3002, {{3, 3001}}), room(3003, {{3, 3002}})},
     {{3001, {0, 0, 0}}, {3002, {1, 0, 0}}, {3003, {2, 0, 0}}},
     {{3001, 1, 3002, false, false}, {3002, 3, 3001, false, false}, {3003, 3, 3002, false, true}},
     {3001},
     {0},
     {3003}},
};

class ZoneLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ZoneLayoutTest, PlacesRoomsAndShapesExits)
{
    const LayoutCase& c = GetParam();
    const std::vector<MapRoom> rooms = zone(c.records);
    // Catches a record the parser did not accept before it can look like an error of the layout.
    ASSERT_EQ(rooms.size(), c.records.size());
    const ZoneLayout layout = layOutZone(rooms);

    // Comparing whole maps also fails on a room that was placed but not expected.
    std::map<int, Cell> expected;
    for (const Placed& placed : c.cells)
        expected[placed.vnum] = placed.cell;
    EXPECT_EQ(layout.cells, expected);

    std::vector<std::tuple<int, int, int, bool, bool>> got;
    std::vector<int> outside;
    // An exit out of the zone has no cell to lead to, so just its source room is kept, apart from
    // the exits that are compared in full.
    for (const LaidExit& exit : layout.exits) {
        if (exit.target == ExitTarget::Outside)
            outside.push_back(exit.from);
        else
            got.emplace_back(exit.from, exit.direction, exit.to, exit.bent, exit.oneWay);
    }
    std::vector<std::tuple<int, int, int, bool, bool>> wanted;
    for (const LaidOut& exit : c.exits)
        wanted.emplace_back(exit.from, exit.direction, exit.to, exit.bent, exit.oneWay);
    EXPECT_EQ(got, wanted);
    EXPECT_EQ(outside, c.outside);
    EXPECT_EQ(layout.layers, c.layers);
    EXPECT_EQ(layout.unreached, c.unreached);
}

// Two rooms in one cell would be drawn over each other. insert() returns false in second when the
// cell is already in the set, which names the later room of the two.
TEST_P(ZoneLayoutTest, GivesEveryRoomACellOfItsOwn)
{
    const ZoneLayout layout = layOutZone(zone(GetParam().records));
    std::set<Cell> cells;
    for (const auto& [vnum, cell] : layout.cells)
        EXPECT_TRUE(cells.insert(cell).second) << "room " << vnum << " shares its cell";
}

INSTANTIATE_TEST_SUITE_P(SmallZones, ZoneLayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) {
                             // Test names may hold letters, digits and underscores, so "one-way
                             // loop" becomes "one_way_loop". Two cases whose names differ just in
                             // punctuation would clash.
                             std::string name = param.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(ZoneLayout, DrawsATwoWayExitOnceFromTheLowerRoom)
{
    const ZoneLayout layout = layOutZone(zone({room(3001, {{1, 3002}}), room(3002, {{3, 3001}})}));
    ASSERT_EQ(layout.exits.size(), 2u);
    EXPECT_TRUE(layout.exits[0].drawn);
    // The drawn half records the direction of the exit back, 3 for west, so one line can stand for
    // both exits.
    EXPECT_EQ(layout.exits[0].backDirection, 3);
    EXPECT_FALSE(layout.exits[1].drawn);
}

TEST(ZoneLayout, StartsFromThePinnedRoom)
{
    const std::vector<MapRoom> rooms = zone(
        {room(3001, {{1, 3002}}), room(3002, {{3, 3001}, {1, 3003}}), room(3003, {{3, 3002}})});
    // No previous layout, and 3003 as the room to start from. It takes 0, 0, 0 and the others
    // follow its west exits to -1 and -2.
    const ZoneLayout layout = layOutZone(rooms, nullptr, 3003);
    EXPECT_EQ(layout.start, 3003);
    EXPECT_EQ(layout.cells.at(3003), (Cell{0, 0, 0}));
    EXPECT_EQ(layout.cells.at(3002), (Cell{-1, 0, 0}));
    EXPECT_EQ(layout.cells.at(3001), (Cell{-2, 0, 0}));
    // A pin on a room the zone does not have falls back on its lowest.
    EXPECT_EQ(layOutZone(rooms, nullptr, 4000).start, 3001);
}

// A new room numbered below every other (so that a layout from scratch
// would start from it) and leading into the middle of the zone: with the
// previous layout, every room stays where it was.
TEST(ZoneLayout, AnAddedRoomMovesNoRoomAlreadyPlaced)
{
    std::vector<std::string> records = {
        room(3001, {{0, 3002}, {1, 3004}}), room(3002, {{1, 3003}, {2, 3001}}),
        room(3003, {{3, 3002}}), room(3004, {{0, 3005}, {3, 3001}}), room(3005, {{2, 3004}})};
    const ZoneLayout before = layOutZone(zone(records));

    records.insert(records.begin(), room(3000, {{1, 3003}}));
    records.push_back(room(3006, {{3, 3005}}));
    const std::vector<MapRoom> grown = zone(records);
    // Passing the earlier layout is what keeps the old cells; without it, 3000 would become the
    // start.
    const ZoneLayout after = layOutZone(grown, &before);

    for (const auto& [vnum, cell] : before.cells)
        EXPECT_EQ(after.cells.at(vnum), cell) << "room " << vnum << " moved";
    ASSERT_EQ(after.cells.size(), 7u);
    // 3000 leads east to 3003 at 1, -1, so it wants 0, -1. Room 3002 holds that cell, and the next
    // one north is free.
    EXPECT_EQ(after.cells.at(3000), (Cell{0, -2, 0}));
    // 3006 leads west to 3005 at 1, -2, so it belongs one cell east of it.
    EXPECT_EQ(after.cells.at(3006), (Cell{2, -2, 0}));
    // From scratch the new lowest room is the start and the rest move.
    EXPECT_NE(layOutZone(grown).cells.at(3001), before.cells.at(3001));
}

TEST(ZoneLayout, ARemovedRoomFreesItsCellAndMovesNoOther)
{
    std::vector<std::string> records = {room(3001, {{1, 3002}}), room(3002, {{1, 3003}}),
                                        room(3003, {})};
    const ZoneLayout before = layOutZone(zone(records));
    // Removes 3002, the link between the other two. Nothing now connects 3003 to 3001, so its cell
    // at 2, 0 can come from the previous layout alone.
    records.erase(records.begin() + 1);
    const ZoneLayout after = layOutZone(zone(records), &before);
    EXPECT_EQ(after.cells.at(3001), (Cell{0, 0, 0}));
    EXPECT_EQ(after.cells.at(3003), (Cell{2, 0, 0}));
    EXPECT_FALSE(after.cellOf(3002));
}

} // namespace
