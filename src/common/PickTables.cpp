#include "common/PickTables.h"

#include "common/BitVector.h"

#include <algorithm>

namespace tessary {

std::string flagText(const FlagTable& table, const std::vector<int>& checkedFlags)
{
    int highest = -1;
    for (const FlagBox& box : table.boxes)
        highest = std::max(highest, box.flag);
    FlagSet flags(static_cast<std::size_t>(highest + 1), false);
    for (int k : checkedFlags)
        if (k >= 0 && k <= highest)
            flags[static_cast<std::size_t>(k)] = true;
    return table.form == FlagForm::Numeric ? numericForm(flags) : letterForm(flags);
}

} // namespace tessary
