// Where an added record goes: at the caret when the server reads such a
// record there, else at the nearest place after it that it does. Each case
// writes the text with "|" for the caret and the text that results.
#include "world/RecordPlace.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace tessary;
using namespace tessary::world;

namespace {

// Each sample record ends with a line end, so it can go in front of an existing line without
// running into it.
const std::string kRoom = "#2\nNew Room~\nBare.\n~\n12 0 0\nS\n";
const std::string kExtra = "E\nsign~\nA sign.\n~\n";
const std::string kCommand = "M 0 1200 1 1201\n";
// The `%s` and `%d` in the messages are plain characters here: the text is inserted and compared
// as it stands, and nothing formats it.
const std::string kShop = "#1201~\n-1\n1.1\n0.9\n-1\n%s A~\n%s B~\n%s C~\n%s D~\n%s E~\n"
                          "%s F %d~\n%s G %d~\n0\n0\n1200\n0\n-1\n0\n28\n0\n0\n";

struct Added {
    std::string text;
    // Counts in `text` as it is after the insertion, so a test can put a new "|" at this offset
    // and add the next record from there.
    std::size_t caret = 0; // just after the record
    RecordPlace place;
};

// Adds `record` to `marked` (its caret a "|") as the window does.
Added add(const std::string& marked, FileKind kind, const std::string& record)
{
    // `marked` must hold a "|": with none, find gives npos and the erase below throws. The mark is
    // taken out before the record is placed, so the same offset is the caret in the text that
    // placeRecord reads.
    const std::size_t caret = marked.find('|');
    std::string text = marked;
    text.erase(caret, 1);
    // What is being added is worked out from the file's kind and the record's own text, so a case
    // needs to give only those two.
    const RecordPlace place =
        placeRecord(text, kind, insertedRecordOf(kind, record), caret, Server::V30);
    // When the text before the place has no line end, one goes in ahead of the record. For a file
    // ending in "S" with the caret after it, "S" and "#2" would otherwise share a line.
    const std::string inserted = (place.lineEndFirst ? "\n" : "") + record;
    text.insert(place.offset, inserted);
    // The new caret counts `inserted`, not `record`, since a line end put in front also moves the
    // record's end by one.
    return {text, place.offset + inserted.size(), place};
}

struct Case {
    // Also becomes the test's name once its spaces and signs are turned into "_", so two rows must
    // still differ after that change.
    const char* name;
    FileKind kind;
    std::string marked;
    std::string record;
    std::string expected;
    // True when the record went in at the caret itself. It stays true where a line end had to be
    // put in first, and where no room or object was found and the caret was the fallback.
    bool atCaret;
    std::string description;
};

const Case kCases[] = {
    {"a room with the caret after a room's S", FileKind::World,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS|\n$~\n", kRoom,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS\n#2\nNew Room~\nBare.\n~\n12 0 0\nS\n$~\n", false,
     "Added after room 1, before the end of the file"},
    {"a room with the caret after the end line", FileKind::World,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS\n$~\n|", kRoom,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS\n#2\nNew Room~\nBare.\n~\n12 0 0\nS\n$~\n", false,
     "Added after room 1, before the end of the file"},
    {"a room with the caret inside a description", FileKind::World,
     "#1\nA Room~\nBa|re.\n~\n12 0 0\nS\n#3\nThird~\nBare.\n~\n12 0 0\nS\n$~\n", kRoom,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS\n#2\nNew Room~\nBare.\n~\n12 0 0\nS\n#3\nThird~\n"
     "Bare.\n~\n12 0 0\nS\n$~\n",
     false, "Added after room 1, before room 3"},
    {"a room with the caret between two rooms", FileKind::World,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS\n|#3\nThird~\nBare.\n~\n12 0 0\nS\n$~\n", kRoom,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS\n#2\nNew Room~\nBare.\n~\n12 0 0\nS\n#3\nThird~\n"
     "Bare.\n~\n12 0 0\nS\n$~\n",
     true, "Added after room 1, before room 3"},
    {"a room with the caret past a record that ends the file", FileKind::World,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS\n#99999\nLast~\n~\n12 0 0\nS\n|$~\n", kRoom,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS\n#2\nNew Room~\nBare.\n~\n12 0 0\nS\n#99999\nLast~\n"
     "~\n12 0 0\nS\n$~\n",
     false, "Added after room 1, before the end of the file"},
    {"a room in an empty file", FileKind::World, "|", kRoom, kRoom, true,
     "Added at the end of the file"},
    {"a room after a last line with no line end", FileKind::World,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS|", kRoom,
     "#1\nA Room~\nBare.\n~\n12 0 0\nS\n#2\nNew Room~\nBare.\n~\n12 0 0\nS\n", true,
     "Added after room 1, at the end of the file"},
    {"a shop in a new shop file, the caret on its header", FileKind::Shop,
     "CircleMUD v3.0 |Shop File~\n", kShop, "CircleMUD v3.0 Shop File~\n" + kShop, false,
     "Added at the end of the file"},
    {"an extra description with the caret after its room's S", FileKind::World,
     "#1\nA Room~\nBare.\n~\n12 0 0\nD0\n~\n~\n0 -1 3\nS\n|#3\nThird~\nBare.\n~\n12 0 0\nS\n$~\n",
     kExtra,
     "#1\nA Room~\nBare.\n~\n12 0 0\nD0\n~\n~\n0 -1 3\nE\nsign~\nA sign.\n~\nS\n#3\nThird~\n"
     "Bare.\n~\n12 0 0\nS\n$~\n",
     false, "Added to room 1, before its \"S\" line"},
    {"an extra description with the caret on its room's name", FileKind::World,
     "#1\nA R|oom~\nBare.\n~\n12 0 0\nD0\n~\n~\n0 -1 3\nS\n$~\n", kExtra,
     "#1\nA Room~\nBare.\n~\n12 0 0\nE\nsign~\nA sign.\n~\nD0\n~\n~\n0 -1 3\nS\n$~\n", false,
     "Added to room 1"},
    {"an extra description between a room's blocks", FileKind::World,
     "#1\nA Room~\nBare.\n~\n12 0 0\n|D0\n~\n~\n0 -1 3\nS\n$~\n", kExtra,
     "#1\nA Room~\nBare.\n~\n12 0 0\nE\nsign~\nA sign.\n~\nD0\n~\n~\n0 -1 3\nS\n$~\n", true,
     "Added to room 1"},
    {"an extra description with the caret after the end line", FileKind::Object,
     "#10\nsword~\na sword~\nA sword lies here.~\n~\n5 0 8193\n0 1 6 3\n10 100 10\nA\n18 "
     "1\n$~\n|",
     kExtra,
     "#10\nsword~\na sword~\nA sword lies here.~\n~\n5 0 8193\n0 1 6 3\n10 100 10\nA\n18 "
     "1\nE\nsign~\nA sign.\n~\n$~\n",
     false, "Added to object 10, at its end"},
    {"an extra description in an object, the caret on its values", FileKind::Object,
     "#10\nsword~\na sword~\nA sword lies here.~\n~\n5 0 8193\n0 1 |6 3\n10 100 10\n#11\nshield~"
     "\na shield~\nA shield.~\n~\n9 0 513\n2 0 0 0\n10 50 5\n$~\n",
     kExtra,
     "#10\nsword~\na sword~\nA sword lies here.~\n~\n5 0 8193\n0 1 6 3\n10 100 10\nE\nsign~\n"
     "A sign.\n~\n#11\nshield~\na shield~\nA shield.~\n~\n9 0 513\n2 0 0 0\n10 50 5\n$~\n",
     false, "Added to object 10, at its end"},
    {"an extra description in a file with no room", FileKind::World, "|", kExtra, kExtra, true,
     "No room or object here to hold the extra description: it went in at the caret"},
    {"a zone command with the caret after S", FileKind::Zone,
     "#12\nThe Keep~\n1299 30 2\nO 0 1210 1 1201\nS\n|$\n", kCommand,
     "#12\nThe Keep~\n1299 30 2\nO 0 1210 1 1201\nM 0 1200 1 1201\nS\n$\n", false,
     "Added after the command on line 4, before the \"S\" that ends the commands"},
    {"a zone command with the caret on the zone's name", FileKind::Zone,
     "#12\nThe |Keep~\n1299 30 2\nO 0 1210 1 1201\nS\n$\n", kCommand,
     "#12\nThe Keep~\n1299 30 2\nM 0 1200 1 1201\nO 0 1210 1 1201\nS\n$\n", false,
     "Added after the zone's header, before the command on line 4"},
    {"a zone command in a new zone, the caret after its header", FileKind::Zone,
     "#12\nThe Keep~\n1299 30 2\n|", kCommand, "#12\nThe Keep~\n1299 30 2\nM 0 1200 1 1201\n", true,
     "Added after the zone's header"},
};

class RecordPlaceTest : public testing::TestWithParam<Case> {};

TEST_P(RecordPlaceTest, GoesWhereTheServerReadsIt)
{
    const Case& c = GetParam();
    // The text, the flag and the description are checked separately without stopping, so one run
    // shows whether the place or only its wording is wrong.
    const Added added = add(c.marked, c.kind, c.record);
    EXPECT_EQ(added.text, c.expected);
    EXPECT_EQ(added.place.atCaret, c.atCaret);
    EXPECT_EQ(added.place.description, c.description);
}

INSTANTIATE_TEST_SUITE_P(Places, RecordPlaceTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                             std::string name;
                             // Test names may hold only letters, digits and "_", so "a room in an
                             // empty file" becomes "a_room_in_an_empty_file". The cast to unsigned
                             // char is needed because isalnum is undefined for negative values.
                             for (const char ch : std::string(param.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// With the caret left after each record, records added one after another
// come out in the order they were added.
TEST(RecordPlace, RecordsAddedOneAfterAnotherKeepTheirOrder)
{
    const std::string room3 = "#3\nThird~\nBare.\n~\n12 0 0\nS\n";
    const std::string start = "#1\nA Room~\nBare.\n~\n12 0 0\nS\n$~\n|";
    // The caret starts past "$~", so room 2 goes before that line and the caret is left just after
    // room 2's "S".
    Added first = add(start, FileKind::World, kRoom);
    std::string marked = first.text;
    marked.insert(first.caret, "|");
    // From there the extra description goes back into room 2, before its "S", which leaves the
    // caret inside the room.
    Added extra = add(marked, FileKind::World, kExtra);
    marked = extra.text;
    marked.insert(extra.caret, "|");
    // The caret now stands before room 2's "S", so room 3 must pass that line rather than split
    // the room.
    const Added second = add(marked, FileKind::World, room3);
    EXPECT_EQ(second.text, "#1\nA Room~\nBare.\n~\n12 0 0\nS\n"
                           "#2\nNew Room~\nBare.\n~\n12 0 0\nE\nsign~\nA sign.\n~\nS\n"
                           "#3\nThird~\nBare.\n~\n12 0 0\nS\n$~\n");
}

TEST(RecordPlace, ZoneCommandsAddedOneAfterAnotherKeepTheirOrder)
{
    // The first command moves from the end of the file to before "S". The caret is then after that
    // command, so the second goes in at the caret and follows it.
    Added first = add("#12\nThe Keep~\n1299 30 2\nS\n$\n|", FileKind::Zone, kCommand);
    std::string marked = first.text;
    marked.insert(first.caret, "|");
    const Added second = add(marked, FileKind::Zone, "G 1 1210 1\n");
    EXPECT_EQ(second.text, "#12\nThe Keep~\n1299 30 2\nM 0 1200 1 1201\nG 1 1210 1\nS\n$\n");
}

// A copy of a record goes where its number belongs: before the first record
// of its kind numbered above it, else after the last.
TEST(RecordPlace, ANumberedRecordGoesWhereItsNumberBelongs)
{
    const std::string rooms = "#3001\nA~\nA.\n~\n30 0 0\nS\n#3002\nB~\nB.\n~\n30 0 0\nS\n"
                              "#3033\nC~\nC.\n~\n30 0 0\nS\n$~\n";
    LiveRecords live;
    live.reset(rooms, FileKind::World, Server::V30);
    const std::size_t second = rooms.find("#3002");
    const std::size_t third = rooms.find("#3033");
    // `caret` is the offset expected for a new room numbered `vnum`.
    struct Numbered {
        int vnum;
        std::size_t caret;
    };
    // A number already in use goes after the record that has it: 3002 gives the start of 3033,
    // just as 3010 does. 3000 is below them all and gives 0; 3034 is above them all and gives the
    // end of the text.
    for (const Numbered& c : {Numbered{3000, 0}, Numbered{3010, third}, Numbered{3002, third},
                              Numbered{3001, second}, Numbered{3034, rooms.size()}})
        EXPECT_EQ(numberedPlace(live, RecordType::Room, c.vnum), c.caret) << c.vnum;
    // With no record of the kind to compare against, the answer is again the end of the text.
    EXPECT_EQ(numberedPlace(live, RecordType::Mobile, 1), rooms.size());

    // Past the last: placeRecord puts it before the end line.
    const std::string copy = "#3034\nD~\nD.\n~\n30 0 0\nS\n";
    // numberedPlace answers with an offset past "$~", where the server would not read a room. Its
    // result is therefore passed to placeRecord as a caret, not used as the final place.
    const RecordPlace end = placeRecord(rooms, FileKind::World, InsertedRecord::Room,
                                        numberedPlace(live, RecordType::Room, 3034), Server::V30);
    EXPECT_EQ(end.offset, rooms.find("$~"));
    // Between two rooms the offset can be used as it is: 3003 gives the start of 3033, and
    // placeRecord keeps it.
    const RecordPlace middle =
        placeRecord(rooms, FileKind::World, InsertedRecord::Room,
                    numberedPlace(live, RecordType::Room, 3003), Server::V30);
    EXPECT_EQ(middle.offset, third);
    EXPECT_TRUE(middle.atCaret);
}

// Where a room dialog's way-back exits go: after the room's last exit (or
// its flags line), before its extra descriptions and "S"; never into a room
// the new record replaces, nor into one it is put inside of.
TEST(RecordPlace, ExitsGoAfterTheirRoomsExits)
{
    // Room 10 has an exit and an extra description; rooms 11 and 12 have neither, so their exits
    // go straight after the flags line.
    const std::string text = "#10\nTen~\nBare.\n~\n0 0 0\nD0\n~\n~\n0 -1 11\nE\nsign~\nA "
                             "sign.\n~\nS\n#11\nEleven~\nBare.\n~\n0 0 0\nS\n"
                             "#12\nTwelve~\nBare.\n~\n0 0 0\nS\n$~\n";
    LiveRecords live;
    live.reset(text, FileKind::World, Server::V30);
    // Reads the half-open range from `begin` to `end`. It refers to `text`, which must outlive the
    // calls.
    const auto textOf = [&text](std::size_t begin, std::size_t end) {
        return text.substr(begin, end - begin);
    };
    // These offsets are where a new exit would start: room 10's "E" line, and the "S" lines of
    // rooms 11 and 12.
    const std::size_t ten = text.find("E\nsign");
    const std::size_t eleven = text.find("S\n#12");
    const std::size_t twelve = text.find("#12");
    const std::size_t twelveS = text.find("S\n$~");
    struct ExitCase {
        const char* name;
        // An empty span is an insertion at that offset; a longer one is the text the new record
        // replaces.
        Span replaced;
        // One answer for each room asked for, in the same order, with nullopt where no exit may be
        // added. Room 99 is not in the file, so its answer is nullopt throughout.
        std::vector<std::optional<std::size_t>> expected; // rooms 10, 11, 12, 99
    };
    // An empty span at the start of room 12 lies between rooms and blocks neither. The same kind
    // of span at room 11's "S" lies inside that room, so only room 11 loses its place.
    const ExitCase cases[] = {
        {"an insertion between rooms", {twelve, twelve}, {ten, eleven, twelveS, std::nullopt}},
        {"room 12 replaced", {twelve, text.find("$~")}, {ten, eleven, std::nullopt, std::nullopt}},
        {"an insertion inside room 11",
         {eleven, eleven},
         {ten, std::nullopt, twelveS, std::nullopt}},
    };
    const std::vector<int> rooms{10, 11, 12, 99};
    for (const ExitCase& c : cases)
        EXPECT_EQ(placeExits(live, rooms, c.replaced, Server::V30, textOf), c.expected) << c.name;
}

TEST(RecordPlace, WhatARecordIs)
{
    // The first line decides, whether it ends in CR LF or LF alone. An "E" by itself opens an
    // extra description.
    EXPECT_EQ(insertedRecordOf(FileKind::World, "E\r\nsign~\r\n"),
              InsertedRecord::ExtraDescription);
    EXPECT_EQ(insertedRecordOf(FileKind::Object, "E\nsign~\n"), InsertedRecord::ExtraDescription);
    EXPECT_EQ(insertedRecordOf(FileKind::Object, "#10\r\n"), InsertedRecord::Object);
    // In a zone file an "E" followed by numbers is a command. For lines that open with "#", the
    // file's kind tells an object from a mobile or a shop.
    EXPECT_EQ(insertedRecordOf(FileKind::Zone, "E 1 1210 1 16\r\n"), InsertedRecord::ZoneCommand);
    EXPECT_EQ(insertedRecordOf(FileKind::Mobile, "#1200\r\n"), InsertedRecord::Mobile);
    EXPECT_EQ(insertedRecordOf(FileKind::Shop, "#1200~\r\n"), InsertedRecord::Shop);
}

} // namespace
