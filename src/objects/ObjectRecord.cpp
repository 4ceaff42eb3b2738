/*
 * Converts object records between their text and ObjectFields, and defines the type and flag
 * tables that go with them. objectFieldsOf() copies the parsed fields and puts whatever they
 * cannot hold, such as extra descriptions and surplus affects, verbatim into keptBlocks and after.
 * objectRecord() writes the fields, the active affects and then those kept bytes. It takes its
 * affect blocks from objectValues(), which lists the same values by name. Both directions use the
 * same flag tables, with unshown flags travelling in the kept members.
 */
#include "objects/ObjectRecord.h"

#include "common/Decimal.h"
#include "common/RecordText.h"
#include "world/FormatTables.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tessary {

// The where number alone decides: "0" makes the row inactive whatever its value says. Reading and
// writing both ask this function, so they agree on which affects count.
bool affectIsActive(const ObjectAffect& affect)
{
    return !Decimal::leadingNumber(affect.where).isZero();
}

std::string objectRecord(const ObjectFields& f)
{
    // The order of these calls is the order of the lines in the record. For a type with values
    // "0", "2", "4" and "3", the values line reads "0 2 4 3", followed by weight, cost and rent.
    RecordText record;
    record.line("#" + f.virtualNumber)
        .textField(f.aliasList)
        .textField(f.shortDesc)
        .lastLineField(f.longDesc)
        .textField(f.actionDesc)
        .line(std::to_string(f.typeNumber) + " " +
              flagText(extraFlagsTable(), f.extraFlags, f.keptExtraFlags) + " " +
              flagText(wearFlagsTable(), f.wearFlags, f.keptWearFlags))
        .line(f.values[0] + " " + f.values[1] + " " + f.values[2] + " " + f.values[3])
        .line(f.weight + " " + f.cost + " " + f.rentDay);
    // Inactive rows have no block in objectValues(), so they leave no "A" line here.
    for (const BlockValue& affect : objectValues(f).blocks)
        record.raw(affect.text);
    // Kept blocks follow the edited affects, so an extra description that was read ahead of an
    // affect is written behind it.
    return record.raw(f.keptBlocks).raw(f.after).text();
}

RecordValues objectValues(const ObjectFields& f)
{
    // Static storage keeps these names alive for the returned blocks' firstAfter.
    static constexpr std::string_view kAffectsAfter[] = {"rentDay"};
    RecordValues values;
    // The type and flag texts are formed by the same calls as in objectRecord(); a change to one
    // must be made in the other, or the listed values no longer match the written record.
    values.fields = {
        {.name = "virtualNumber", .text = f.virtualNumber},
        {.name = "aliasList", .text = f.aliasList},
        {.name = "shortDesc", .text = f.shortDesc},
        {.name = "longDesc", .text = std::string(lastLineBytes(f.longDesc))},
        {.name = "actionDesc", .text = f.actionDesc},
        {.name = "typeNumber", .text = std::to_string(f.typeNumber)},
        {.name = "extraFlags",
         .text = flagText(extraFlagsTable(), f.extraFlags, f.keptExtraFlags),
         .flags = true},
        {.name = "wearFlags",
         .text = flagText(wearFlagsTable(), f.wearFlags, f.keptWearFlags),
         .flags = true},
    };
    // The four values share one name and are told apart by index 0 to 3.
    for (std::size_t v = 0; v < f.values.size(); ++v)
        values.fields.push_back({.name = "values", .index = static_cast<int>(v), .text = f.values[v]});
    values.fields.push_back({.name = "weight", .text = f.weight});
    values.fields.push_back({.name = "cost", .text = f.cost});
    values.fields.push_back({.name = "rentDay", .text = f.rentDay});
    for (std::size_t a = 0; a < f.affects.size(); ++a) {
        const ObjectAffect& affect = f.affects[a];
        if (!affectIsActive(affect))
            continue;
        // The identity is the row, not a running count: with rows 0 and 2 active and row 1 at 0,
        // the blocks get identities 0 and 2. A where of "1" and a value of "2" give the lines "A"
        // and "1 2".
        values.blocks.push_back({.kind = "affect",
                                 .identity = static_cast<int>(a),
                                 .headerLine = true,
                                 .firstAfter = kAffectsAfter,
                                 .fields = {{.name = "affect.where", .text = affect.where},
                                            {.name = "affect.value", .text = affect.value}},
                                 .text = RecordText{}
                                             .line("A")
                                             .line(affect.where + " " + affect.value)
                                             .text()});
    }
    return values;
}

ObjectFields objectFieldsOf(const world::ParsedRecord& record, std::string_view bytes)
{
    // A field the parser did not find reads as empty text, so the assignments below need no checks
    // of their own.
    const auto text = [&record](world::FieldName name, int index = -1) {
        const world::Field* field = record.field(name, index);
        return field ? std::string(field->text) : std::string();
    };
    ObjectFields f;
    f.virtualNumber = text(world::FieldName::VirtualNumber);
    f.aliasList = text(world::FieldName::AliasList);
    f.shortDesc = text(world::FieldName::ShortDesc);
    f.longDesc = text(world::FieldName::LongDesc);
    f.actionDesc = text(world::FieldName::ActionDesc);
    const std::string type = text(world::FieldName::TypeNumber);
    // When the text does not start with a number, or the number does not fit, std::from_chars
    // leaves typeNumber at its default.
    std::from_chars(type.data(), type.data() + type.size(), f.typeNumber);
    // The flags are split into those shown as checked boxes and a kept remainder, which flagText()
    // gets back on writing so that it is not lost.
    SplitFlags extra = splitFlags(extraFlagsTable(), text(world::FieldName::ExtraFlags));
    f.extraFlags = std::move(extra.checked);
    f.keptExtraFlags = std::move(extra.kept);
    SplitFlags wear = splitFlags(wearFlagsTable(), text(world::FieldName::WearFlags));
    f.wearFlags = std::move(wear.checked);
    f.keptWearFlags = std::move(wear.kept);
    for (std::size_t v = 0; v < f.values.size(); ++v)
        f.values[v] = text(world::FieldName::Values, static_cast<int>(v));
    f.weight = text(world::FieldName::Weight);
    f.cost = text(world::FieldName::Cost);
    f.rentDay = text(world::FieldName::RentDay);

    // The blocks after the weight line: each affect from its "A" line to its
    // numbers, each extra description from its "E" line to its "~".
    std::size_t end = 0;
    // end is the offset in bytes up to which the record has been taken over; it starts behind the
    // rent line and moves past each block found below.
    if (const world::Field* rent = record.field(world::FieldName::RentDay))
        end = nextLineStart(bytes, rent->span.end);
    // Counts the slots filled in f.affects. Active affects are packed from slot 0, so an inactive
    // one between two others leaves no gap.
    std::size_t affects = 0;
    // A block is handled once, at its first field, where its partner is looked up by the same
    // index; the partner itself and all other fields fall through to the last branch.
    for (const world::Field& field : record.fields) {
        std::size_t from = 0;
        std::size_t to = 0;
        bool kept = true;
        if (field.name == world::FieldName::AffectWhere) {
            const world::Field* value = record.field(world::FieldName::AffectValue, field.index);
            if (!value)
                continue;
            // Steps back two line starts: the inner call finds the numbers line, and one byte
            // before it is the newline that ends the "A" line. With "A" at offset 100 and the
            // numbers from 102, that is 102, then 101, then 100.
            from = lineStartOf(bytes, lineStartOf(bytes, field.span.begin) - 1);
            // to is exclusive and lies behind the line's newline, so the slice holds whole lines.
            to = nextLineStart(bytes, value->span.end);
            ObjectAffect affect{std::string(field.text), std::string(value->text)};
            // An affect with where 0, or one that comes after all slots are full, stays kept and
            // goes to keptBlocks as it was written.
            if (affects < kObjectAffects && affectIsActive(affect)) {
                f.affects[affects++] = std::move(affect);
                kept = false;
            }
        } else if (field.name == world::FieldName::ExtraDescKeywords) {
            const world::Field* description =
                record.field(world::FieldName::ExtraDescDescription, field.index);
            if (!description)
                continue;
            // One step back is enough here, as the keywords start in the first column of their
            // line: the byte before them ends the "E" line.
            from = lineStartOf(bytes, field.span.begin - 1);
            to = nextLineStart(bytes, description->span.end);
        } else {
            continue;
        }
        // Copied from bytes rather than rebuilt from the fields, so spacing and line ends survive
        // unchanged.
        if (kept)
            f.keptBlocks += bytes.substr(from, to - from);
        // Taking the maximum means end never moves back, whatever order the fields come in.
        end = std::max(end, to);
    }
    // Everything between the last block and the end of the record goes into after. The test also
    // keeps the unsigned subtraction from wrapping around when nothing is left.
    if (end < record.span.end)
        f.after = bytes.substr(end, record.span.end - end);
    return f;
}

namespace {

// The dialog's part of an object type: what its values mean.
struct TypeValues {
    // The key that objectTypes() matches with the vocabulary's item type number; both arrays below
    // are indexed by value, 0 to 3.
    int type;
    std::array<std::string_view, 4> valueLabels;
    std::array<ValueWindow, 4> valueWindows;
};

} // namespace

const std::vector<ObjectType>& objectTypes()
{
    using enum ValueWindow;
    // One entry per supported type. In type 17, value 2 is captioned "Liquid" and names
    // LiquidTypes as its window, while None marks a value that has no window.
    static const TypeValues kValues[] = {
        {.type = 1,
         .valueLabels = {"Unused", "Unused", "Hours", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.type = 2,
         .valueLabels = {"Level", "Spell 1", "Spell 2", "Spell 3"},
         .valueWindows = {None, SpellList, SpellList, SpellList}},
        {.type = 3,
         .valueLabels = {"Level", "Max Ch's", "Charges", "Spell"},
         .valueWindows = {None, None, None, SpellList}},
        {.type = 4,
         .valueLabels = {"Level", "Max Ch's", "Charges", "Spell"},
         .valueWindows = {None, None, None, SpellList}},
        {.type = 5,
         .valueLabels = {"Unused", "#/Dice", "Size/Dice", "Msg Type"},
         .valueWindows = {None, None, None, WeaponTypes}},
        {.type = 8,
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.type = 9,
         .valueLabels = {"AC", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.type = 10,
         .valueLabels = {"Level", "Spell 1", "Spell 2", "Spell 3"},
         .valueWindows = {None, SpellList, SpellList, SpellList}},
        {.type = 12,
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.type = 13,
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.type = 15,
         .valueLabels = {"Cap.", "Flag BV", "Key or -1", "Set to 0"},
         .valueWindows = {None, ConBV, None, None}},
        {.type = 16,
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.type = 17,
         .valueLabels = {"Cap", "Current", "Liquid", "0 or Poison"},
         .valueWindows = {None, None, LiquidTypes, None}},
        {.type = 18,
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.type = 19,
         .valueLabels = {"Hours", "Unused", "Unused", "0 or Poison"},
         .valueWindows = {None, None, None, None}},
        {.type = 20,
         .valueLabels = {"Coins", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.type = 21,
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.type = 22,
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.type = 23,
         .valueLabels = {"Cap", "Current", "Liquid", "0 or Poison"},
         .valueWindows = {None, None, LiquidTypes, None}},
    };
    // The types in the vocabulary's order, with their values' meanings.
    static const std::vector<ObjectType> types = [] {
        // An inner join: a type needs both a vocabulary entry and a kValues entry to appear.
        // Numbers such as 6 and 7 have no kValues entry, so a position in the result is not a type
        // number; use the number member for that.
        std::vector<ObjectType> all;
        for (const world::ItemType& type : world::circleVocabulary().itemTypes)
            for (const TypeValues& values : kValues)
                if (values.type == type.number)
                    all.push_back({.caption = type.name,
                                   .number = type.number,
                                   .serverName = type.serverName,
                                   .valueLabels = values.valueLabels,
                                   .valueWindows = values.valueWindows});
        return all;
    }();
    return types;
}

// The line sizes add up to 19, the number of entries in kValues; a new type needs a place here as
// well.
const OptionLayout kObjectTypeLayout{
    .namePrefix = "Option", .firstNumber = 1, .fill = Fill::AlongRows, .lineSizes = {5, 5, 5, 4}};

const FlagTable& extraFlagsTable()
{
    // Used for more than the boxes: objectFieldsOf() splits flag text by this table and
    // objectRecord() writes it back through the same one.
    static const FlagTable table{
        .name = "Effects",
        .caption = "Effects",
        .boxes =
            [] {
                std::vector<FlagBox> boxes;
                static constexpr std::array<std::string_view, 17> kNames{
                    "Effect1",  "Effect2",  "Effect3",  "Effect4",  "Effect5",  "Effect6",
                    "Effect7",  "Effect8",  "Effect9",  "Effect10", "Effect11", "Effect12",
                    "Effect13", "Effect14", "Effect15", "Effect16", "Effect17"};
                const auto flags = world::circleVocabulary().extraFlags;
                // Names and flags are paired by position, up to the shorter list. The 17 names
                // fill the columns of 9 and 8, so another box needs a name and a column place.
                for (std::size_t i = 0; i < flags.size() && i < kNames.size(); ++i)
                    boxes.push_back(
                        {.name = kNames[i], .caption = flags[i].name, .flag = flags[i].number});
                return boxes;
            }(),
        .columnSizes = {9, 8},
        .form = FlagForm::Letter,
    };
    return table;
}

const FlagTable& wearFlagsTable()
{
    static const FlagTable table{
        .name = "Wear",
        .caption = "Wear",
        .boxes =
            [] {
                std::vector<FlagBox> boxes;
                static constexpr std::array<std::string_view, 15> kNames{
                    "Wear1", "Wear2",  "Wear3",  "Wear4",  "Wear5",  "Wear6",  "Wear7", "Wear8",
                    "Wear9", "Wear10", "Wear11", "Wear12", "Wear13", "Wear14", "Wear15"};
                const auto flags = world::circleVocabulary().wearFlags;
                // The same pairing by position, here with 15 names for columns of 8 and 7.
                for (std::size_t i = 0; i < flags.size() && i < kNames.size(); ++i)
                    boxes.push_back(
                        {.name = kNames[i], .caption = flags[i].name, .flag = flags[i].number});
                return boxes;
            }(),
        .columnSizes = {8, 7},
        .form = FlagForm::Letter,
    };
    return table;
}

} // namespace tessary
