/*
 * Builds the map's own copies of rooms from what the world reader found, so that later steps need
 * nothing of the parsed file. mapRoomsOf has a text read, roomFactsOf finds the facts of each
 * record, and mapRoomOf joins the two into a MapRoom with at most one exit in a direction.
 */
#include "map/MapRoom.h"

#include "world/ParsedFile.h"

namespace tessary::map {

int oppositeOf(int direction)
{
    // Indexed by direction, so the entries must follow the order of the Direction enum: East (1)
    // gives West (3). A number outside 0 to 5 comes back unchanged.
    static constexpr int kOpposite[kDirectionCount] = {South, West, North, East, Down, Up};
    return direction >= 0 && direction < kDirectionCount ? kOpposite[direction] : direction;
}

const MapExit* MapRoom::exit(int direction) const
{
    for (const MapExit& e : exits)
        if (e.direction == direction)
            return &e;
    return nullptr;
}

MapRoom mapRoomOf(const world::ParsedRecord& record, const world::RoomFacts& facts)
{
    MapRoom room;
    room.vnum = record.vnum;
    room.name = std::string(record.name);
    room.sector = facts.sector;
    room.flags = facts.flags;
    for (const world::ExitFacts& read : facts.exits) {
        MapExit exit;
        exit.direction = read.direction;
        exit.target = read.destination.vnum;
        exit.door = read.door;
        exit.key = read.key.vnum;
        std::string_view keywords = read.keywords;
        // Strips the tail in whatever order its characters stand: "gate ~\r\n" becomes "gate". A
        // tilde between words stays.
        while (!keywords.empty() && (keywords.back() == '~' || keywords.back() == '\r' ||
                                     keywords.back() == '\n' || keywords.back() == ' '))
            keywords.remove_suffix(1);
        exit.keywords = std::string(keywords);
        exit.line = read.line;
        // A second exit in a direction replaces the first.
        std::erase_if(room.exits,
                      [&](const MapExit& other) { return other.direction == exit.direction; });
        // The replacement goes to the end of the list: north, east, north leaves east, north.
        room.exits.push_back(exit);
    }
    return room;
}

const world::RoomFacts* roomFactsOf(const world::ParsedFile& file,
                                    const world::ParsedRecord& record)
{
    // `facts` is an index into the file's rooms, so its bound is checked before it is used.
    if (record.type != world::RecordType::Room || record.facts >= file.facts.rooms.size())
        return nullptr;
    return &file.facts.rooms[record.facts];
}

std::vector<MapRoom> mapRoomsOf(std::string_view text, world::Server server)
{
    world::ParsedFile file;
    file.kind = FileKind::World;
    file.bytes = text;
    file.facts.keepFields = false;
    file.facts.keepReferences = false;
    world::readFile(file, server);
    std::vector<MapRoom> rooms;
    for (const world::ParsedRecord& record : file.records())
        if (const world::RoomFacts* facts = roomFactsOf(file, record))
            rooms.push_back(mapRoomOf(record, *facts));
    return rooms;
}

} // namespace tessary::map
