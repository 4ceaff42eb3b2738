/*
 * Checks the plain functions behind the room dialog without opening a window: building the record
 * text, deriving a zone, handing over exit details, making the way back and normalising numbers.
 * Most record cases start from one sample room, change a few fields and compare the whole text, so
 * a misplaced blank or line end fails. The layout and bounds cases are tables, where a new case is
 * one more row.
 */
#include "rooms/RoomRecord.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessary {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExitDetails, outside the unnamed one. The order printed is that of the braces in the tests:
// description, keywords, door flag, key.
void PrintTo(const ExitDetails& d, std::ostream* os)
{
    *os << "{\"" << d.description << "\", \"" << d.keywords << "\", \"" << d.doorFlag << "\", \""
        << d.key << "\"}";
}

namespace {

// Slots in `exits`, not the numbers of the "D" lines: South is slot 1 but writes D2, and East is
// slot 2 but writes D1.
constexpr std::size_t North = 0, South = 1, East = 2, Down = 5;

// Returned by value, so each test changes its own copy. No exit is set, and the flags 0 and 3 come
// out as "ad".
RoomFields hall()
{
    RoomFields f;
    f.virtualNumber = "101";
    f.zoneNumber = "1";
    f.shortDesc = "Hall";
    f.longDesc = "A bare hall.";
    f.flags = {0, 3}; // Dark, Indoors
    return f;
}

// Uses the same data file as the dialog's own test, so the builder and the dialog are held to the
// same bytes.
TEST(RoomRecord, HallWithANorthExitAndAPitBelow)
{
    RoomFields f = hall();
    f.exits[North].room = "102";
    f.exits[Down].room = "-1";
    f.exits[Down].details = {"A deep pit.", "pit", "0", "-1"};
    EXPECT_EQ(roomRecord(f), test::testData("records/room-hall.txt"));
}

struct LayoutCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Applied to a fresh sample room, so it sets only what the case is about.
    std::function<void(RoomFields&)> change;
    const char* expected;
};

// Without this GoogleTest would print the raw bytes of the struct, which tell a reader nothing.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class RoomLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RoomLayout, Record)
{
    RoomFields f = hall();
    GetParam().change(f);
    EXPECT_EQ(roomRecord(f), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomLayout,
    testing::Values(
        LayoutCase{"NoExitGoesFromTheFlagsLineStraightToS",
                   [](RoomFields& f) {
                       // No flags are written as "0", not as an empty place, which gives "1 0 9"
                       // with sector 9.
                       f.flags = {};
                       f.sector = 9;
                       // This text already ends in CRLF, so no second line end may be added before
                       // the "~".
                       f.longDesc = "Two lines,\r\nalready ended.\r\n";
                       // Details stay with a direction whose destination is 0, but write nothing.
                       f.exits[East].details = {"A wall.", "wall", "1", "305"};
                   },
                   "#101\r\nHall~\r\nTwo lines,\r\nalready ended.\r\n~\r\n1 0 9\r\nS\r\n"},
        LayoutCase{"ExitWithoutADescriptionIsATildeAlone",
                   [](RoomFields& f) { f.exits[North].room = "102"; },
                   "#101\r\nHall~\r\nA bare hall.\r\n~\r\n1 ad 0\r\n"
                   "D0\r\n~\r\n~\r\n0 -1 102\r\nS\r\n"},
        LayoutCase{"ExitDescriptionGetsItsLineEnd",
                   [](RoomFields& f) {
                       // "Stairs." has no line end of its own and gets one, so that the "~" stands
                       // on its own line.
                       f.exits[Down].room = "7";
                       f.exits[Down].details = {"Stairs.", "", "0", "-1"};
                   },
                   "#101\r\nHall~\r\nA bare hall.\r\n~\r\n1 ad 0\r\n"
                   "D5\r\nStairs.\r\n~\r\n~\r\n0 -1 7\r\nS\r\n"},
        LayoutCase{"TwoExitsFollowEachOtherInRecordOrder",
                   [](RoomFields& f) {
                       f.virtualNumber = "3001";
                       f.zoneNumber = ""; // leaves the flags line starting with the blank
                       f.shortDesc = "";
                       f.longDesc = ""; // an empty room description is one empty line
                       f.flags = {10};  // God Room
                       f.sector = 1;
                       // North, south, east... is the record's order, whatever was entered first.
                       f.exits[East].room = "3002";
                       // The CRLF inside the text is kept, and only the missing one at its end is
                       // added.
                       f.exits[East].details = {"A gate.\r\nIt is shut.", "gate iron", "2", "3010"};
                       // Set after East but written before it, because slot 1 comes before slot 2.
                       // Its D2 block therefore precedes D1.
                       f.exits[South].room = "3000";
                   },
                   "#3001\r\n~\r\n\r\n~\r\n k 1\r\n"
                   "D2\r\n~\r\n~\r\n0 -1 3000\r\n"
                   "D1\r\nA gate.\r\nIt is shut.\r\n~\r\ngate iron~\r\n2 3010 3002\r\n"
                   "S\r\n"}),
    [](const testing::TestParamInfo<LayoutCase>& c) { return c.param.name; });

TEST(RoomRecord, DestinationsThatReadAsZeroAreNoExit)
{
    // A field typed into and not yet left is written as typed; one that reads
    // as 0 would give an exit line without a destination, so it is no exit.
    for (const char* room : {"0", "", "00", "abc", "0.0"}) {
        RoomFields f = hall();
        f.exits[North].room = room;
        EXPECT_EQ(roomRecord(f), "#101\r\nHall~\r\nA bare hall.\r\n~\r\n1 ad 0\r\nS\r\n")
            << "destination \"" << room << "\"";
    }
    // "7x" reads as 7, not 0, so the exit is written, with its text unchanged.
    RoomFields f = hall();
    f.exits[North].room = "7x";
    EXPECT_EQ(roomRecord(f),
              "#101\r\nHall~\r\nA bare hall.\r\n~\r\n1 ad 0\r\nD0\r\n~\r\n~\r\n0 -1 7x\r\nS\r\n");
}

TEST(RoomRecord, ZoneOfARoomIsItsNumberDividedBy100RoundedDown)
{
    // The 20-digit row is larger than a signed 64-bit integer can hold, yet it must lose exactly
    // its last two digits. An empty number counts as 0, and "250.75" loses its fraction first.
    const std::pair<const char*, const char*> cases[] = {
        {"3001", "30"},
        {"99", "0"},
        {"101", "1"},
        {"100", "1"},
        {"0", "0"},
        {"", "0"},
        {"12345678901234567890", "123456789012345678"},
        {"250.75", "2"},
    };
    for (const auto& [vnum, zone] : cases)
        EXPECT_EQ(zoneOfRoom(vnum), zone) << "vnum " << vnum;
}

TEST(RoomRecord, EmptyKeyAndDoorFlagAreHandedOverAsTheirStartValues)
{
    // Only the door flag and the key have start values, 0 and -1; empty texts stay empty.
    EXPECT_EQ(handedOverDetails("A pit.", "pit", "", ""),
              (ExitDetails{"A pit.", "pit", "0", "-1"}));
    EXPECT_EQ(handedOverDetails("", "", "2", "305"), (ExitDetails{"", "", "2", "305"}));
    // Text typed but not normalised goes over as it stands.
    EXPECT_EQ(handedOverDetails("", "", "7", "12a"), (ExitDetails{"", "", "7", "12a"}));
}

TEST(RoomRecord, TheWayBackTakesTheDoorAndKeyAndTheTextsOnlyWhenAsked)
{
    const ExitDetails door{"A gate leads out of the hill.", "gate", "1", "3022"};
    // Without the texts, description and keywords are empty, but door flag 1 and key 3022 still go
    // over, so both sides share the same door.
    EXPECT_EQ(wayBackDetails(door, false), (ExitDetails{"", "", "1", "3022"}));
    EXPECT_EQ(wayBackDetails(door, true),
              (ExitDetails{"A gate leads out of the hill.", "gate", "1", "3022"}));
}

// The bounds of the room dialog's number fields and of the door flag, each
// with the text typed and what the field holds on leaving it.
struct BoundCase {
    const char* name;
    // A pointer to member names the bounds to test, so one test body serves all four number
    // fields.
    Bounds RoomNumberBounds::*field;
    const char* text;
    const char* expected;
};

void PrintTo(const BoundCase& c, std::ostream* os)
{
    *os << c.name;
}

class RoomFieldBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(RoomFieldBounds, Normalise)
{
    // The member access binds tighter than ".*", so the row's pointer is read first and then
    // applied to the bounds.
    EXPECT_EQ(normaliseNumber(GetParam().text, roomNumberBounds().*GetParam().field),
              GetParam().expected);
}

// A number that is too low becomes the lower bound, as -7 becomes -1 for an exit. A door flag that
// is too high goes to 0 and not to the nearest allowed value: 3 gives 0, not 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomFieldBounds,
    testing::Values(BoundCase{"VnumNegative", &RoomNumberBounds::virtualNumber, "-5", "0"},
                    BoundCase{"VnumKept", &RoomNumberBounds::virtualNumber, "3001", "3001"},
                    BoundCase{"VnumZero", &RoomNumberBounds::virtualNumber, "0", "0"},
                    BoundCase{"ZoneNegative", &RoomNumberBounds::zoneNumber, "-1", "0"},
                    BoundCase{"ZoneKept", &RoomNumberBounds::zoneNumber, "30", "30"},
                    BoundCase{"ExitRoomBelowMinusOne", &RoomNumberBounds::exitRoom, "-7", "-1"},
                    BoundCase{"ExitRoomMinusOneKept", &RoomNumberBounds::exitRoom, "-1", "-1"},
                    BoundCase{"ExitRoomZeroKept", &RoomNumberBounds::exitRoom, "0", "0"},
                    BoundCase{"ExitRoomKept", &RoomNumberBounds::exitRoom, "3002", "3002"},
                    BoundCase{"DoorFlagNegative", &RoomNumberBounds::doorFlag, "-1", "0"},
                    BoundCase{"DoorFlagZero", &RoomNumberBounds::doorFlag, "0", "0"},
                    BoundCase{"DoorFlagOne", &RoomNumberBounds::doorFlag, "1", "1"},
                    BoundCase{"DoorFlagTwo", &RoomNumberBounds::doorFlag, "2", "2"},
                    BoundCase{"DoorFlagThree", &RoomNumberBounds::doorFlag, "3", "0"},
                    BoundCase{"DoorFlagLarge", &RoomNumberBounds::doorFlag, "40", "0"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace tessary
