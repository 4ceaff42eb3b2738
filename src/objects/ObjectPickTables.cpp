/*
 * Turns the named values of world::circleVocabulary() into the tables behind the pick-list and
 * flag windows. Each accessor builds its table on the first call, in a function-local static, and
 * hands out a reference to that same constant object afterwards. The choices come in vocabulary
 * order, in an explicit order of numbers, or sorted by caption; the routing of a table says which
 * opening values it answers to.
 */
#include "objects/ObjectPickTables.h"

#include "world/FormatTables.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <span>

namespace tessary {

namespace {

// A button for each value, in the vocabulary's order.
std::vector<PickChoice> choicesOf(std::span<const world::NamedValue> values)
{
    std::vector<PickChoice> choices;
    for (const world::NamedValue& value : values)
        choices.push_back({.caption = value.name, .value = value.number});
    return choices;
}

// A button for each of `order`'s numbers, in that order.
std::vector<PickChoice> choicesOf(std::span<const world::NamedValue> values,
                                  std::initializer_list<int> order)
{
    // Each number is both the key for the caption and the value stored, so a reordered list cannot
    // part a caption from its value.
    std::vector<PickChoice> choices;
    for (const int number : order)
        choices.push_back({.caption = world::nameOf(values, number), .value = number});
    return choices;
}

} // namespace

const PickListTable& liquidTypesTable()
{
    static const PickListTable table{
        .name = "LiquidTypes",
        .caption = "Liquid Types",
        .choices = choicesOf(world::circleVocabulary().liquids),
        .columnSizes = {8, 8},
        .defaultValue = std::nullopt,
    };
    return table;
}

const PickListTable& weaponTypesTable()
{
    // kWeaponTypesForObject, "0", is not among the listed values and so falls under otherValues.
    static const PickListTable table{
        .name = "WeaponTypes",
        .caption = "Weapon Types",
        .choices = choicesOf(world::circleVocabulary().attackTypes),
        .columnSizes = {5, 5, 5},
        .defaultValue = std::nullopt,
        // "1" is the enhanced mobile's bare-hand attack; any other value the
        // object's value 3.
        .routing = {.values = {kWeaponTypesForMobile}, .otherValues = true},
    };
    return table;
}

namespace {

std::vector<PickChoice> spellsByCaptionThenNone()
{
    std::vector<PickChoice> sorted;
    for (const world::Spell& spell : world::circleVocabulary().spells)
        sorted.push_back({.caption = spell.name, .value = spell.number});
    auto lower = [](std::string_view s) {
        std::string out(s);
        // The cast to unsigned char is required: std::tolower is undefined for a negative char
        // other than EOF.
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    // Lower-casing both sides keeps capitals from sorting ahead of small letters. std::sort is not
    // stable, so captions that differ in case alone have no fixed order.
    std::sort(sorted.begin(), sorted.end(), [&](const PickChoice& a, const PickChoice& b) {
        return lower(a.caption) < lower(b.caption);
    });
    // Added after the sort, so that None stays last instead of landing among the N's; its -1 is
    // also the table's defaultValue.
    sorted.push_back({.caption = "None", .value = -1});
    return sorted;
}

} // namespace

const PickListTable& spellListTable()
{
    // The routing follows objectTypes(): types 2 and 10 name the spell list for values 1 to 3,
    // types 3 and 4 for value 3.
    static const PickListTable table{
        .name = "SpellList",
        .caption = "Spell List",
        .choices = spellsByCaptionThenNone(),
        .columnSizes = {11, 11, 11, 11, 9},
        .defaultValue = -1,
        // Value 1, 2 or 3 of the object; any other value writes nothing.
        .routing = {.values = {"1", "2", "3"}, .otherValues = false},
    };
    return table;
}

const PickListTable& whereFlagTable()
{
    // The column sizes 6, 3, 3, 3 and 6 add up to the 21 numbers in the list and match its groups,
    // with None sharing the last one with the saves. A number added or removed there needs the
    // sizes changed too.
    static const PickListTable table{
        .name = "WhereFlag",
        .caption = "Where Affect Field",
        // The abilities, the body, the points, the rolls, the saves; None last.
        .choices =
            choicesOf(world::circleVocabulary().applyLocations,
                      {1, 2, 3, 4, 5, 6, 9, 10, 11, 13, 12, 14, 17, 18, 19, 20, 21, 22, 23, 24, 0}),
        .columnSizes = {6, 3, 3, 3, 6},
        .defaultValue = 0,
        // The where field of affect 1 to 6; any other value writes nothing.
        .routing = {.values = {"1", "2", "3", "4", "5", "6"}, .otherValues = false},
    };
    return table;
}

const FlagTable& containerFlagsTable()
{
    static const FlagTable table{
        .name = "ConBV",
        .caption = "Container BitVectors",
        .boxes =
            [] {
                std::vector<FlagBox> boxes;
                static constexpr std::array<std::string_view, 4> kNames{"Value0", "Value1",
                                                                        "Value2", "Value3"};
                const auto flags = world::circleVocabulary().containerFlags;
                // Stops at the shorter of the two lists, so a fifth flag in the vocabulary would
                // get no box until kNames and columnSizes grow.
                for (std::size_t i = 0; i < flags.size() && i < kNames.size(); ++i)
                    boxes.push_back(
                        {.name = kNames[i], .caption = flags[i].name, .flag = flags[i].number});
                return boxes;
            }(),
        .columnSizes = {4},
        .form = FlagForm::Numeric,
        .clearAfterOk = true,
    };
    return table;
}

} // namespace tessary
