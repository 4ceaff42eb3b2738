#include "mobiles/MobileRecord.h"

#include "common/Decimal.h"
#include "common/RecordText.h"

#include <cctype>

namespace tessary {

namespace {

// An ability of 0 writes no line. Strength, intelligence, constitution and
// charisma below 3 are raised to 3; wisdom and dexterity below 3 are switched
// off. Both stop at 18.
Bounds raisedToThree()
{
    return {Bound::below("3").except_("0"), Bound::above("18")};
}

Bounds offBelowThree()
{
    return {Bound::below("3", "0"), Bound::above("18")};
}

} // namespace

const std::array<ExtraField, kExtraFieldCount>& extraFields()
{
    // The strength addition is the 18/xx of a strong warrior: 0 to 100.
    static const std::array<ExtraField, kExtraFieldCount> fields{{
        {.name = "BareHandAttack",
         .caption = "Bare Hand Attack:",
         .keyword = "BareHandAttack: ",
         .bounds = {Bound::below("0"), Bound::above("15", "0")}},
        {.name = "Strength", .caption = "Strength:", .keyword = "Str: ", .bounds = raisedToThree()},
        {.name = "StrengthAdd",
         .caption = "Strength Add:",
         .keyword = "StrAdd: ",
         .bounds = {Bound::below("0"), Bound::above("100")}},
        {.name = "Intelligence",
         .caption = "Intelligence:",
         .keyword = "Int: ",
         .bounds = raisedToThree()},
        {.name = "Wisdom", .caption = "Wisdom:", .keyword = "Wis: ", .bounds = offBelowThree()},
        {.name = "Dexterity",
         .caption = "Dexterity:",
         .keyword = "Dex: ",
         .bounds = offBelowThree()},
        {.name = "Constitution",
         .caption = "Constitution:",
         .keyword = "Con: ",
         .bounds = raisedToThree()},
        {.name = "Charisma", .caption = "Charisma:", .keyword = "Cha: ", .bounds = raisedToThree()},
    }};
    return fields;
}

namespace {

// An empty flag field is the letter form of no flag.
std::string flagsOrZero(const std::string& letters)
{
    return letters.empty() ? "0" : letters;
}

} // namespace

std::string mobileRecord(const MobileFields& f)
{
    const char* type = f.extras ? "E" : "S";
    RecordText record;
    record.line("#" + f.virtualNumber)
        .textField(f.aliasList)
        .textField(f.shortDesc)
        .line(f.longDesc)
        .line("~")
        .description(f.detailedDesc)
        .line(flagsOrZero(f.actionBV) + " " + flagsOrZero(f.affectionBV) + " " + f.alignment + " " +
              type)
        .line(f.level + " " + f.thac0 + " " + f.armorClass + " " + f.maxHitPoints + " " +
              f.bareHandDamage)
        .line(f.gold + " " + f.experience)
        .line(f.loadPosition + " " + f.defaultPosition + " " + f.sex);
    if (f.extras) {
        for (std::size_t i = 0; i < kExtraFieldCount; ++i) {
            const std::string& value = (*f.extras)[i];
            // 0 (and text that reads as 0, an empty field too) writes no line.
            if (!Decimal::leadingNumber(value).isZero())
                record.line(std::string(extraFields()[i].keyword) + value);
        }
        record.line("E");
    }
    return record.text();
}

const MobileNumberBounds& mobileNumberBounds()
{
    static const MobileNumberBounds bounds{
        .virtualNumber = {Bound::below("0")},
        .alignment = {Bound::below("-1000"), Bound::above("1000")},
        .level = {Bound::below("1"), Bound::above("30")},
        .thac0 = {Bound::below("0"), Bound::above("20")},
        .armorClass = {Bound::below("-10"), Bound::above("10")},
        .gold = {Bound::below("0")},
        .experience = {Bound::below("0")},
        .sex = {Bound::below("0"), Bound::above("2", "0")},
    };
    return bounds;
}

namespace {

// The length of the run of digits at `at`.
std::size_t digitsAt(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - at;
}

} // namespace

std::string normaliseDice(std::string_view text)
{
    // N "d" S, then nothing or "-" B; every part at least one digit.
    const std::size_t count = digitsAt(text, 0);
    if (count == 0 || count >= text.size() || text[count] != 'd')
        return std::string(text);
    const std::size_t sides = count + 1;
    const std::size_t sideDigits = digitsAt(text, sides);
    if (sideDigits == 0)
        return std::string(text);
    const std::size_t rest = sides + sideDigits;
    if (rest == text.size())
        return std::string(text) + "+0";
    if (text[rest] == '-' && rest + 1 < text.size() &&
        digitsAt(text, rest + 1) == text.size() - rest - 1)
        return std::string(text.substr(0, rest)) + "+" + std::string(text.substr(rest));
    return std::string(text);
}

} // namespace tessary
