#include "rooms/ExitPickTables.h"

#include "world/FormatTables.h"

#include <initializer_list>
#include <vector>

namespace tessary {

namespace {

// The directions numbered `order`, in that order, as pick-list buttons.
std::vector<PickChoice> directionChoices(std::initializer_list<int> order)
{
    std::vector<PickChoice> choices;
    for (const int number : order)
        choices.push_back({.caption = world::directions()[static_cast<std::size_t>(number)].name,
                           .value = number});
    return choices;
}

} // namespace

const PickListTable& exitsTable()
{
    // The server numbers the directions north 0, east 1, south 2, west 3, up 4, down 5.
    static const PickListTable table{
        .name = "Exits",
        .caption = "Exits",
        .choices = directionChoices({0, 2, 1, 3, 4, 5}),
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
