// An object read back into the fields the object dialog holds: the builder
// of those fields gives the record's bytes again, and what the dialog does
// not show (extra descriptions, an affect of location 0, flags it has no box
// for) goes back as it stood.

#include "objects/ObjectRecord.h"
#include "support/TestData.h"
#include "world/ParsedFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tessary;

// A text of the record the dialog writes otherwise: how it stands, and how
// the dialog writes it.
struct OtherForm {
    int vnum;
    std::string_view from;
    std::string_view to;
};

void expectObjectsRoundTrip(const std::string& bytes, const std::vector<OtherForm>& otherForms = {})
{
    const world::ParsedFile file = world::parseFile(bytes, FileKind::Object, world::Server::V30);
    ASSERT_FALSE(file.records().empty());
    for (const world::ParsedRecord& record : file.records()) {
        std::string expected = bytes.substr(record.span.begin, record.span.end - record.span.begin);
        for (const OtherForm& other : otherForms)
            if (other.vnum == record.vnum) {
                const std::size_t at = expected.find(other.from);
                ASSERT_NE(at, std::string::npos);
                expected.replace(at, other.from.size(), other.to);
            }
        EXPECT_EQ(objectRecord(objectFieldsOf(record, bytes)), expected)
            << "object #" << record.vnum;
    }
}

TEST(ObjectFieldsOf, TheGoldenObjectGivesItsBytesBack)
{
    expectObjectsRoundTrip(test::testData("records/object-lantern.txt") + "$\r\n");
}

TEST(ObjectFieldsOf, EveryObjectOfTheTestWorldGivesItsBytesBack)
{
    // Their long descriptions end on a line of their own; the dialog puts the
    // "~" right after the last line.
    expectObjectsRoundTrip(test::withCrLf(test::testData("world/lib/world/obj/30.obj")),
                           {{3020, "the well.\r\n~\r\n", "the well.~\r\n"},
                            {3021, "left here.\r\n~\r\n", "left here.~\r\n"},
                            {3022, "the dust.\r\n~\r\n", "the dust.~\r\n"}});
}

TEST(ObjectFieldsOf, ReadsTheFieldsAsTheyWereTyped)
{
    const std::string bytes = test::testData("records/object-lantern.txt") + "$\r\n";
    const world::ParsedFile file = world::parseFile(bytes, FileKind::Object, world::Server::V30);
    const ObjectFields f = objectFieldsOf(file.records().at(0), bytes);
    EXPECT_EQ(f.virtualNumber, "3001");
    EXPECT_EQ(f.aliasList, "lantern brass");
    EXPECT_EQ(f.longDesc, "A brass lantern lies here.");
    EXPECT_EQ(f.typeNumber, 1);
    EXPECT_TRUE(f.extraFlags.empty());
    EXPECT_EQ(f.wearFlags, std::vector<int>{0});
    EXPECT_EQ(f.values, (std::array<std::string, 4>{"0", "0", "24", "0"}));
    EXPECT_EQ(f.rentDay, "5");
    EXPECT_EQ(f.affects[0].where, "2");
    EXPECT_EQ(f.affects[0].value, "1");
    EXPECT_EQ(f.affects[1].where, "0");
    EXPECT_TRUE(f.keptBlocks.empty());
}

TEST(ObjectFieldsOf, WhatTheDialogDoesNotShowGoesBackAsItStood)
{
    // Four affects with two extra descriptions between them, one affect of
    // location 0 and a wear flag (p) without a box.
    const std::string head = "#500\r\nsword~\r\n";
    const std::string rest = "~\r\nA sword lies here.~\r\n~\r\n5 0 ap\r\n0 1 6 3\r\n8 100 10\r\n";
    const std::string blocks = "A\r\n1 1\r\nE\r\nsword~\r\nSharp.\r\n~\r\nA\r\n2 1\r\nA\r\n0 4\r\n"
                               "A\r\n3 1\r\nE\r\nhilt~\r\nWorn.\r\n~\r\nA\r\n18 2\r\n";
    const std::string object = head + "a sword" + rest + blocks;
    const std::string bytes = object + "$\r\n";
    const world::ParsedFile file = world::parseFile(bytes, FileKind::Object, world::Server::V30);
    ASSERT_EQ(file.records().size(), 1u);
    ObjectFields f = objectFieldsOf(file.records()[0], bytes);
    EXPECT_EQ(f.affects[3].where, "18");
    EXPECT_EQ(f.keptWearFlags, std::vector<int>{15});
    f.shortDesc = "a long sword";
    // The affects first, then what the dialog does not show, in its order.
    EXPECT_EQ(objectRecord(f),
              head + "a long sword" + rest +
                  "A\r\n1 1\r\nA\r\n2 1\r\nA\r\n3 1\r\nA\r\n18 2\r\n"
                  "E\r\nsword~\r\nSharp.\r\n~\r\nA\r\n0 4\r\nE\r\nhilt~\r\nWorn.\r\n~\r\n");
}

} // namespace
