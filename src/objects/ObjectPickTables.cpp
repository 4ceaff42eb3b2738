/*
 * Supplies the choices behind the windows that fill object values, affect locations and container
 * flags. Each table is built on the first call of its function and shared by reference from then
 * on. objectTypes() decides which window an object value opens, while EditAffects opens the where
 * list itself. Where one list serves several fields, the opener passes a routing string, and the
 * table's routing says which strings it accepts. The numbers are record data, so captions and
 * order can change but a choice's number can't without changing what it means in existing records.
 */
#include "objects/ObjectPickTables.h"

#include "world/Spells.h"

#include <algorithm>
#include <cctype>

namespace tessary {

const PickListTable& liquidTypesTable()
{
    // Two columns of 8 take the 16 choices. 0 is Water, a real liquid, so no entry stands for
    // "none" and there is no default. Drink containers and fountains open this list for their
    // value at index 2.
    static const PickListTable table{
        .name = "LiquidTypes",
        .caption = "Liquid Types",
        .choices = {{.caption = "Water", .value = 0},
                    {.caption = "Beer", .value = 1},
                    {.caption = "Wine", .value = 2},
                    {.caption = "Ale", .value = 3},
                    {.caption = "Dark Ale", .value = 4},
                    {.caption = "Whisky", .value = 5},
                    {.caption = "Lemonade", .value = 6},
                    {.caption = "Fire Breather", .value = 7},
                    {.caption = "Local Special", .value = 8},
                    {.caption = "Slime", .value = 9},
                    {.caption = "Milk", .value = 10},
                    {.caption = "Tea", .value = 11},
                    {.caption = "Coffee", .value = 12},
                    {.caption = "Blood", .value = 13},
                    {.caption = "Salt Water", .value = 14},
                    {.caption = "Clear Water", .value = 15}},
        .columnSizes = {8, 8},
        .defaultValue = std::nullopt,
    };
    return table;
}

const PickListTable& weaponTypesTable()
{
    // Three columns of 5 take the 15 choices. kWeaponTypesForObject ("0") has no entry in the
    // routing because otherValues covers it.
    static const PickListTable table{
        .name = "WeaponTypes",
        .caption = "Weapon Types",
        .choices = {{.caption = "Hit / Hits", .value = 0},
                    {.caption = "Sting / Stings", .value = 1},
                    {.caption = "Whip / Whips", .value = 2},
                    {.caption = "Slash / Slashes", .value = 3},
                    {.caption = "Bite / Bites", .value = 4},
                    {.caption = "Bludgeon / Bludgeons", .value = 5},
                    {.caption = "Crush / Crushes", .value = 6},
                    {.caption = "Pound / Pounds", .value = 7},
                    {.caption = "Claw / Claws", .value = 8},
                    {.caption = "Maul / Mauls", .value = 9},
                    {.caption = "Thrash / Thrashes", .value = 10},
                    {.caption = "Pierce / Pierces", .value = 11},
                    {.caption = "Blast / Blasts", .value = 12},
                    {.caption = "Punch / Punches", .value = 13},
                    {.caption = "Stab / Stabs", .value = 14}},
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
    for (const world::Spell& spell : world::spells())
        sorted.push_back({.caption = spell.name, .value = spell.number});
    // Sorting compares lower-case copies, since by raw ASCII bytes "Zap" would come before
    // "armor". The captions themselves keep their case.
    auto lower = [](std::string_view s) {
        std::string out(s);
        // std::tolower needs a value that fits an unsigned char; a plain char above 127 can be
        // negative, hence the cast first.
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    std::sort(sorted.begin(), sorted.end(), [&](const PickChoice& a, const PickChoice& b) {
        return lower(a.caption) < lower(b.caption);
    });
    // Added after the sort so that it stays last; sorted with the rest it would land among the
    // spells beginning with N.
    sorted.push_back({.caption = "None", .value = -1});
    return sorted;
}

} // namespace

const PickListTable& spellListTable()
{
    // The column sizes add up to 53: places for 52 spells and "None". Scrolls and potions use
    // routes 1 to 3, wands and staffs only 3.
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
    // The columns follow the groups, so an entry added in the middle shifts the later ones unless
    // the sizes change too: 6 + 3 + 3 + 3 + 6 = 21. The numbers have gaps (7, 8, 15 and 16 are not
    // offered). The routing strings match the row numbers EditAffects passes, so a change of
    // kObjectAffects needs a change here.
    static const PickListTable table{
        .name = "WhereFlag",
        .caption = "Where Affect Field",
        .choices = {{.caption = "Strength", .value = 1},
                    {.caption = "Dexterity", .value = 2},
                    {.caption = "Intelligence", .value = 3},
                    {.caption = "Wisdom", .value = 4},
                    {.caption = "Constitution", .value = 5},
                    {.caption = "Charisma", .value = 6},
                    {.caption = "Age", .value = 9},
                    {.caption = "Weight", .value = 10},
                    {.caption = "Height", .value = 11},
                    {.caption = "Hit Points", .value = 13},
                    {.caption = "Mana", .value = 12},
                    {.caption = "Movement", .value = 14},
                    {.caption = "Armor Class", .value = 17},
                    {.caption = "Hitroll", .value = 18},
                    {.caption = "Damage Roll", .value = 19},
                    {.caption = "Saving: Paralyze", .value = 20},
                    {.caption = "Saving: Rods", .value = 21},
                    {.caption = "Saving: Petrify", .value = 22},
                    {.caption = "Saving: Breath", .value = 23},
                    {.caption = "Saving: Spells", .value = 24},
                    {.caption = "None", .value = 0}},
        .columnSizes = {6, 3, 3, 3, 6},
        .defaultValue = 0,
        // The where field of affect 1 to 6; any other value writes nothing.
        .routing = {.values = {"1", "2", "3", "4", "5", "6"}, .otherValues = false},
    };
    return table;
}

const FlagTable& containerFlagsTable()
{
    // Fills the value at index 1 of a container. It uses the numeric form, while the extra and
    // wear flags of the record use letters.
    static const FlagTable table{
        .name = "ConBV",
        .caption = "Container BitVectors",
        .boxes = {{.name = "Value0", .caption = "Closeable", .flag = 0},
                  {.name = "Value1", .caption = "Pick Proof", .flag = 1},
                  {.name = "Value2", .caption = "Closed", .flag = 2},
                  {.name = "Value3", .caption = "Locked", .flag = 3}},
        .columnSizes = {4},
        .form = FlagForm::Numeric,
        .clearAfterOk = true,
    };
    return table;
}

} // namespace tessary
