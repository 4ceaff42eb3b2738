/*
 * Turns the fields of a zone command into its line of text and checks the line byte for byte, then
 * checks the rules that tidy what is typed into those fields. The builder writes letter, if-flag
 * and arguments with one blank before each value and CR LF at the end. The tidying functions are
 * called on their own here, so the builder's tests show that it writes fields as they are given.
 */
#include "rooms/ZoneCommandRecord.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tessary {
namespace {

TEST(ZoneCommandRecord, LoadAMobileInTheServerLayout)
{
    EXPECT_EQ(zoneCommandRecord({.letter = 'M', .ifFlag = "0", .arguments = {"101", "1", "102"}}),
              test::testData("records/zone-command-m.txt"));
}

TEST(ZoneCommandRecord, EachKindWritesItsLetterAndItsNumbers)
{
    // Give and remove take two arguments: a third one left in the fields is
    // not written.
    const std::map<char, std::string> expected{{'M', "M 1 20 30 40\r\n"}, {'O', "O 1 20 30 40\r\n"},
                                               {'G', "G 1 20 30\r\n"},    {'E', "E 1 20 30 40\r\n"},
                                               {'P', "P 1 20 30 40\r\n"}, {'D', "D 1 20 30 40\r\n"},
                                               {'R', "R 1 20 30\r\n"}};
    // Equal sizes, with the lookup by at() below, which throws for an unknown letter, tie the
    // table of kinds to this list.
    ASSERT_EQ(zoneCommandKinds().size(), expected.size());
    for (const ZoneCommandKind& kind : zoneCommandKinds())
        EXPECT_EQ(zoneCommandRecord(
                      {.letter = kind.letter, .ifFlag = "1", .arguments = {"20", "30", "40"}}),
                  expected.at(kind.letter))
            << kind.caption;
}

TEST(ZoneCommandRecord, EmptyFieldsLeaveTheirBlanks)
{
    // Default fields have the letter M. The blank before the if-flag and before each of three
    // arguments is still written, which makes four.
    EXPECT_EQ(zoneCommandRecord({}), "M    \r\n");
    // Three blanks: before the empty if-flag, before the empty first argument and before 7. The 9
    // is dropped because R takes two arguments.
    EXPECT_EQ(zoneCommandRecord({.letter = 'R', .ifFlag = "", .arguments = {"", "7", "9"}}),
              "R   7\r\n");
}

TEST(ZoneCommandRecord, FieldRules)
{
    struct Case {
        const char* text;
        const char* argument; // an argument field at each change
        const char* ifFlag;   // the if-flag when it is left
    };
    // An argument loses what follows its number ("12x" gives 12), and negative or missing numbers
    // become 0. The if-flag stays 0 just for the text "0"; even "-0" gives 1.
    const Case cases[] = {
        {"12x", "12", "1"}, {"-", "0", "1"},         {"-5", "0", "1"}, {"", "0", "1"},
        {"abc", "0", "1"},  {"0", "0", "0"},         {"1", "1", "1"},  {"2", "2", "1"},
        {"-1", "0", "1"},   {" 7", "7", "1"},        {"01", "1", "1"}, {"2.5", "2.5", "1"},
        {"0x", "0", "1"},   {"65536", "65536", "1"}, {"-0", "0", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normaliseZoneArgument(c.text), c.argument) << '"' << c.text << '"';
        EXPECT_EQ(normaliseIfFlag(c.text), c.ifFlag) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace tessary
