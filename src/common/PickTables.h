#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// One button of a pick-list window: its caption and the number it writes.
struct PickChoice {
    std::string_view caption;
    int value;
};

// A pick-list window: its objectName and caption, the buttons in display
// order (down each column, then across), how many buttons each column holds,
// and the value of the default button (Enter) if it has one. Buttons are
// named Command1, Command2, ... in display order.
struct PickListTable {
    std::string_view name;
    std::string_view caption;
    std::vector<PickChoice> choices;
    std::vector<int> columnSizes;
    std::optional<int> defaultValue;
};

// How a flag window writes its set of flags.
enum class FlagForm { Numeric, Letter };

// One check box of a flag window: its objectName, its caption, and the flag
// it stands for (flag k is the value 2^k).
struct FlagBox {
    std::string_view name;
    std::string_view caption;
    int flag;
};

// A flag window: its objectName and caption, the boxes in display order (down
// each column, then across), the written form, and whether Ok unchecks the
// boxes again.
struct FlagTable {
    std::string_view name;
    std::string_view caption;
    std::vector<FlagBox> boxes;
    std::vector<int> columnSizes;
    FlagForm form;
    bool clearAfterOk;
};

// The written form of the flags checked in a flag window.
std::string flagText(const FlagTable& table, const std::vector<int>& checkedFlags);

} // namespace tessary
