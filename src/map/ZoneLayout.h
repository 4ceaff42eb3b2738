#pragma once

#include "map/MapRoom.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace tessary::map {

// A place on the map's grid: x grows to the east, y to the south, and each
// layer is a floor (up is the layer above).
struct Cell {
    int x = 0;
    int y = 0;
    int layer = 0;

    friend auto operator<=>(const Cell&, const Cell&) = default;
};

// The cell an exit in `direction` leads to from `cell` on a straight grid.
Cell stepFrom(const Cell& cell, int direction);

// Where an exit leads, as the layout sees it.
enum class ExitTarget {
    Room,    // a room of the zone
    Outside, // a room number not among the zone's rooms (another zone, or none)
};

// An exit of a laid-out room.
struct LaidExit {
    int from = 0;
    int direction = 0;
    int to = 0;
    ExitTarget target = ExitTarget::Room;
    bool bent = false;   // its target is not in the next cell in its direction
    bool oneWay = false; // no exit of the target leads back
    // A two-way exit is drawn once: from the room the pair is seen from
    // first; the other one of the pair is `drawn` false.
    bool drawn = true;
    int backDirection = -1; // the direction of the exit back, when there is one
};

// The zone's rooms on the grid.
struct ZoneLayout {
    int start = 0;               // the room the layout starts from
    std::map<int, Cell> cells;   // every room of the zone by vnum
    std::vector<LaidExit> exits; // every exit, by room and then direction
    std::vector<int> unreached;  // rooms no exit of another room of the zone leads to
    std::vector<int> layers;     // the layers that hold rooms, lowest first
    // Rooms the zone's files hold outside every zone's range, in a group of
    // their own east of the zone's (the margin), sorted.
    std::vector<int> apart;

    std::optional<Cell> cellOf(int vnum) const;
};

// Lays out `rooms` (one zone's): from the start room (`pinned`, when it is
// among them, else the lowest vnum) every exit is followed, north up and
// east right, up and down to the layer above and below. A room whose cell is
// taken goes to the nearest free cell of its layer and its exit is bent.
// Rooms that no exit reaches start a new group east of those placed. With
// `previous`, every room it placed keeps its cell: an added room moves no
// other.
ZoneLayout layOutZone(std::span<const MapRoom> rooms, const ZoneLayout* previous = nullptr,
                      std::optional<int> pinned = {});

// `zone` with `apart` (rooms its files hold beyond every zone's range) laid
// out on their own and put two columns east of its rooms. An exit between
// the two groups is drawn one way, from each side that has one.
ZoneLayout withRoomsApart(ZoneLayout zone, std::span<const MapRoom> apart);

} // namespace tessary::map
