/*
 * Holds two fixed spell tables and answers whether a number is in one of them. The second table is
 * built from the first at compile time, so a spell up to 51 is written once and both lists follow
 * it. Callers pick a list with spells() or tbaSpells() and pass it to isSpellOrNone(), which
 * searches whatever list it is given.
 */
#include "world/Spells.h"

#include <algorithm>
#include <array>

namespace tessary::world {

namespace {

// The numbers run from 1 to 51 without a gap and then jump to 201, so a number is not an index
// into this array.
constexpr std::array kSpells{
    Spell{.name = "Armor", .number = 1},
    Spell{.name = "Teleport", .number = 2},
    Spell{.name = "Bless", .number = 3},
    Spell{.name = "Blindness", .number = 4},
    Spell{.name = "Burning Hands", .number = 5},
    Spell{.name = "Call Lightning", .number = 6},
    Spell{.name = "Charm", .number = 7},
    Spell{.name = "Chill Touch", .number = 8},
    Spell{.name = "Clone", .number = 9},
    Spell{.name = "Color Spray", .number = 10},
    Spell{.name = "Control Weather", .number = 11},
    Spell{.name = "Create Food", .number = 12},
    Spell{.name = "Create Water", .number = 13},
    Spell{.name = "Cure Blind", .number = 14},
    Spell{.name = "Cure Critic", .number = 15},
    Spell{.name = "Cure Light", .number = 16},
    Spell{.name = "Curse", .number = 17},
    Spell{.name = "Detect Align.", .number = 18},
    Spell{.name = "Detect Invis.", .number = 19},
    Spell{.name = "Detect Magic", .number = 20},
    Spell{.name = "Detect Poison", .number = 21},
    Spell{.name = "Dispel Evil", .number = 22},
    Spell{.name = "Earthquake", .number = 23},
    Spell{.name = "Enchant Weapon", .number = 24},
    Spell{.name = "Energy Drain", .number = 25},
    Spell{.name = "Fireball", .number = 26},
    Spell{.name = "Harm", .number = 27},
    Spell{.name = "Heal", .number = 28},
    Spell{.name = "Invisible", .number = 29},
    Spell{.name = "Lightning Bolt", .number = 30},
    Spell{.name = "Locate Object", .number = 31},
    Spell{.name = "Magic Missle", .number = 32},
    Spell{.name = "Poison", .number = 33},
    Spell{.name = "Prot. From Evil", .number = 34},
    Spell{.name = "Remove Curse", .number = 35},
    Spell{.name = "Sanctuary", .number = 36},
    Spell{.name = "Shocking Grasp", .number = 37},
    Spell{.name = "Sleep", .number = 38},
    Spell{.name = "Strength", .number = 39},
    Spell{.name = "Summon", .number = 40},
    Spell{.name = "Ventriloquate", .number = 41},
    Spell{.name = "Word of Recall", .number = 42},
    Spell{.name = "Remove Poison", .number = 43},
    Spell{.name = "Sense Life", .number = 44},
    Spell{.name = "Animate Dead", .number = 45},
    Spell{.name = "Dispel Good", .number = 46},
    Spell{.name = "Group Armor", .number = 47},
    Spell{.name = "Group Heal", .number = 48},
    Spell{.name = "Group Recall", .number = 49},
    Spell{.name = "Infravision", .number = 50},
    Spell{.name = "Waterwalk", .number = 51},
    Spell{.name = "Identify", .number = 201},
};

// The same spells up to 51, then identify as a spell of its own and two more.
constexpr std::array kTbaSpells = [] {
    // The size is 52 entries, less Identify at 201, plus the three added below: 54. A second entry
    // above 51 in kSpells would enlarge this array without filling it, leaving a blank spell
    // numbered 0 at the end.
    std::array<Spell, kSpells.size() + 2> all{};
    std::size_t n = 0;
    for (const Spell& spell : kSpells)
        if (spell.number <= 51)
            all[n++] = spell;
    // Identify was left out by the test above because its number there is 201; here it continues
    // the sequence at 52.
    all[n++] = Spell{.name = "Identify", .number = 52};
    all[n++] = Spell{.name = "Fly", .number = 53};
    all[n++] = Spell{.name = "Darkness", .number = 54};
    return all;
}();

} // namespace

std::span<const Spell> spells()
{
    // The span points at static storage, so it stays valid for the whole run.
    return kSpells;
}

std::span<const Spell> tbaSpells()
{
    return kTbaSpells;
}

// The answer depends on the list: 201 is accepted with spells() and refused with tbaSpells(),
// while 52 is the other way round.
bool isSpellOrNone(std::span<const Spell> known, int number)
{
    // The two "no spell" values are tested first, so they pass even with an empty list.
    return number == -1 || number == 0 ||
           std::any_of(known.begin(), known.end(),
                       [number](const Spell& spell) { return spell.number == number; });
}

} // namespace tessary::world
