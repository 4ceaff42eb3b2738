/*
 * Converts a mobile between its typed fields, the text of its record and the values an edit
 * compares. mobileRecord takes its E-section lines from mobileValues, so both agree on which extra
 * fields get a line. mobileFieldsOf goes the other way: it fills the fields from a parsed record
 * and keeps the source text that no field can show in keptEspecs and after, which mobileRecord
 * writes back unchanged. The bounds tables and normaliseDice serve the number and dice fields; the
 * tables are built at the first call and constant from then on.
 */
#include "mobiles/MobileRecord.h"

#include "common/Decimal.h"
#include "common/RecordText.h"

#include <array>
#include <cctype>
#include <utility>

namespace tessary {

namespace {

// An ability of 0 writes no line. Strength, intelligence, constitution and
// charisma below 3 are raised to 3; wisdom and dexterity below 3 are switched
// off. Both stop at 18.
Bounds raisedToThree()
{
    // 2 becomes 3 and 19 becomes 18; 0 is excepted from the lower bound, or an ability could no
    // longer be left out of the record.
    return {Bound::below("3").except_("0"), Bound::above("18")};
}

Bounds offBelowThree()
{
    // The second argument replaces the value: 2 becomes 0, not 3, and mobileValues then writes no
    // line for it.
    return {Bound::below("3", "0"), Bound::above("18")};
}

} // namespace

// Entry i describes element i of ExtraValues, and the same i identifies its block in mobileValues
// and its parsed field in mobileFieldsOf. Reordering the entries therefore breaks those matches
// and kBareHandAttack as well.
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
    // Without the 0 the flags line would lose one of its values. With both flag fields empty and
    // an alignment of 350, a type S mobile gets "0 0 350 S".
    return letters.empty() ? "0" : letters;
}

} // namespace

std::string mobileRecord(const MobileFields& f)
{
    // The presence of extras decides the type, not their values: eight zeros still give a type E
    // record with its closing "E" line.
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
        for (const BlockValue& line : mobileValues(f).blocks)
            record.raw(line.text);
        // Kept lines carry their own line ends, hence raw. They must stand before "E", where
        // mobileFieldsOf stops reading the section.
        record.raw(f.keptEspecs).line("E");
    }
    return record.raw(f.after).text();
}

RecordValues mobileValues(const MobileFields& f)
{
    static constexpr std::string_view kExtrasAfter[] = {"sex"};
    RecordValues values;
    // The long description gets its line end here because the parsed field's text includes one,
    // which mobileFieldsOf strips.
    const std::pair<std::string_view, std::string> texts[] = {
        {"virtualNumber", f.virtualNumber},
        {"aliasList", f.aliasList},
        {"shortDesc", f.shortDesc},
        {"longDesc", f.longDesc + std::string(kCrLf)},
        {"detailedDesc", descriptionBytes(f.detailedDesc)},
        {"alignment", f.alignment},
        {"level", f.level},
        {"thac0", f.thac0},
        {"armorClass", f.armorClass},
        {"maxHitPoints", f.maxHitPoints},
        {"bareHandDamage", f.bareHandDamage},
        {"gold", f.gold},
        {"experience", f.experience},
        {"loadPosition", f.loadPosition},
        {"defaultPosition", f.defaultPosition},
        {"sex", f.sex},
    };
    for (const auto& [name, text] : texts)
        values.fields.push_back({.name = name, .text = text});
    values.fields.push_back({.name = "actionBV", .text = flagsOrZero(f.actionBV), .flags = true});
    values.fields.push_back(
        {.name = "affectionBV", .text = flagsOrZero(f.affectionBV), .flags = true});
    // keptEspecs and after are not among the values, for either type.
    if (!f.extras)
        return values;
    for (std::size_t i = 0; i < kExtraFieldCount; ++i) {
        const std::string& value = (*f.extras)[i];
        // 0 (and text that reads as 0, an empty field too) writes no line.
        if (Decimal::leadingNumber(value).isZero())
            continue;
        // The index is the field's place in extraFields(), not the block's place in the list. With
        // only Strength 18 and Wisdom 15 set, the two blocks have indexes 1 and 4, and the first
        // one's text is "Str: 18" with its line end.
        const int index = static_cast<int>(i);
        values.blocks.push_back(
            {.kind = "extras",
             .identity = index,
             .parsedIndex = index,
             .firstAfter = kExtrasAfter,
             .fields = {{.name = "extras", .index = index, .text = value}},
             .text = RecordText{}.line(std::string(extraFields()[i].keyword) + value).text()});
    }
    return values;
}

// The spans in `record` are offsets into `bytes`, so `bytes` must be the very text the parser
// read.
MobileFields mobileFieldsOf(const world::ParsedRecord& record, std::string_view bytes)
{
    // A field the record lacks yields an empty string.
    const auto text = [&record](world::FieldName name, int index = -1) {
        const world::Field* field = record.field(name, index);
        return field ? std::string(field->text) : std::string();
    };
    MobileFields f;
    // Each one-line field under its own name.
    const std::pair<world::FieldName, std::string MobileFields::*> texts[] = {
        {world::FieldName::VirtualNumber, &MobileFields::virtualNumber},
        {world::FieldName::AliasList, &MobileFields::aliasList},
        {world::FieldName::ShortDesc, &MobileFields::shortDesc},
        {world::FieldName::ActionBV, &MobileFields::actionBV},
        {world::FieldName::AffectionBV, &MobileFields::affectionBV},
        {world::FieldName::Alignment, &MobileFields::alignment},
        {world::FieldName::Level, &MobileFields::level},
        {world::FieldName::Thac0, &MobileFields::thac0},
        {world::FieldName::ArmorClass, &MobileFields::armorClass},
        {world::FieldName::MaxHitPoints, &MobileFields::maxHitPoints},
        {world::FieldName::BareHandDamage, &MobileFields::bareHandDamage},
        {world::FieldName::Gold, &MobileFields::gold},
        {world::FieldName::Experience, &MobileFields::experience},
        {world::FieldName::LoadPosition, &MobileFields::loadPosition},
        {world::FieldName::DefaultPosition, &MobileFields::defaultPosition},
        {world::FieldName::Sex, &MobileFields::sex},
    };
    for (const auto& [name, member] : texts)
        f.*member = text(name);
    f.longDesc = withoutFinalLineEnd(text(world::FieldName::LongDesc));
    f.detailedDesc = withoutFinalLineEnd(text(world::FieldName::DetailedDesc));

    std::size_t end = 0;
    // `end` marks how far the record has been read; it moves to the line after the one that holds
    // the sex, where the E section or the trailing text begins.
    if (const world::Field* sex = record.field(world::FieldName::Sex))
        end = nextLineStart(bytes, sex->span.end);
    if (text(world::FieldName::Type) == "E") {
        // The E section, a line at a time up to the line "E": a line the
        // dialog writes goes into its field, any other is kept.
        ExtraValues extras;
        // A field without a line of its own shows 0, which writes no line again.
        extras.fill("0");
        std::array<bool, kExtraFieldCount> shown{};
        while (end < record.span.end) {
            const std::size_t next = nextLineStart(bytes, end);
            const std::string_view line = withoutFinalLineEnd(bytes.substr(end, next - end));
            // The "E" line itself is skipped, as mobileRecord writes a new one. If none is found,
            // the loop runs to the record's end and `after` stays empty.
            if (line == "E") {
                end = next;
                break;
            }
            bool kept = true;
            // Only a field that lies wholly within this line and has a valid index can claim it.
            for (const world::Field& field : record.fields) {
                if (field.name != world::FieldName::Extras || field.span.begin < end ||
                    field.span.end > next || field.index < 0 ||
                    static_cast<std::size_t>(field.index) >= kExtraFieldCount)
                    continue;
                const auto index = static_cast<std::size_t>(field.index);
                // The first value other than 0 wins. Given "Str: 15" and then "Str: 17", the field
                // shows 15 and the second line is kept as text. A line "Wis: 0" is kept too, since
                // mobileValues would drop it.
                if (!shown[index] && !Decimal::leadingNumber(field.text).isZero()) {
                    shown[index] = true;
                    extras[index] = field.text;
                    kept = false;
                }
            }
            if (kept)
                f.keptEspecs += bytes.substr(end, next - end);
            end = next;
        }
        f.extras = extras;
    }
    // The test also keeps the length below from wrapping when `end` has passed the record's end.
    if (end < record.span.end)
        f.after = bytes.substr(end, record.span.end - end);
    return f;
}

const MobileNumberBounds& mobileNumberBounds()
{
    // A bound with one argument stops at its limit, so level 31 becomes 30; sex names a
    // replacement, so 3 becomes 0 instead of 2.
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
    // isdigit is undefined for negative values, which a plain char can hold for non-ASCII text;
    // hence the cast.
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end - at;
}

} // namespace

// Running it twice changes nothing more: in "3d8+0" the character after the sides is "+", so the
// text is returned as it is.
std::string normaliseDice(std::string_view text)
{
    // N "d" S, then nothing or "-" B; every part at least one digit.
    const std::size_t count = digitsAt(text, 0);
    // The length test must come before text[count], which would otherwise read past the end of a
    // text such as "12".
    if (count == 0 || count >= text.size() || text[count] != 'd')
        return std::string(text);
    const std::size_t sides = count + 1;
    const std::size_t sideDigits = digitsAt(text, sides);
    if (sideDigits == 0)
        return std::string(text);
    const std::size_t rest = sides + sideDigits;
    if (rest == text.size())
        return std::string(text) + "+0";
    // The digits after "-" must reach the end of the text: "1d8-" and "1d8-2x" stay as typed. The
    // "-" is kept behind the added "+".
    if (text[rest] == '-' && rest + 1 < text.size() &&
        digitsAt(text, rest + 1) == text.size() - rest - 1)
        return std::string(text.substr(0, rest)) + "+" + std::string(text.substr(rest));
    return std::string(text);
}

} // namespace tessary
