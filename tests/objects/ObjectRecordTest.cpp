/*
 * Checks, byte for byte, the text objectRecord makes from an object's fields. Tests start from
 * resetFields, change a few fields and compare the whole record, so an unexpected change in any
 * line fails. The lantern is compared with a stored record, the table's cases with text written
 * beside them.
 */
#include "objects/ObjectRecord.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessary {
namespace {

// The fields as a freshly reset object dialog holds them.
ObjectFields resetFields()
{
    // typeNumber is not set here and keeps its default, which is why cases that leave it alone
    // expect a line starting with 1.
    ObjectFields f;
    f.values = {"0", "0", "0", "0"};
    f.weight = f.cost = f.rentDay = "0";
    for (ObjectAffect& a : f.affects)
        a = {"0", "0"};
    return f;
}

TEST(ObjectRecord, BrassLantern)
{
    ObjectFields f = resetFields();
    f.virtualNumber = "3001";
    f.aliasList = "lantern brass";
    f.shortDesc = "a brass lantern";
    f.longDesc = "A brass lantern lies here.";
    f.typeNumber = 1;
    f.wearFlags = {0};
    f.values[2] = "24";
    f.weight = "10";
    f.cost = "50";
    f.rentDay = "5";
    f.affects[0] = {"2", "1"};
    EXPECT_EQ(objectRecord(f), test::testData("records/object-lantern.txt"));
}

struct Case {
    const char* name;
    std::function<void(ObjectFields&)> change;
    const char* expected;
};

class ObjectRecordCases : public testing::TestWithParam<Case> {};

TEST_P(ObjectRecordCases, Record)
{
    ObjectFields f = resetFields();
    GetParam().change(f);
    EXPECT_EQ(objectRecord(f), GetParam().expected);
}

// An expected record has the number, four texts ending in "~", then type with extra and wear
// flags, four values, and weight, cost and rent. Affect blocks follow.
const Case kCases[] = {
    {"EmptyTrashHasNoFlagsAndATildeAloneForItsLongDescription",
     [](ObjectFields& f) { f.typeNumber = 13; },
     "#\r\n~\r\n~\r\n~\r\n~\r\n13 0 0\r\n0 0 0 0\r\n0 0 0\r\n"},
    {"LongDescriptionOfTwoLinesHasItsTildeAfterTheLast",
     [](ObjectFields& f) { f.longDesc = "Two\r\nlines.\r\n"; },
     "#\r\n~\r\n~\r\nTwo\r\nlines.~\r\n~\r\n1 0 0\r\n0 0 0 0\r\n0 0 0\r\n"},
    {"FlagsInLetterFormAndTextsAsTyped",
     [](ObjectFields& f) {
         f.virtualNumber = "12abc";
         f.aliasList = " sword~ ";
         f.actionDesc = "You swing it.";
         f.typeNumber = 5;
         // Flag numbers become letters in ascending order, whatever order they are held in: 16, 0,
         // 3, 2 gives "acdq", and 13, 0 gives "an".
         f.extraFlags = {16, 0, 3, 2};
         f.wearFlags = {13, 0};
         f.values = {"0", "3", "8", "-1"};
     },
     "#12abc\r\n sword~ ~\r\n~\r\n~\r\nYou swing it.~\r\n5 acdq an\r\n0 3 8 -1\r\n0 0 0\r\n"},
    {"AffectsInRowOrderWithWhereZeroSkipped",
     [](ObjectFields& f) {
         // The location decides whether a row is written: "0", "" and "abc" are skipped whatever
         // their value, while location 7 is written even with value 0.
         f.affects[0] = {"0", "5"};
         f.affects[1] = {"18", "2"};
         f.affects[3] = {"", "4"};
         f.affects[4] = {"7", "0"};
         f.affects[5] = {"abc", "3"};
     },
     "#\r\n~\r\n~\r\n~\r\n~\r\n1 0 0\r\n0 0 0 0\r\n0 0 0\r\nA\r\n18 2\r\nA\r\n7 0\r\n"},
    {"SixActiveAffectsGiveSixBlocks",
     [](ObjectFields& f) {
         for (std::size_t i = 0; i < f.affects.size(); ++i)
             f.affects[i] = {std::to_string(i + 1), std::to_string(10 * (i + 1))};
     },
     "#\r\n~\r\n~\r\n~\r\n~\r\n1 0 0\r\n0 0 0 0\r\n0 0 0\r\n"
     "A\r\n1 10\r\nA\r\n2 20\r\nA\r\n3 30\r\nA\r\n4 40\r\nA\r\n5 50\r\nA\r\n6 60\r\n"},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectRecordCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

} // namespace
} // namespace tessary
