#include "objects/ObjectRecord.h"

#include "common/Decimal.h"
#include "common/RecordText.h"

#include <algorithm>
#include <charconv>

namespace tessary {

bool affectIsActive(const ObjectAffect& affect)
{
    return !Decimal::leadingNumber(affect.where).isZero();
}

std::string objectRecord(const ObjectFields& f)
{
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
    for (const BlockValue& affect : objectValues(f).blocks)
        record.raw(affect.text);
    return record.raw(f.keptBlocks).raw(f.after).text();
}

RecordValues objectValues(const ObjectFields& f)
{
    static constexpr std::string_view kAffectsAfter[] = {"rentDay"};
    RecordValues values;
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
    for (std::size_t v = 0; v < f.values.size(); ++v)
        values.fields.push_back({.name = "values", .index = static_cast<int>(v), .text = f.values[v]});
    values.fields.push_back({.name = "weight", .text = f.weight});
    values.fields.push_back({.name = "cost", .text = f.cost});
    values.fields.push_back({.name = "rentDay", .text = f.rentDay});
    for (std::size_t a = 0; a < f.affects.size(); ++a) {
        const ObjectAffect& affect = f.affects[a];
        if (!affectIsActive(affect))
            continue;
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
    const auto text = [&record](std::string_view name, int index = -1) {
        const world::Field* field = record.field(name, index);
        return field ? std::string(field->text) : std::string();
    };
    ObjectFields f;
    f.virtualNumber = text("virtualNumber");
    f.aliasList = text("aliasList");
    f.shortDesc = text("shortDesc");
    f.longDesc = text("longDesc");
    f.actionDesc = text("actionDesc");
    const std::string type = text("typeNumber");
    std::from_chars(type.data(), type.data() + type.size(), f.typeNumber);
    SplitFlags extra = splitFlags(extraFlagsTable(), text("extraFlags"));
    f.extraFlags = std::move(extra.checked);
    f.keptExtraFlags = std::move(extra.kept);
    SplitFlags wear = splitFlags(wearFlagsTable(), text("wearFlags"));
    f.wearFlags = std::move(wear.checked);
    f.keptWearFlags = std::move(wear.kept);
    for (std::size_t v = 0; v < f.values.size(); ++v)
        f.values[v] = text("values", static_cast<int>(v));
    f.weight = text("weight");
    f.cost = text("cost");
    f.rentDay = text("rentDay");

    // The blocks after the weight line: each affect from its "A" line to its
    // numbers, each extra description from its "E" line to its "~".
    std::size_t end = 0;
    if (const world::Field* rent = record.field("rentDay"))
        end = nextLineStart(bytes, rent->span.end);
    std::size_t affects = 0;
    for (const world::Field& field : record.fields) {
        std::size_t from = 0;
        std::size_t to = 0;
        bool kept = true;
        if (field.name == "affect.where") {
            const world::Field* value = record.field("affect.value", field.index);
            if (!value)
                continue;
            from = lineStartOf(bytes, lineStartOf(bytes, field.span.begin) - 1);
            to = nextLineStart(bytes, value->span.end);
            ObjectAffect affect{std::string(field.text), std::string(value->text)};
            if (affects < kObjectAffects && affectIsActive(affect)) {
                f.affects[affects++] = std::move(affect);
                kept = false;
            }
        } else if (field.name == "extraDesc.keywords") {
            const world::Field* description = record.field("extraDesc.description", field.index);
            if (!description)
                continue;
            from = lineStartOf(bytes, field.span.begin - 1);
            to = nextLineStart(bytes, description->span.end);
        } else {
            continue;
        }
        if (kept)
            f.keptBlocks += bytes.substr(from, to - from);
        end = std::max(end, to);
    }
    if (end < record.span.end)
        f.after = bytes.substr(end, record.span.end - end);
    return f;
}

const std::vector<ObjectType>& objectTypes()
{
    using enum ValueWindow;
    static const std::vector<ObjectType> types = {
        {.caption = "Light",
         .number = 1,
         .serverName = "LIGHT",
         .valueLabels = {"Unused", "Unused", "Hours", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Scroll",
         .number = 2,
         .serverName = "SCROLL",
         .valueLabels = {"Level", "Spell 1", "Spell 2", "Spell 3"},
         .valueWindows = {None, SpellList, SpellList, SpellList}},
        {.caption = "Wand",
         .number = 3,
         .serverName = "WAND",
         .valueLabels = {"Level", "Max Ch's", "Charges", "Spell"},
         .valueWindows = {None, None, None, SpellList}},
        {.caption = "Staff",
         .number = 4,
         .serverName = "STAFF",
         .valueLabels = {"Level", "Max Ch's", "Charges", "Spell"},
         .valueWindows = {None, None, None, SpellList}},
        {.caption = "Weapon",
         .number = 5,
         .serverName = "WEAPON",
         .valueLabels = {"Unused", "#/Dice", "Size/Dice", "Msg Type"},
         .valueWindows = {None, None, None, WeaponTypes}},
        {.caption = "Treasure",
         .number = 8,
         .serverName = "TREASURE",
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Armor",
         .number = 9,
         .serverName = "ARMOR",
         .valueLabels = {"AC", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Potion",
         .number = 10,
         .serverName = "POTION",
         .valueLabels = {"Level", "Spell 1", "Spell 2", "Spell 3"},
         .valueWindows = {None, SpellList, SpellList, SpellList}},
        {.caption = "Other",
         .number = 12,
         .serverName = "OTHER",
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Trash",
         .number = 13,
         .serverName = "TRASH",
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Container",
         .number = 15,
         .serverName = "CONTAINER",
         .valueLabels = {"Cap.", "Flag BV", "Key or -1", "Set to 0"},
         .valueWindows = {None, ConBV, None, None}},
        {.caption = "Note",
         .number = 16,
         .serverName = "NOTE",
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Drink Con.",
         .number = 17,
         .serverName = "LIQ CONTAINER",
         .valueLabels = {"Cap", "Current", "Liquid", "0 or Poison"},
         .valueWindows = {None, None, LiquidTypes, None}},
        {.caption = "Key",
         .number = 18,
         .serverName = "KEY",
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Food",
         .number = 19,
         .serverName = "FOOD",
         .valueLabels = {"Hours", "Unused", "Unused", "0 or Poison"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Money",
         .number = 20,
         .serverName = "MONEY",
         .valueLabels = {"Coins", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Pen",
         .number = 21,
         .serverName = "PEN",
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Boat",
         .number = 22,
         .serverName = "BOAT",
         .valueLabels = {"Unused", "Unused", "Unused", "Unused"},
         .valueWindows = {None, None, None, None}},
        {.caption = "Fountain",
         .number = 23,
         .serverName = "FOUNTAIN",
         .valueLabels = {"Cap", "Current", "Liquid", "0 or Poison"},
         .valueWindows = {None, None, LiquidTypes, None}},
    };
    return types;
}

const OptionLayout kObjectTypeLayout{
    .namePrefix = "Option", .firstNumber = 1, .fill = Fill::AlongRows, .lineSizes = {5, 5, 5, 4}};

const FlagTable& extraFlagsTable()
{
    static const FlagTable table{
        .name = "Effects",
        .caption = "Effects",
        .boxes = {{.name = "Effect1", .caption = "Glow", .flag = 0},
                  {.name = "Effect2", .caption = "Hum", .flag = 1},
                  {.name = "Effect3", .caption = "No Rent", .flag = 2},
                  {.name = "Effect4", .caption = "No Donate", .flag = 3},
                  {.name = "Effect5", .caption = "No Invisible", .flag = 4},
                  {.name = "Effect6", .caption = "Invisible", .flag = 5},
                  {.name = "Effect7", .caption = "Magic", .flag = 6},
                  {.name = "Effect8", .caption = "No Drop", .flag = 7},
                  {.name = "Effect9", .caption = "Bless", .flag = 8},
                  {.name = "Effect10", .caption = "Anti-Good", .flag = 9},
                  {.name = "Effect11", .caption = "Anti-Evil", .flag = 10},
                  {.name = "Effect12", .caption = "Anti-Neutral", .flag = 11},
                  {.name = "Effect13", .caption = "Anti-MagicUser", .flag = 12},
                  {.name = "Effect14", .caption = "Anti-Cleric", .flag = 13},
                  {.name = "Effect15", .caption = "Anti-Thief", .flag = 14},
                  {.name = "Effect16", .caption = "Anti-Warrior", .flag = 15},
                  {.name = "Effect17", .caption = "No Sell", .flag = 16}},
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
        .boxes = {{.name = "Wear1", .caption = "Take", .flag = 0},
                  {.name = "Wear2", .caption = "Finger", .flag = 1},
                  {.name = "Wear3", .caption = "Neck", .flag = 2},
                  {.name = "Wear4", .caption = "Body", .flag = 3},
                  {.name = "Wear5", .caption = "Head", .flag = 4},
                  {.name = "Wear6", .caption = "Legs", .flag = 5},
                  {.name = "Wear7", .caption = "Feet", .flag = 6},
                  {.name = "Wear8", .caption = "Hands", .flag = 7},
                  {.name = "Wear9", .caption = "Arms", .flag = 8},
                  {.name = "Wear10", .caption = "Shield", .flag = 9},
                  {.name = "Wear11", .caption = "About", .flag = 10},
                  {.name = "Wear12", .caption = "Waist", .flag = 11},
                  {.name = "Wear13", .caption = "Wrist", .flag = 12},
                  {.name = "Wear14", .caption = "Wield", .flag = 13},
                  {.name = "Wear15", .caption = "Hold", .flag = 14}},
        .columnSizes = {8, 7},
        .form = FlagForm::Letter,
    };
    return table;
}

} // namespace tessary
