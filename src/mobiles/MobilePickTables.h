#pragma once

#include "common/PickTables.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// The action and affection flags of a mobile record, as their flag windows
// offer them (MobAction, MobAffection). Both write the letter form and keep
// their boxes between openings; `Which` names the mobile dialog to write.
const FlagTable& mobActionTable();
const FlagTable& mobAffectionTable();

// Routing values of the mobile flag windows: the dialog that opened them.
inline constexpr std::string_view kFlagsForSimpleMobile = "S";
inline constexpr std::string_view kFlagsForEnhancedMobile = "E";

// An input prompt that lists the numbers a field may hold, one per line.
struct ChoicePrompt {
    std::string_view title;
    std::vector<std::string_view> lines;
};

// The prompt's text: its lines joined by a line feed.
std::string promptText(const ChoicePrompt& prompt);

const ChoicePrompt& loadPositionPrompt();    // the position a mobile is loaded in
const ChoicePrompt& defaultPositionPrompt(); // the position it returns to
const ChoicePrompt& sexPrompt();

} // namespace tessary
