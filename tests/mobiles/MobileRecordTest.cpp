/*
 * Checks, without any window, how a mobile's field texts become a record and how single field
 * texts are normalised. The first tests compare the example rat with stored records, and a table
 * of small changes to empty fields then pins down blanks, line ends and optional lines. A second
 * table runs a text through a rule and compares the result, using the same bounds as the dialogs.
 * Building a record and normalising are separate steps: mobileRecord writes number and dice texts
 * without correcting them.
 */
#include "mobiles/MobileRecord.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace tessary {
namespace {

// These are the texts the dialog holds once it is filled in. The damage is therefore already
// "1d4+0", since mobileRecord would write a plain "1d4" unchanged. The extras are left unset,
// which makes the record type S.
MobileFields rat()
{
    MobileFields f;
    f.virtualNumber = "120";
    f.aliasList = "rat big";
    f.shortDesc = "a big rat";
    f.longDesc = "A big rat is here.";
    f.detailedDesc = "It looks hungry.";
    f.actionBV = "b";
    f.alignment = "-100";
    f.level = "2";
    f.thac0 = "19";
    f.armorClass = "8";
    f.maxHitPoints = "1d8+10";
    f.bareHandDamage = "1d4+0";
    f.gold = "10";
    f.experience = "50";
    f.loadPosition = f.defaultPosition = "8";
    f.sex = "0";
    return f;
}

TEST(MobileRecord, RatOfTypeS)
{
    EXPECT_EQ(mobileRecord(rat()), test::testData("records/mob-rat-s.txt"));
}

TEST(MobileRecord, RatOfTypeE)
{
    MobileFields f = rat();
    // Setting the extras is what turns the record into type E. The values go by position: 4 is the
    // attack and 18 the strength. An empty text and "0" both leave their line out, so only those
    // two lines are written before the closing E.
    f.extras = ExtraValues{"4", "18", "", "0", "", "0", "", ""};
    EXPECT_EQ(mobileRecord(f), test::testData("records/mob-rat-e.txt"));
}

// The name also becomes the GoogleTest parameter name, so it must be unique and made of letters
// and digits only.
struct Case {
    const char* name;
    std::function<void(MobileFields&)> change;
    const char* expected;
};

// GoogleTest finds this function by the namespace of its argument, so it must stay beside Case.
// Without it, a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class MobileRecordCases : public testing::TestWithParam<Case> {};

TEST_P(MobileRecordCases, Record)
{
    // The case starts from empty fields and not from the rat, so the expected text holds only what
    // the case itself sets.
    MobileFields f;
    GetParam().change(f);
    EXPECT_EQ(mobileRecord(f), GetParam().expected);
}

// Empty texts still keep their blanks. In the first case both flag fields fall back to 0 and the
// alignment is empty, giving "0 0  S". The next line holds five empty values and so four blanks,
// and the last line three values and two blanks. Trimming them would move a later value into the
// wrong place: "   3d8 " is the hit points only because three blanks come before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MobileRecordCases,
    testing::Values(
        Case{"EmptyFieldsLeaveEmptyTokensAndFlagsZero", [](MobileFields&) {},
             "#\r\n~\r\n~\r\n\r\n~\r\n\r\n~\r\n0 0  S\r\n    \r\n \r\n  \r\n"},
        Case{"FlagsAndTextsAsTyped",
             [](MobileFields& f) {
                 f.actionBV = "bf";
                 f.affectionBV = "h";
                 f.alignment = "350";
                 f.detailedDesc = "Two\r\nlines.\r\n"; // already ended: no second line end
                 f.maxHitPoints = "3d8";               // not yet left: written as it stands
             },
             "#\r\n~\r\n~\r\n\r\n~\r\nTwo\r\nlines.\r\n~\r\nbf h 350 S\r\n   3d8 \r\n \r\n  \r\n"},
        Case{"TypeEWithNoExtraLineEndsWithE",
             [](MobileFields& f) { f.extras = ExtraValues{"0", "", "abc", "0", "", "", "0", ""}; },
             "#\r\n~\r\n~\r\n\r\n~\r\n\r\n~\r\n0 0  E\r\n    \r\n \r\n  \r\nE\r\n"},
        Case{"EveryExtraLineInItsFixedOrder",
             [](MobileFields& f) {
                 // "0.5" gets its Dex line just as typed, whereas "0", an empty text and "abc" in
                 // the case above get no line.
                 f.extras = ExtraValues{"15", "18", "10", "12", "3", "0.5", "25", "9"};
             },
             "#\r\n~\r\n~\r\n\r\n~\r\n\r\n~\r\n0 0  E\r\n    \r\n \r\n  \r\n"
             "BareHandAttack: 15\r\nStr: 18\r\nStrAdd: 10\r\nInt: 12\r\nWis: 3\r\nDex: 0.5\r\n"
             "Con: 25\r\nCha: 9\r\nE\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

// The bounds of both mobile dialogs' number fields, and the dice fields.
struct RuleCase {
    const char* name;
    // Holds either a rule made from bounds or normaliseDice itself, so one test body serves both.
    std::function<std::string(std::string_view)> rule;
    const char* text;
    const char* expected;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The dice rows show that a bonus is completed only for an exact count, small d and sides: "3d8"
// becomes "3d8+0" and "1d8-2" becomes "1d8+-2". A text that does not fit, even by one trailing
// blank, is returned unchanged.
class MobileFieldRule : public testing::TestWithParam<RuleCase> {};

TEST_P(MobileFieldRule, Normalises)
{
    EXPECT_EQ(GetParam().rule(GetParam().text), GetParam().expected);
}

// Only the pointer to the member is kept, and the bounds are looked up when the rule runs. The
// constants below can therefore be set up before main without calling mobileNumberBounds().
std::function<std::string(std::string_view)> bounded(Bounds MobileNumberBounds::*field)
{
    return [field](std::string_view text) {
        return normaliseNumber(text, mobileNumberBounds().*field);
    };
}

// Inside the loop, extra means the table entry and hides this function. The returned rule refers
// to that entry without copying it, so the table behind extraFields() must outlive the rule.
std::function<std::string(std::string_view)> extra(std::string_view name)
{
    for (const ExtraField& extra : extraFields())
        if (extra.name == name)
            return [&extra](std::string_view text) { return normaliseNumber(text, extra.bounds); };
    ADD_FAILURE() << "no extra field " << name;
    // After reporting the unknown name, this still returns a callable rule, because calling an
    // empty std::function would throw.
    return [](std::string_view) { return std::string(); };
}

const auto vnum = bounded(&MobileNumberBounds::virtualNumber);
const auto alignment = bounded(&MobileNumberBounds::alignment);
const auto level = bounded(&MobileNumberBounds::level);
const auto thac0 = bounded(&MobileNumberBounds::thac0);
const auto armorClass = bounded(&MobileNumberBounds::armorClass);
const auto gold = bounded(&MobileNumberBounds::gold);
const auto experience = bounded(&MobileNumberBounds::experience);
const auto sex = bounded(&MobileNumberBounds::sex);

// Out-of-range numbers are not all treated alike. Alignment goes to the nearer bound, -2500 to
// -1000, but a sex of 3 and an attack of 16 fall back to 0. Strength keeps 0, which turns it off,
// yet lifts 2 and -4 to 3; wisdom turns 2 into 0. Text without a number counts as 0 before the
// bounds apply, so "abc" gives level 1, and "12a" keeps its leading 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, MobileFieldRule,
    testing::Values(
        RuleCase{"VnumNegative", vnum, "-5", "0"}, RuleCase{"VnumKept", vnum, "3001", "3001"},
        RuleCase{"AlignmentLow", alignment, "-2500", "-1000"},
        RuleCase{"AlignmentHigh", alignment, "1001", "1000"},
        RuleCase{"AlignmentKept", alignment, "-100", "-100"},
        RuleCase{"LevelZero", level, "0", "1"}, RuleCase{"LevelHigh", level, "45", "30"},
        RuleCase{"LevelLettersGiveTheLowerBound", level, "abc", "1"},
        RuleCase{"Thac0High", thac0, "25", "20"}, RuleCase{"Thac0Negative", thac0, "-1", "0"},
        RuleCase{"ArmorClassLow", armorClass, "-15", "-10"},
        RuleCase{"ArmorClassHigh", armorClass, "12", "10"},
        RuleCase{"GoldNegative", gold, "-3", "0"},
        RuleCase{"ExperienceTrailingLetters", experience, "12a", "12"},
        RuleCase{"ExperienceLoneMinus", experience, "-", "0"},
        RuleCase{"ExperienceEmpty", experience, "", "0"}, RuleCase{"SexThree", sex, "3", "0"},
        RuleCase{"SexTwo", sex, "2", "2"}, RuleCase{"SexNegative", sex, "-1", "0"},
        RuleCase{"AttackSixteen", extra("BareHandAttack"), "16", "0"},
        RuleCase{"AttackFifteen", extra("BareHandAttack"), "15", "15"},
        RuleCase{"AttackNegative", extra("BareHandAttack"), "-2", "0"},
        RuleCase{"StrengthTwo", extra("Strength"), "2", "3"},
        RuleCase{"StrengthZeroStays", extra("Strength"), "0", "0"},
        RuleCase{"StrengthNegative", extra("Strength"), "-4", "3"},
        RuleCase{"StrengthFifteen", extra("Strength"), "15", "15"},
        RuleCase{"StrengthHigh", extra("Strength"), "19", "18"},
        RuleCase{"StrengthAddFifty", extra("StrengthAdd"), "50", "50"},
        RuleCase{"StrengthAddOne", extra("StrengthAdd"), "1", "1"},
        RuleCase{"StrengthAddZero", extra("StrengthAdd"), "0", "0"},
        RuleCase{"StrengthAddNegative", extra("StrengthAdd"), "-3", "0"},
        RuleCase{"StrengthAddHigh", extra("StrengthAdd"), "150", "100"},
        RuleCase{"IntelligenceTwo", extra("Intelligence"), "2", "3"},
        RuleCase{"WisdomTwo", extra("Wisdom"), "2", "0"},
        RuleCase{"WisdomHigh", extra("Wisdom"), "25", "18"},
        RuleCase{"DexterityNegative", extra("Dexterity"), "-4", "0"},
        RuleCase{"DexterityThree", extra("Dexterity"), "3", "3"},
        RuleCase{"ConstitutionNegative", extra("Constitution"), "-4", "3"},
        RuleCase{"CharismaHigh", extra("Charisma"), "25", "18"},
        RuleCase{"CharismaEmpty", extra("Charisma"), "", "0"},
        RuleCase{"DiceWithoutBonus", normaliseDice, "3d8", "3d8+0"},
        RuleCase{"DiceWithMinusBonus", normaliseDice, "1d8-2", "1d8+-2"},
        RuleCase{"DiceManyDigits", normaliseDice, "10d12-150", "10d12+-150"},
        RuleCase{"DiceFullFormStays", normaliseDice, "1d8+10", "1d8+10"},
        RuleCase{"DiceNegativeBonusStays", normaliseDice, "1d8+-2", "1d8+-2"},
        RuleCase{"DiceEmptyStays", normaliseDice, "", ""},
        RuleCase{"DiceNumberStays", normaliseDice, "12", "12"},
        RuleCase{"DiceNoCountStays", normaliseDice, "d8", "d8"},
        RuleCase{"DiceNoSidesStays", normaliseDice, "3d", "3d"},
        RuleCase{"DiceBareMinusStays", normaliseDice, "3d8-", "3d8-"},
        RuleCase{"DiceMinusLettersStays", normaliseDice, "3d8-x", "3d8-x"},
        RuleCase{"DiceCapitalStays", normaliseDice, "3D8", "3D8"},
        RuleCase{"DiceBlanksStay", normaliseDice, "3d8 ", "3d8 "}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace tessary
