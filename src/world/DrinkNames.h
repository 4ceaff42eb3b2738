#pragma once

#include <span>
#include <string_view>

namespace tessary::world {

// The server's names of the liquids, by liquid number (value 2 of a drink
// container): 3.1 wants one of them as a drink container's last alias.
std::span<const std::string_view> drinkNames();

// Whether `word` is one of `names`, as the server compares them (without
// case).
bool isDrinkName(std::span<const std::string_view> names, std::string_view word);

} // namespace tessary::world
