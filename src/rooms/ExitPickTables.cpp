#include "rooms/ExitPickTables.h"

namespace tessary {

const PickListTable& exitsTable()
{
    // The server numbers the directions north 0, east 1, south 2, west 3, up 4, down 5.
    static const PickListTable table{
        .name = "Exits",
        .caption = "Exits",
        .choices = {{.caption = "North", .value = 0},
                    {.caption = "South", .value = 2},
                    {.caption = "East", .value = 1},
                    {.caption = "West", .value = 3},
                    {.caption = "Up", .value = 4},
                    {.caption = "Down", .value = 5}},
        .columnSizes = {6},
        .defaultValue = std::nullopt,
    };
    return table;
}

const PickListTable& doorStateTable()
{
    static const PickListTable table{
        .name = "DoorState",
        .caption = "Door State",
        .choices = {{.caption = "Open", .value = 0},
                    {.caption = "Closed", .value = 1},
                    {.caption = "Closed && Locked", .value = 2}},
        .columnSizes = {3},
        .defaultValue = std::nullopt,
    };
    return table;
}

} // namespace tessary
