#pragma once

#include "world/ParsedFile.h"
#include "world/ParsedRecord.h"
#include "world/Server.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::map {

// Directions as the exits number them.
enum Direction { North = 0, East = 1, South = 2, West = 3, Up = 4, Down = 5 };
inline constexpr int kDirectionCount = 6;

// The direction that leads back: north for south, up for down.
int oppositeOf(int direction);

// One exit of a room as the map needs it.
struct MapExit {
    int direction = 0;
    int target = -1;
    int door = 0;         // 0 none, 1 door, 2 pickproof door
    int key = -1;         // -1 or 0: no key
    std::size_t line = 0; // offset of its "D" line in the room's record text
    std::string keywords; // its keyword line, without the "~"

    bool hasDoor() const { return door == 1 || door == 2; }
    bool locked() const { return hasDoor() && key != -1 && key != 0; }
    friend bool operator==(const MapExit&, const MapExit&) = default;
};

// A room: its number, name, sector, flags and exits (in the order it lists
// them; a second exit in one direction replaces the first, as the server
// reads it).
struct MapRoom {
    int vnum = 0;
    std::string name;
    int sector = 0;
    std::uint64_t flags = 0;
    std::vector<MapExit> exits;

    const MapExit* exit(int direction) const;
    friend bool operator==(const MapRoom&, const MapRoom&) = default;
};

// The room of a room record as its file's reader read it: `facts` is the
// record's entry among the file's rooms. Offsets are those of the text the
// record was read from.
MapRoom mapRoomOf(const world::ParsedRecord& record, const world::RoomFacts& facts);

// The entry of `record` among the rooms of `file`; none for a record that is
// not a room.
const world::RoomFacts* roomFactsOf(const world::ParsedFile& file,
                                    const world::ParsedRecord& record);

// Every room of a world file's text (or a part of one holding whole room
// records), in the order they stand.
std::vector<MapRoom> mapRoomsOf(std::string_view text, world::Server server);

} // namespace tessary::map
