#include "objects/ObjectPickTables.h"

#include <algorithm>
#include <cctype>

namespace tessary {

const PickListTable& liquidTypesTable()
{
    static const PickListTable table{"LiquidTypes",
                                     "Liquid Types",
                                     {{"Water", 0},
                                      {"Beer", 1},
                                      {"Wine", 2},
                                      {"Ale", 3},
                                      {"Dark Ale", 4},
                                      {"Whisky", 5},
                                      {"Lemonade", 6},
                                      {"Fire Breather", 7},
                                      {"Local Special", 8},
                                      {"Slime", 9},
                                      {"Milk", 10},
                                      {"Tea", 11},
                                      {"Coffee", 12},
                                      {"Blood", 13},
                                      {"Salt Water", 14},
                                      {"Clear Water", 15}},
                                     {8, 8},
                                     std::nullopt};
    return table;
}

const PickListTable& weaponTypesTable()
{
    static const PickListTable table{"WeaponTypes",
                                     "Weapon Types",
                                     {{"Hit / Hits", 0},
                                      {"Sting / Stings", 1},
                                      {"Whip / Whips", 2},
                                      {"Slash / Slashes", 3},
                                      {"Bite / Bites", 4},
                                      {"Bludgeon / Bludgeons", 5},
                                      {"Crush / Crushes", 6},
                                      {"Pound / Pounds", 7},
                                      {"Claw / Claws", 8},
                                      {"Maul / Mauls", 9},
                                      {"Thrash / Thrashes", 10},
                                      {"Pierce / Pierces", 11},
                                      {"Blast / Blasts", 12},
                                      {"Punch / Punches", 13},
                                      {"Stab / Stabs", 14}},
                                     {5, 5, 5},
                                     std::nullopt};
    return table;
}

namespace {

// The spells in number order; the window shows them sorted by caption.
const std::vector<PickChoice> kSpells = {{"Armor", 1},
                                         {"Teleport", 2},
                                         {"Bless", 3},
                                         {"Blindness", 4},
                                         {"Burning Hands", 5},
                                         {"Call Lightning", 6},
                                         {"Charm", 7},
                                         {"Chill Touch", 8},
                                         {"Clone", 9},
                                         {"Color Spray", 10},
                                         {"Control Weather", 11},
                                         {"Create Food", 12},
                                         {"Create Water", 13},
                                         {"Cure Blind", 14},
                                         {"Cure Critic", 15},
                                         {"Cure Light", 16},
                                         {"Curse", 17},
                                         {"Detect Align.", 18},
                                         {"Detect Invis.", 19},
                                         {"Detect Magic", 20},
                                         {"Detect Poison", 21},
                                         {"Dispel Evil", 22},
                                         {"Earthquake", 23},
                                         {"Enchant Weapon", 24},
                                         {"Energy Drain", 25},
                                         {"Fireball", 26},
                                         {"Harm", 27},
                                         {"Heal", 28},
                                         {"Invisible", 29},
                                         {"Lightning Bolt", 30},
                                         {"Locate Object", 31},
                                         {"Magic Missle", 32},
                                         {"Poison", 33},
                                         {"Prot. From Evil", 34},
                                         {"Remove Curse", 35},
                                         {"Sanctuary", 36},
                                         {"Shocking Grasp", 37},
                                         {"Sleep", 38},
                                         {"Strength", 39},
                                         {"Summon", 40},
                                         {"Ventriloquate", 41},
                                         {"Word of Recall", 42},
                                         {"Remove Poison", 43},
                                         {"Sense Life", 44},
                                         {"Animate Dead", 45},
                                         {"Dispel Good", 46},
                                         {"Group Armor", 47},
                                         {"Group Heal", 48},
                                         {"Group Recall", 49},
                                         {"Infravision", 50},
                                         {"Waterwalk", 51},
                                         {"Identify", 201}};

std::vector<PickChoice> spellsByCaptionThenNone()
{
    std::vector<PickChoice> sorted = kSpells;
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    std::sort(sorted.begin(), sorted.end(), [&](const PickChoice& a, const PickChoice& b) {
        return lower(a.caption) < lower(b.caption);
    });
    sorted.push_back({"None", -1});
    return sorted;
}

} // namespace

const PickListTable& spellListTable()
{
    static const PickListTable table{
        "SpellList", "Spell List", spellsByCaptionThenNone(), {11, 11, 11, 11, 9}, -1};
    return table;
}

const PickListTable& whereFlagTable()
{
    static const PickListTable table{"WhereFlag",
                                     "Where Affect Field",
                                     {{"Strength", 1},
                                      {"Dexterity", 2},
                                      {"Intelligence", 3},
                                      {"Wisdom", 4},
                                      {"Constitution", 5},
                                      {"Charisma", 6},
                                      {"Age", 9},
                                      {"Weight", 10},
                                      {"Height", 11},
                                      {"Hit Points", 13},
                                      {"Mana", 12},
                                      {"Movement", 14},
                                      {"Armor Class", 17},
                                      {"Hitroll", 18},
                                      {"Damage Roll", 19},
                                      {"Saving: Paralyze", 20},
                                      {"Saving: Rods", 21},
                                      {"Saving: Petrify", 22},
                                      {"Saving: Breath", 23},
                                      {"Saving: Spells", 24},
                                      {"None", 0}},
                                     {6, 3, 3, 3, 6},
                                     0};
    return table;
}

const FlagTable& containerFlagsTable()
{
    static const FlagTable table{"ConBV",
                                 "Container BitVectors",
                                 {{"Value0", "Closeable", 0},
                                  {"Value1", "Pick Proof", 1},
                                  {"Value2", "Closed", 2},
                                  {"Value3", "Locked", 3}},
                                 {4},
                                 FlagForm::Numeric,
                                 true};
    return table;
}

} // namespace tessary
