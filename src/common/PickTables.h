#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// How a shared window chooses the field it writes: the opener sets the
// window's routing value `Which` before each opening and names the field that
// value stands for.
struct Routing {
    // The values of `Which` that each have a field of their own ("1", "2" and
    // "3" for the three spell values of an object).
    std::vector<std::string_view> values;
    // Whether every other value writes one further field (the object's value
    // 3 for the weapon types, whose "1" is the mobile's bare-hand attack). A
    // window that is not routed has only this field. Without it, a value that
    // is none of `values` writes nothing.
    bool otherValues = false;

    // Whether `which` is one of the values with a field of their own.
    bool hasOwnField(std::string_view which) const;
};

// A window with one field to write, whatever `Which` holds.
inline const Routing kNotRouted{.values = {}, .otherValues = true};

// Whether the builder may resize a window, or its border is fixed to its layout.
enum class Border { Fixed, Sizable };

// One button of a pick-list window: its caption and the number it writes.
struct PickChoice {
    std::string_view caption;
    int value;
};

// A pick-list window: its objectName and caption, the buttons in display
// order (down each column, then across), how many buttons each column holds,
// the value of the default button (Enter) if it has one, its routing and its
// border. Buttons are named Command1, Command2, ... in display order.
struct PickListTable {
    std::string_view name;
    std::string_view caption;
    std::vector<PickChoice> choices;
    std::vector<int> columnSizes;
    std::optional<int> defaultValue;
    Routing routing = kNotRouted;
    Border border = Border::Fixed;
};

// How a group of option buttons fills its grid: down each column, or along
// each row, with this many buttons in each column or row. The buttons are
// named `namePrefix` and a number counting from `firstNumber`.
enum class Fill { DownColumns, AlongRows };
struct OptionLayout {
    std::string_view namePrefix;
    int firstNumber;
    Fill fill;
    std::vector<int> lineSizes;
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

// A flag window, or a group of flag boxes in a record dialog: its objectName
// and caption, the boxes in display order (down each column, then across),
// the written form, whether Ok unchecks the boxes again, its routing and its
// border.
struct FlagTable {
    std::string_view name;
    std::string_view caption;
    std::vector<FlagBox> boxes;
    std::vector<int> columnSizes;
    FlagForm form;
    bool clearAfterOk = false;
    Routing routing = kNotRouted;
    Border border = Border::Fixed;
};

// The written form of the flags checked in a flag window: the flags that are
// not in the table are left out, except `keptFlags`, flags a record had that
// the window has no box for, which are written as they were.
std::string flagText(const FlagTable& table, const std::vector<int>& checkedFlags,
                     const std::vector<int>& keptFlags = {});

// The flags of a written flag field, split into those the table has a box
// for (`checked`) and the others (`kept`), for flagText to write back.
struct SplitFlags {
    std::vector<int> checked;
    std::vector<int> kept;
};
SplitFlags splitFlags(const FlagTable& table, std::string_view text);

} // namespace tessary
