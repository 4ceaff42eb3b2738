#include "rooms/ExitPickTables.h"

namespace tessary {

const PickListTable& exitsTable()
{
    // The server numbers the directions north 0, east 1, south 2, west 3, up 4, down 5.
    static const PickListTable table{
        "Exits",
        "Exits",
        {{"North", 0}, {"South", 2}, {"East", 1}, {"West", 3}, {"Up", 4}, {"Down", 5}},
        {6},
        std::nullopt};
    return table;
}

const PickListTable& doorStateTable()
{
    static const PickListTable table{"DoorState",
                                     "Door State",
                                     {{"Open", 0}, {"Closed", 1}, {"Closed && Locked", 2}},
                                     {3},
                                     std::nullopt};
    return table;
}

} // namespace tessary
