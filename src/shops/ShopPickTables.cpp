/*
 * Builds the two flag tables of the shop dialog from the shop and with-who flags in the world
 * vocabulary. Each table is a function-local static, so it is filled on the first call and later
 * calls return the same object.
 */
#include "shops/ShopPickTables.h"

#include "world/FormatTables.h"

#include <array>
#include <span>

namespace tessary {

namespace {

// A box for each flag, Check1 on, in bit order.
std::vector<FlagBox> checkBoxes(std::span<const world::NamedValue> flags)
{
    static constexpr std::array<std::string_view, 7> kNames{"Check1", "Check2", "Check3", "Check4",
                                                            "Check5", "Check6", "Check7"};
    std::vector<FlagBox> boxes;
    // The shorter of the two lengths ends the loop: three flags give Check1 to Check3, and an
    // eighth flag would get no box.
    for (std::size_t i = 0; i < flags.size() && i < kNames.size(); ++i)
        boxes.push_back({.name = kNames[i], .caption = flags[i].name, .flag = flags[i].number});
    return boxes;
}

} // namespace

const FlagTable& shopFlagsTable()
{
    static const FlagTable table{
        .name = "ShopBitV",
        .caption = "Shop BitVector",
        .boxes = checkBoxes(world::circleVocabulary().shopFlags),
        .columnSizes = {2},
        .form = FlagForm::Numeric,
        .clearAfterOk = false,
    };
    return table;
}

const FlagTable& withWhoFlagsTable()
{
    static const FlagTable table{
        .name = "WWhoBitV",
        .caption = "With Who BitVector",
        .boxes = checkBoxes(world::circleVocabulary().withWhoFlags),
        .columnSizes = {7},
        .form = FlagForm::Numeric,
        .clearAfterOk = false,
    };
    return table;
}

} // namespace tessary
