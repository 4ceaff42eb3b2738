/*
 * Describes two flag windows as constant data: the boxes, their captions and flag numbers, and how
 * they are laid out. Each table is built on the first call and returned by reference, so callers
 * share one instance that lives until the program ends.
 */
#include "shops/ShopPickTables.h"

namespace tessary {

const FlagTable& shopFlagsTable()
{
    static const FlagTable table{
        .name = "ShopBitV",
        .caption = "Shop BitVector",
        .boxes = {{.name = "Check1", .caption = "Will Start Fight", .flag = 0},
                  {.name = "Check2", .caption = "Will Bank Money Over 15,000", .flag = 1}},
        .columnSizes = {2},
        .form = FlagForm::Numeric,
        .clearAfterOk = false,
    };
    return table;
}

const FlagTable& withWhoFlagsTable()
{
    // The column size matches the number of boxes, 7 here and 2 in the table above, so adding a
    // box means changing both.
    static const FlagTable table{
        .name = "WWhoBitV",
        .caption = "With Who BitVector",
        .boxes = {{.name = "Check1", .caption = "No Good", .flag = 0},
                  {.name = "Check2", .caption = "No Evil", .flag = 1},
                  {.name = "Check3", .caption = "No Neutral", .flag = 2},
                  {.name = "Check4", .caption = "No Magic User", .flag = 3},
                  {.name = "Check5", .caption = "No Cleric", .flag = 4},
                  {.name = "Check6", .caption = "No Thief", .flag = 5},
                  {.name = "Check7", .caption = "No Warrior", .flag = 6}},
        .columnSizes = {7},
        .form = FlagForm::Numeric,
        .clearAfterOk = false,
    };
    return table;
}

} // namespace tessary
