/*
 * Converts between a flag field's written text and lists of flag numbers, using a table of boxes
 * to tell which flags a window can show. splitFlags takes a text apart, and flagText puts the
 * checked and kept lists together again, so flags without a box survive an edit.
 */
#include "common/PickTables.h"

#include "common/BitVector.h"

#include <algorithm>

namespace tessary {

bool Routing::hasOwnField(std::string_view which) const
{
    return std::find(values.begin(), values.end(), which) != values.end();
}

namespace {

bool inTable(const FlagTable& table, int k)
{
    return std::any_of(table.boxes.begin(), table.boxes.end(),
                       [k](const FlagBox& box) { return box.flag == k; });
}

// The most flags each written form holds.
std::size_t formLimit(FlagForm form)
{
    return form == FlagForm::Numeric ? 64 : 52;
}

} // namespace

std::string flagText(const FlagTable& table, const std::vector<int>& checkedFlags,
                     const std::vector<int>& keptFlags)
{
    // Starting at -1 gives a table without boxes an empty set. A highest box flag of 4 gives five
    // slots, and a kept flag 9 then grows the set to ten.
    int highest = -1;
    for (const FlagBox& box : table.boxes)
        highest = std::max(highest, box.flag);
    FlagSet flags(static_cast<std::size_t>(highest + 1), false);
    const auto set = [&flags](int k) {
        const auto bit = static_cast<std::size_t>(k);
        if (flags.size() <= bit)
            flags.resize(bit + 1, false);
        flags[bit] = true;
    };
    for (int k : checkedFlags)
        if (inTable(table, k))
            set(k);
    // Kept flags skip the table test but must fit the form: 0 to 63 for Numeric, 0 to 51
    // otherwise. Others are dropped.
    for (int k : keptFlags)
        if (k >= 0 && static_cast<std::size_t>(k) < formLimit(table.form))
            set(k);
    return table.form == FlagForm::Numeric ? numericForm(flags) : letterForm(flags);
}

SplitFlags splitFlags(const FlagTable& table, std::string_view text)
{
    SplitFlags split;
    const FlagSet flags = flagSetOf(text);
    for (std::size_t k = 0; k < flags.size(); ++k)
        if (flags[k])
            (inTable(table, static_cast<int>(k)) ? split.checked : split.kept)
                .push_back(static_cast<int>(k));
    return split;
}

} // namespace tessary
