/*
 * Holds the fixed pick list of equip positions and hands out one shared copy by const reference.
 * Each choice's value equals its place in the list counted from 0, from Light at 0 to Held at 17.
 */
#include "rooms/LocationTable.h"

namespace tessary {

const PickListTable& locationTable()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The column sizes 9 and 9 add up to the 18 choices.
    static const PickListTable table{
        .name = "Location",
        .caption = "Equip Position",
        .choices = {{.caption = "Light", .value = 0},
                    {.caption = "Rt. Finger", .value = 1},
                    {.caption = "Lt. Finger", .value = 2},
                    {.caption = "Neck #1", .value = 3},
                    {.caption = "Neck #2", .value = 4},
                    {.caption = "Body", .value = 5},
                    {.caption = "Head", .value = 6},
                    {.caption = "Legs", .value = 7},
                    {.caption = "Feet", .value = 8},
                    {.caption = "Hands", .value = 9},
                    {.caption = "Arms", .value = 10},
                    {.caption = "Shield", .value = 11},
                    {.caption = "About", .value = 12},
                    {.caption = "Waist", .value = 13},
                    {.caption = "Rt. Wrist", .value = 14},
                    {.caption = "Lt. Wrist", .value = 15},
                    {.caption = "Weapon", .value = 16},
                    {.caption = "Held", .value = 17}},
        .columnSizes = {9, 9},
        .defaultValue = std::nullopt,
    };
    return table;
}

} // namespace tessary
