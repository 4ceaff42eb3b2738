/*
 * Checks the shop record builder and the rules around it without a window: the text made from a
 * set of fields, the bounds on numbers, the place of a new list entry, the accepted type names and
 * the temper legend. The builder writes what it is given, so sorting and normalising have to
 * happen before it is called, and they are tested here as separate functions.
 */
#include "shops/ShopRecord.h"
#include "common/NumberRules.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tessary {
namespace {

TEST(ShopRecord, Shop3001WithItsKeeper)
{
    // The lists are given already sorted and the type already in the server's form, as the builder
    // expects them.
    ShopFields f;
    f.shopNumber = "3001";
    f.products = {"3010", "3011"};
    f.sellProfit = "1.1";
    f.buyProfit = "0.9";
    f.buyTypes = {"WEAPON"};
    f.messages = {"a", "b", "c", "d", "e", "f", "g"};
    f.temper = "0";
    f.shopFlags = "0";
    f.keeper = "3000";
    f.withWho = "0";
    f.rooms = {"3033"};
    f.hours = {"0", "28", "0", "0"};
    EXPECT_EQ(shopRecord(f), test::testData("records/shop-3001.txt"));
}

TEST(ShopRecord, UntouchedFieldsKeepEveryLine)
{
    // The keeper's line stands between the shop flags and the with-who flags
    // even when all three are empty, so no value moves up a line.
    EXPECT_EQ(shopRecord(ShopFields{}), "#~\r\n-1\r\n\r\n\r\n-1\r\n"
                                        "~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n"
                                        "\r\n\r\n\r\n\r\n-1\r\n\r\n\r\n\r\n\r\n");
}

// Nothing is corrected on the way out: "12x" stays a shop number, the lists keep the order given,
// and the percent signs in the messages are copied as plain text. Each empty message still takes
// up a line with its "~".
TEST(ShopRecord, ListsInTheirOrderAndTextsAsTyped)
{
    ShopFields f;
    f.shopNumber = "12x";
    f.products = {"100", "20"};
    f.buyTypes = {"LIQ CONTAINER", "WEAPON"};
    f.messages = {"%s, no such thing.", "", "", "", "", "", "%s, %d coins."};
    f.rooms = {"3001", "301", "42"};
    EXPECT_EQ(shopRecord(f), "#12x~\r\n100\r\n20\r\n-1\r\n\r\n\r\nLIQ CONTAINER\r\nWEAPON\r\n-1\r\n"
                             "%s, no such thing.~\r\n~\r\n~\r\n~\r\n~\r\n~\r\n%s, %d coins.~\r\n"
                             "\r\n\r\n\r\n\r\n3001\r\n301\r\n42\r\n-1\r\n\r\n\r\n\r\n\r\n");
}

struct FieldCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Bounds bounds;
    const char* text;
    const char* expected;
};

// GoogleTest finds this through the namespace of FieldCase, so it has to stay beside the type. It
// makes failures show the case's name instead of the struct's raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShopField : public testing::TestWithParam<FieldCase> {};

TEST_P(ShopField, Normalised)
{
    EXPECT_EQ(normaliseNumber(GetParam().text, GetParam().bounds), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopField,
    testing::Values(FieldCase{"VnumEmpty", shopVnumBounds(), "", "0"},
                    FieldCase{"VnumLeadingZero", shopVnumBounds(), "042", "42"},
                    FieldCase{"VnumNegative", shopVnumBounds(), "-5", "0"},
                    FieldCase{"ProfitZero", profitBounds(), "0", "0.01"},
                    FieldCase{"ProfitBelowHundredth", profitBounds(), "0.001", "0.01"},
                    FieldCase{"ProfitHundredth", profitBounds(), ".01", "0.01"},
                    FieldCase{"ProfitFraction", profitBounds(), "1.5", "1.5"},
                    FieldCase{"TemperBelow", temperBounds(), "-3", "-1"},
                    FieldCase{"TemperMinusOne", temperBounds(), "-1", "-1"},
                    FieldCase{"TemperAboveKept", temperBounds(), "7", "7"},
                    FieldCase{"FlagsNegative", shopFlagsBounds(), "-2", "0"},
                    FieldCase{"FlagsKept", shopFlagsBounds(), "127", "127"},
                    FieldCase{"HourNegative", shopHourBounds(), "-5", "0"},
                    FieldCase{"HourTwentyFour", shopHourBounds(), "24", "24"},
                    FieldCase{"HourTwentyFive", shopHourBounds(), "25", "24"},
                    FieldCase{"HourTwentySeven", shopHourBounds(), "27", "24"},
                    FieldCase{"HourTwentyEightPasses", shopHourBounds(), "28", "28"},
                    FieldCase{"HourTwentyNine", shopHourBounds(), "29", "24"},
                    FieldCase{"HourThirty", shopHourBounds(), "30", "24"},
                    FieldCase{"HourFraction", shopHourBounds(), "28.5", "24"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ShopLists, SortedWithoutRegardToCaseAndNoDuplicates)
{
    // listPlace expects a sorted list and gives the index at which to insert, or nothing if the
    // text is already there. It compares text as it stands: "042" goes first although 42 would go
    // last, "25" falls between "20" and "3001", and "301" gets index 3, the end of the list.
    const std::vector<std::string> rooms = {"100", "20", "3001"};
    EXPECT_EQ(listPlace(rooms, "042"), std::optional<std::size_t>(0));
    EXPECT_EQ(listPlace(rooms, "25"), std::optional<std::size_t>(2));
    EXPECT_EQ(listPlace(rooms, "301"), std::optional<std::size_t>(3));
    EXPECT_EQ(listPlace(rooms, "20"), std::nullopt);
    EXPECT_EQ(listPlace({}, "0"), std::optional<std::size_t>(0));

    const std::vector<std::string> types = {"ARMOR", "WEAPON"};
    EXPECT_EQ(listPlace(types, "weapon"), std::nullopt);
    // Without regard to case, "light" falls between the two. Compared by character code, its small
    // "l" would sort after "W" and give 2.
    EXPECT_EQ(listPlace(types, "light"), std::optional<std::size_t>(1));
}

TEST(ShopLists, BuyTypeNamesAreTheServers)
{
    // The whole name must match, though in any case. DRINKCON is accepted as a second spelling,
    // but the window's caption "Drink Con." is not, nor is a name with a leading space, an extra
    // letter or only its first word.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"LIGHT", "LIGHT"},
        {"light", "LIGHT"},
        {"Fountain", "FOUNTAIN"},
        {"LIQ CONTAINER", "LIQ CONTAINER"},
        {"liq container", "LIQ CONTAINER"},
        {"DRINKCON", "LIQ CONTAINER"},
        {"drinkcon", "LIQ CONTAINER"},
        {"Drink Con.", std::nullopt},
        {" LIGHT", std::nullopt},
        {"LIGHTS", std::nullopt},
        {"LIQ", std::nullopt},
        {"17", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(buyTypeName(typed), expected) << '"' << typed << '"';
    int names = 0;
    // Each name must come back unchanged, and every hit adds 1, so a total below 19 means that at
    // least one name was refused or altered.
    for (const char* name : {"LIGHT", "SCROLL", "WAND", "STAFF", "WEAPON", "TREASURE", "ARMOR",
                             "POTION", "OTHER", "TRASH", "CONTAINER", "NOTE", "LIQ CONTAINER",
                             "KEY", "FOOD", "MONEY", "PEN", "BOAT", "FOUNTAIN"})
        names += buyTypeName(name) == std::optional<std::string>(name);
    EXPECT_EQ(names, 19);
}

TEST(ShopTemper, LegendLines)
{
    // The space before 0 and 1 lines them up with -1. The temper prompt shows these same lines
    // joined by line breaks.
    EXPECT_EQ(temperLegend(), (std::vector<std::string>{"-1 - Just Message", " 0 - Pukes On Player",
                                                        " 1 - Smokes Joint"}));
}

} // namespace
} // namespace tessary
