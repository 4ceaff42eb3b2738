/*
 * Runs the number normalising functions and the Decimal arithmetic on written numbers and compares
 * the text or order that comes out. The two parameterised suites feed table rows to one test body
 * each, and the row's name becomes the test's name. Bounds are applied after the text has been
 * read, so a row can show the reading alone or both steps. The Decimal tests go beyond 64-bit
 * integers on purpose, so the digits must stay exact.
 */
#include "common/NumberRules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tessary {
namespace {

struct NumberCase {
    const char* name;
    const char* text;
    // Empty bounds leave the number as it was read, so "-1" stays "-1".
    Bounds bounds;
    const char* expected;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside the struct; without it
// a failing row is printed as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumberRule : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberRule, WritesThePlainDecimalThenTheBounds)
{
    EXPECT_EQ(normaliseNumber(GetParam().text, GetParam().bounds), GetParam().expected);
}

const Bounds kNotNegative = {Bound::below("0")};
// Over 24 becomes 24, save 28, which is kept: "30" gives "24" and "28" gives "28".
const Bounds kHours = {Bound::below("0"), Bound::above("24").except_("28")};
const Bounds kOneToThirty = {Bound::below("1"), Bound::above("30")};

// Text with no leading number reads as 0 and then meets the bounds, so "abc" within 1 to 30 gives
// "1". A second argument to a bound is what replaces the value, in place of the limit: "7" above 2
// with replacement 0 gives "0". Row names must be unique, and hold no blanks, for GoogleTest to
// accept them.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberRule,
    testing::Values(
        NumberCase{"Empty", "", {}, "0"}, NumberCase{"Letters", "abc", {}, "0"},
        NumberCase{"LeadingBlanksAndTabs", " \t 42", {}, "42"},
        NumberCase{"TrailingLetters", "12abc", {}, "12"},
        NumberCase{"LeadingZeros", "007", {}, "7"}, NumberCase{"PlusSign", "+5", {}, "5"},
        NumberCase{"MinusZero", "-0", {}, "0"}, NumberCase{"MinusZeroFraction", "-0.00", {}, "0"},
        NumberCase{"Fraction", "2.5", {}, "2.5"},
        NumberCase{"TrailingFractionZero", "2.50", {}, "2.5"},
        NumberCase{"BareFraction", ".5", {}, "0.5"},
        NumberCase{"NegativeBareFraction", "-.5x", {}, "-0.5"},
        NumberCase{"DotAfterDigits", "5.", {}, "5"}, NumberCase{"LoneDot", ".", {}, "0"},
        NumberCase{"LoneSign", "-", {}, "0"}, NumberCase{"BlankAfterSign", "- 5", {}, "0"},
        NumberCase{
            "ManyDigits", "123456789012345678901234567890", {}, "123456789012345678901234567890"},
        NumberCase{"ManyFractionDigits", "0.000000000000000000001", {}, "0.000000000000000000001"},
        NumberCase{"NegativeKept", "-1", {}, "-1"},
        NumberCase{"BelowLowerBound", "-5", kNotNegative, "0"},
        NumberCase{"LowerBoundFraction", "0", {Bound::below("0.01")}, "0.01"},
        NumberCase{"AboveLowerFraction", "1.5", {Bound::below("0.01")}, "1.5"},
        NumberCase{"HourCut", "30", kHours, "24"}, NumberCase{"HourExcept", "28", kHours, "28"},
        NumberCase{"HourNegative", "-5", kHours, "0"},
        NumberCase{"LowerThenUpper", "abc", kOneToThirty, "1"},
        NumberCase{"UpperBound", "45", kOneToThirty, "30"},
        NumberCase{
            "OutsideRangeGivesZero", "7", {Bound::below("0", "0"), Bound::above("2", "0")}, "0"},
        NumberCase{"ReplacementOtherThanLimit", "-3", {Bound::below("0", "3")}, "3"}),
    [](const auto& row) { return std::string(row.param.name); });

struct WholeCase {
    const char* name;
    const char* text;
    const char* expected;
};

void PrintTo(const WholeCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeNumberRule : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumberRule, KeepsOnlyExactWholeNumbers)
{
    // The "-1" is the result for text that is not kept exactly as it stands: "0305", "+12" and "
    // 12" all give it, though they hold a number. So does "32768", one past the highest value
    // kept.
    EXPECT_EQ(normaliseWholeNumber(GetParam().text, "-1"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberRule,
    testing::Values(WholeCase{"Plain", "305", "305"}, WholeCase{"MinusOne", "-1", "-1"},
                    WholeCase{"Zero", "0", "0"}, WholeCase{"Empty", "", "-1"},
                    WholeCase{"Letters", "key", "-1"}, WholeCase{"Fraction", "3.5", "-1"},
                    WholeCase{"LeadingZero", "0305", "-1"},
                    WholeCase{"TrailingLetters", "12a", "-1"},
                    WholeCase{"LeadingBlank", " 12", "-1"}, WholeCase{"PlusSign", "+12", "-1"},
                    WholeCase{"MinusZero", "-0", "-1"}, WholeCase{"Lowest", "-32768", "-32768"},
                    WholeCase{"Highest", "32767", "32767"}, WholeCase{"TooHigh", "32768", "-1"},
                    WholeCase{"TooLow", "-32769", "-1"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WholeNumberRule, AppliesBoundsToTheKeptValue)
{
    // Both limits are replaced by 1, so 5 becomes 1, while 0 is within the limits and stays.
    const Bounds zeroOrOne = {Bound::below("0", "1"), Bound::above("1", "1")};
    EXPECT_EQ(normaliseWholeNumber("0", "1", zeroOrOne), "0");
    EXPECT_EQ(normaliseWholeNumber("5", "1", zeroOrOne), "1");
    // No whole number here: the fallback "1" is the result, and it already lies within the bounds.
    EXPECT_EQ(normaliseWholeNumber("x", "1", zeroOrOne), "1");
}

TEST(DecimalArithmetic, TopRoomOfAZone)
{
    EXPECT_EQ(Decimal::leadingNumber("1").timesHundredPlus99().text(), "199");
    EXPECT_EQ(Decimal::leadingNumber("12").timesHundredPlus99().text(), "1299");
    EXPECT_EQ(Decimal::leadingNumber("abc").timesHundredPlus99().text(), "99");
    // The sign belongs to the product only: -1 * 100 + 99 = -1.
    EXPECT_EQ(Decimal::leadingNumber("-1").timesHundredPlus99().text(), "-1");
    EXPECT_EQ(Decimal::leadingNumber("-3").timesHundredPlus99().text(), "-201");
    EXPECT_EQ(Decimal::leadingNumber("1.5").timesHundredPlus99().text(), "249");
    // The fraction is carried through: 12.3 + 99 = 111.3.
    EXPECT_EQ(Decimal::leadingNumber("0.123").timesHundredPlus99().text(), "111.3");
    EXPECT_EQ(Decimal::leadingNumber("-0.005").timesHundredPlus99().text(), "98.5");
    // Twenty digits are already too many for a 64-bit integer.
    EXPECT_EQ(Decimal::leadingNumber("99999999999999999999").timesHundredPlus99().text(),
              "9999999999999999999999");
}

TEST(DecimalArithmetic, ZoneOfAVnumRoundsDown)
{
    EXPECT_EQ(Decimal::of("3001").dividedBy100Floor().text(), "30");
    EXPECT_EQ(Decimal::of("99").dividedBy100Floor().text(), "0");
    EXPECT_EQ(Decimal::of("100").dividedBy100Floor().text(), "1");
    EXPECT_EQ(Decimal::of("3099.9").dividedBy100Floor().text(), "30");
    // Rounds towards minus infinity: -0.01 becomes -1, where cutting off the fraction would give
    // 0.
    EXPECT_EQ(Decimal::of("-1").dividedBy100Floor().text(), "-1");
    EXPECT_EQ(Decimal::of("-200").dividedBy100Floor().text(), "-2");
    EXPECT_EQ(Decimal::of("123456789012345678901").dividedBy100Floor().text(),
              "1234567890123456789");
}

TEST(DecimalArithmetic, ComparesBySignedValue)
{
    EXPECT_LT(Decimal::of("-10"), Decimal::of("-9"));
    EXPECT_LT(Decimal::of("0.01"), Decimal::of("0.1"));
    // Comparing the texts would put "100" before "99".
    EXPECT_LT(Decimal::of("99"), Decimal::of("100"));
    EXPECT_EQ(Decimal::of("2.50"), Decimal::of("2.5"));
    EXPECT_GT(Decimal::of("0.5"), Decimal::of("-0.5"));
}

} // namespace
} // namespace tessary
