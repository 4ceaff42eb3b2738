#pragma once

#include <span>
#include <string_view>

namespace tessary::world {

// A spell an object can hold (scroll, wand, staff, potion): its number in the
// object's values and its name.
struct Spell {
    std::string_view name;
    int number;
};

// The server's spells, in number order.
std::span<const Spell> spells();
// tbaMUD's spells: CircleMUD's 1 to 51, then 52 to 54 (identify among them).
std::span<const Spell> tbaSpells();

// Whether `number` is one of `known`, or -1 or 0 (no spell).
bool isSpellOrNone(std::span<const Spell> known, int number);

} // namespace tessary::world
