#include "common/PickTables.h"

#include "common/BitVector.h"

#include <algorithm>

namespace tessary {

bool Routing::hasOwnField(std::string_view which) const
{
    return std::find(values.begin(), values.end(), which) != values.end();
}

std::string flagText(const FlagTable& table, const std::vector<int>& checkedFlags)
{
    int highest = -1;
    for (const FlagBox& box : table.boxes)
        highest = std::max(highest, box.flag);
    FlagSet flags(static_cast<std::size_t>(highest + 1), false);
    for (int k : checkedFlags) {
        const bool inTable = std::any_of(table.boxes.begin(), table.boxes.end(),
                                         [k](const FlagBox& box) { return box.flag == k; });
        if (inTable)
            flags[static_cast<std::size_t>(k)] = true;
    }
    return table.form == FlagForm::Numeric ? numericForm(flags) : letterForm(flags);
}

} // namespace tessary
