/*
 * Walks the rooms in load order with one zone index that does not go back between rooms, and gives
 * a zone or a fault for each.
 */
#include "world/RoomZones.h"

namespace tessary::world {

std::vector<RoomZone> placeRoomsInZones(std::span<const int> rooms, std::span<const ZoneSpan> zones,
                                        RoomZoneOrder order)
{
    std::vector<RoomZone> placed;
    placed.reserve(rooms.size());
    if (zones.empty()) {
        placed.assign(rooms.size(), {0, RoomZone::Fault::Outside});
        return placed;
    }
    const bool aboveTop = order == RoomZoneOrder::AboveTopBefore;
    std::size_t z = 0; // the zone of the room before
    for (const int vnum : rooms) {
        // With zones 0-99 and 200-299 and z at the second, room 150 passes under AboveTopBefore
        // but is below otherwise.
        const bool below = aboveTop ? z > 0 && vnum <= zones[z - 1].top : vnum < zones[z].bottom;
        if (below) {
            placed.push_back({z, RoomZone::Fault::Below});
            continue;
        }
        while (z < zones.size() && vnum > zones[z].top)
            ++z;
        if (z == zones.size()) {
            // Back to a valid index, since the next room reads zones[z].
            z = zones.size() - 1;
            placed.push_back({z, RoomZone::Fault::Outside});
            continue;
        }
        placed.push_back({z, RoomZone::Fault::None});
    }
    return placed;
}

} // namespace tessary::world
