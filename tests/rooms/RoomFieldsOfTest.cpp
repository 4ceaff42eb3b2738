// A room read back into the fields the room dialog holds: the builder of
// those fields gives the record's bytes again, and what the dialog does not
// show (extra descriptions, flags it has no box for, an exit to room 0, what
// follows the "S" line) goes back as it stood.

#include "rooms/ExtraDescRecord.h"
#include "rooms/RoomRecord.h"
#include "support/TestData.h"
#include "world/ParsedFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tessary;

using test::withCrLf;

std::string readData(const std::string& name)
{
    return test::testData(name);
}

// A room whose flags the dialog writes in the other form: the line it gets.
struct OtherForm {
    int vnum;
    std::string_view from; // the flags line as it stands
    std::string_view to;   // as the dialog writes it
};

// Every room of `bytes` gives its bytes back through its fields, but for the
// flags lines of `otherForms`.
void expectRoomsRoundTrip(const std::string& bytes, const std::vector<OtherForm>& otherForms = {})
{
    const world::ParsedFile file = world::parseFile(bytes, FileKind::World, world::Server::V30);
    ASSERT_FALSE(file.records().empty());
    for (const world::ParsedRecord& record : file.records()) {
        std::string expected = bytes.substr(record.span.begin, record.span.end - record.span.begin);
        for (const OtherForm& other : otherForms)
            if (other.vnum == record.vnum) {
                const std::size_t at = expected.find(other.from);
                ASSERT_NE(at, std::string::npos);
                expected.replace(at, other.from.size(), other.to);
            }
        EXPECT_EQ(roomRecord(roomFieldsOf(record, bytes)), expected) << "room #" << record.vnum;
    }
}

TEST(RoomFieldsOf, GoldenRoomsGiveTheirBytesBack)
{
    expectRoomsRoundTrip(readData("records/room-hall.txt") + "$\r\n");
    expectRoomsRoundTrip("#100\r\nChapel~\r\nQuiet.\r\n~\r\n1 0 0\r\n" +
                         readData("records/extra-desc-altar.txt") + "S\r\n$\r\n");
}

TEST(RoomFieldsOf, EveryRoomOfTheTestWorldGivesItsBytesBack)
{
    expectRoomsRoundTrip(withCrLf(readData("world/lib/world/wld/12.wld")));
    // The cellar's flags are written as a number; the dialog writes letters.
    expectRoomsRoundTrip(withCrLf(readData("world/lib/world/wld/30.wld")),
                         {{3003, "\r\n30 8 0\r\n", "\r\n30 d 0\r\n"}});
}

TEST(RoomFieldsOf, ReadsTheFieldsAsTheyWereTyped)
{
    const std::string bytes = readData("records/room-hall.txt") + "$\r\n";
    const world::ParsedFile file = world::parseFile(bytes, FileKind::World, world::Server::V30);
    const RoomFields f = roomFieldsOf(file.records().at(0), bytes);
    EXPECT_EQ(f.virtualNumber, "101");
    EXPECT_EQ(f.zoneNumber, "1");
    EXPECT_EQ(f.shortDesc, "Hall");
    EXPECT_EQ(f.longDesc, "A bare hall.");
    EXPECT_EQ(f.flags, (std::vector<int>{0, 3}));
    EXPECT_TRUE(f.keptFlags.empty());
    EXPECT_EQ(f.sector, 0);
    EXPECT_EQ(f.exits[0].room, "102");
    EXPECT_EQ(f.exits[0].details, (ExitDetails{"", "", "0", "-1"}));
    EXPECT_EQ(f.exits[1].room, "0");
    EXPECT_EQ(f.exits[5].room, "-1");
    EXPECT_EQ(f.exits[5].details, (ExitDetails{"A deep pit.", "pit", "0", "-1"}));
    EXPECT_TRUE(f.keptBlocks.empty());
    EXPECT_TRUE(f.after.empty());
}

struct KeptCase {
    std::string_view label;
    std::string room;   // as it stands in the file
    std::string edited; // the room with its name changed to "Hall" in the dialog
};

TEST(RoomFieldsOf, WhatTheDialogDoesNotShowGoesBackAsItStood)
{
    const std::vector<KeptCase> cases{
        {"three extra descriptions between the exits",
         "#200\r\nRoom~\r\nText.\r\n~\r\n2 0 1\r\nD0\r\n~\r\n~\r\n0 -1 201\r\n"
         "E\r\none~\r\nFirst.\r\n~\r\nE\r\ntwo~\r\nSecond.\r\n~\r\nE\r\nthree~\r\nThird.\r\n~"
         "\r\nS\r\n",
         "#200\r\nHall~\r\nText.\r\n~\r\n2 0 1\r\nD0\r\n~\r\n~\r\n0 -1 201\r\n"
         "E\r\none~\r\nFirst.\r\n~\r\nE\r\ntwo~\r\nSecond.\r\n~\r\nE\r\nthree~\r\nThird.\r\n~"
         "\r\nS\r\n"},
        {"flags without a box (l and p) beside ticked ones",
         "#200\r\nRoom~\r\nText.\r\n~\r\n2 alp 1\r\nS\r\n",
         "#200\r\nHall~\r\nText.\r\n~\r\n2 alp 1\r\nS\r\n"},
        {"an exit to room 0 and one in no direction",
         "#200\r\nRoom~\r\nText.\r\n~\r\n2 0 1\r\nD2\r\n~\r\n~\r\n0 -1 0\r\nD7\r\n~\r\ngate~\r\n1 "
         "-1 5\r\nS\r\n",
         "#200\r\nHall~\r\nText.\r\n~\r\n2 0 1\r\nD2\r\n~\r\n~\r\n0 -1 0\r\nD7\r\n~\r\ngate~\r\n1 "
         "-1 5\r\nS\r\n"},
        {"a second exit the same way",
         "#200\r\nRoom~\r\nText.\r\n~\r\n2 0 1\r\nD1\r\n~\r\n~\r\n0 -1 201\r\nD1\r\n~\r\n~\r\n0 -1 "
         "202\r\nS\r\n",
         "#200\r\nHall~\r\nText.\r\n~\r\n2 0 1\r\nD1\r\n~\r\n~\r\n0 -1 201\r\nD1\r\n~\r\n~\r\n0 -1 "
         "202\r\nS\r\n"},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string bytes = c.room + "$\r\n";
        const world::ParsedFile file = world::parseFile(bytes, FileKind::World, world::Server::V30);
        ASSERT_EQ(file.records().size(), 1u);
        RoomFields f = roomFieldsOf(file.records()[0], bytes);
        EXPECT_EQ(roomRecord(f), c.room);
        f.shortDesc = "Hall";
        EXPECT_EQ(roomRecord(f), c.edited);
    }
}

TEST(RoomFieldsOf, ARoomTheDialogWritesOtherwiseKeepsEveryField)
{
    // Numeric flags, an extra description before the exits, a blank line
    // after "S": the dialog writes letters, the exits first, and keeps the
    // line after "S".
    const std::string room =
        "#200\r\nRoom~\r\nText.\r\n~\r\n2 9 1\r\nE\r\nsign~\r\nA sign.\r\n~\r\n"
        "D3\r\n~\r\n~\r\n0 -1 201\r\nS\r\n\r\n";
    const std::string bytes = room + "$\r\n";
    const world::ParsedFile file = world::parseFile(bytes, FileKind::World, world::Server::V30);
    ASSERT_EQ(file.records().size(), 1u);
    EXPECT_EQ(roomRecord(roomFieldsOf(file.records()[0], bytes)),
              "#200\r\nRoom~\r\nText.\r\n~\r\n2 ad 1\r\nD3\r\n~\r\n~\r\n0 -1 201\r\n"
              "E\r\nsign~\r\nA sign.\r\n~\r\nS\r\n\r\n");
}

} // namespace

namespace {

TEST(ExtraDescAt, TheBlockThatHoldsTheOffsetWithItsFields)
{
    const std::string room =
        "#200\r\nRoom~\r\nText.\r\n~\r\n2 0 1\r\n"
        "E\r\none~\r\nFirst.\r\n~\r\nE\r\ntwo~\r\nSecond\r\nlines.\r\n~\r\nS\r\n";
    const std::string bytes = room + "$\r\n";
    const world::ParsedFile file = world::parseFile(bytes, FileKind::World, world::Server::V30);
    ASSERT_EQ(file.records().size(), 1u);
    const world::ParsedRecord& record = file.records()[0];
    EXPECT_FALSE(extraDescAt(record, bytes, room.find("Text.")).has_value());
    const std::size_t second = room.find("E\r\ntwo~");
    for (const std::size_t offset : {second, room.find("lines."), room.find("S\r\n") - 3}) {
        const std::optional<ExtraDescBlock> block = extraDescAt(record, bytes, offset);
        ASSERT_TRUE(block.has_value()) << offset;
        EXPECT_EQ(bytes.substr(block->span.begin, block->span.end - block->span.begin),
                  "E\r\ntwo~\r\nSecond\r\nlines.\r\n~\r\n");
        EXPECT_EQ(block->fields.keywords, "two");
        EXPECT_EQ(block->fields.description, "Second\r\nlines.");
        EXPECT_EQ(extraDescRecord(block->fields), "E\r\ntwo~\r\nSecond\r\nlines.\r\n~\r\n");
    }
    EXPECT_FALSE(extraDescAt(record, bytes, room.find("S\r\n")).has_value());
}

} // namespace
