#pragma once

#include "map/MapDrawing.h"
#include "map/MapRoom.h"
#include "world/ParsedWorld.h"

#include <optional>
#include <string>
#include <vector>

namespace tessary::map {

// A room of a world folder and where its record stands.
struct WorldRoom {
    MapRoom room;
    std::size_t file = 0;     // the index's file
    std::size_t hashLine = 0; // offset of its "#" line in the file's bytes
};

// The zone numbered `number` (its "#" line), if the world has it.
std::optional<world::ZoneRange> zoneNumbered(const world::WorldIndex& index, int number);
// The zone's number (the vnum of its record).
int zoneNumberOf(const world::WorldIndex& index, const world::ZoneRange& zone);

// Every room record in the zone's range, in file order, as the world's parse
// read it (its rooms' facts: no text is read again); with `skipFile`, none of
// the index's file of that number.
std::vector<WorldRoom> roomsOfZone(const world::ParsedWorld& world, const world::ZoneRange& zone,
                                   std::optional<std::size_t> skipFile = std::nullopt);

// The rooms the zone's world files (those holding rooms of its range) hold
// outside every zone's range: the server loads them, but no zone resets
// them. In file order; with `skipFile`, none of that file.
std::vector<WorldRoom> roomsBesideZone(const world::ParsedWorld& world,
                                       const world::ZoneRange& zone,
                                       std::optional<std::size_t> skipFile = std::nullopt);

// What the world knows of a room outside a zone.
OutsideRoom outsideRoomOf(const world::WorldIndex& index, int vnum);

// The map of a world's zone and its caption ("Zone 30: Millbrook").
struct ZoneMap {
    MapDrawing drawing;
    std::string title;
};

// The map of the zone numbered `number` of `world`; none when it has no
// such zone.
std::optional<ZoneMap> zoneMapOf(const world::ParsedWorld& world, int number);

// The SVG of that map.
std::optional<std::string> zoneMapSvg(const world::ParsedWorld& world, int number);

} // namespace tessary::map
