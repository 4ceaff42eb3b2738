/*
 * Holds the liquid names at the index of their liquid number, and matches a word against whichever
 * list the caller passes in.
 */
#include "world/DrinkNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tessary::world {

namespace {

// Positions count: 3 and 4 are both "ale", so a name alone does not give a number back.
constexpr std::array<std::string_view, 16> kDrinkNames{
    "water", "beer",  "wine", "ale", "ale",    "whisky", "lemonade", "firebreather",
    "local", "juice", "milk", "tea", "coffee", "blood",  "salt",     "water"};

bool sameWithoutCase(std::string_view a, std::string_view b)
{
    // The sizes must match first, since std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::span<const std::string_view> drinkNames()
{
    return kDrinkNames;
}

bool isDrinkName(std::span<const std::string_view> names, std::string_view word)
{
    return std::any_of(names.begin(), names.end(),
                       [word](std::string_view name) { return sameWithoutCase(word, name); });
}

} // namespace tessary::world
