#pragma once

#include "world/Dialect.h"

#include <cstddef>
#include <span>
#include <vector>

namespace tessary::world {

// A zone's range as its header gives it.
struct ZoneSpan {
    int bottom = 0;
    int top = 0;
};

// Where the loader puts a room: its zone (a place in the zones), or the
// fault it stops the boot at.
struct RoomZone {
    enum class Fault {
        None,
        Below,   // below the zone it stands at ("Room #v is below zone z."): `zone` is that zone
        Outside, // above every zone's top ("Room v is outside of any zone."): `zone` is the last
    };
    std::size_t zone = 0;
    Fault fault = Fault::None;
};

// Puts each room (its number, in the order the server loads the rooms) into
// a zone (in zone-index order) as the loader does, going on from the zone of
// the room before by `order`: the one rule of the checker's verdicts and of
// the renumbering's proof that rooms keep their zones. After a fault it goes
// on as the checker reports on: a room below stays at the zone of the room
// before, one outside every zone leaves the walk at the last zone. No zones:
// every room is outside.
std::vector<RoomZone> placeRoomsInZones(std::span<const int> rooms, std::span<const ZoneSpan> zones,
                                        RoomZoneOrder order);

} // namespace tessary::world
