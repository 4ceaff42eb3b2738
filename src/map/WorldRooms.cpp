/*
 * Picks the rooms of one zone out of a parsed world and has them drawn. A zone is found by number,
 * its rooms are gathered together with the rooms beside it that no zone claims, and both sets go
 * through layout and drawing to a titled map, which can then be written as SVG. The world is only
 * read, and a number without a zone gives an empty result all the way up.
 */
#include "map/WorldRooms.h"

#include "map/MapSvg.h"
#include "map/ZoneLayout.h"

#include <set>

namespace tessary::map {

// Goes through the zones in index order, so the first one wins if two share a number.
std::optional<world::ZoneRange> zoneNumbered(const world::WorldIndex& index, int number)
{
    for (const world::ZoneRange& zone : index.zones())
        if (index.record(zone.zone).vnum == number)
            return zone;
    return std::nullopt;
}

int zoneNumberOf(const world::WorldIndex& index, const world::ZoneRange& zone)
{
    return index.record(zone.zone).vnum;
}

namespace {

// The room of the record at `at` as the world's parse read it; false in
// `read` when the record holds no room.
WorldRoom worldRoomOf(const world::ParsedWorld& world, const world::RecordLocation& at, bool& read)
{
    const world::ParsedRecord& record = world.index.record(at);
    const world::RoomFacts* facts = roomFactsOf(world.index.file(at.file), record);
    read = facts != nullptr;
    if (!read)
        return {};
    // The hash line's offset is kept with the file's index so that a caller can find the record
    // again in the file's bytes.
    return {mapRoomOf(record, *facts), at.file, record.hashLine.begin};
}

} // namespace

std::vector<WorldRoom> roomsOfZone(const world::ParsedWorld& world, const world::ZoneRange& zone,
                                   std::optional<std::size_t> skipFile)
{
    std::vector<WorldRoom> rooms;
    for (const world::RecordLocation& at : world.index.recordsOfZone(zone)) {
        // An empty `skipFile` compares unequal to every file number, so by default nothing is
        // skipped.
        if (world.index.record(at).type != world::RecordType::Room || at.file == skipFile)
            continue;
        bool read = false;
        WorldRoom room = worldRoomOf(world, at, read);
        if (read)
            rooms.push_back(std::move(room));
    }
    return rooms;
}

std::vector<WorldRoom> roomsBesideZone(const world::ParsedWorld& world,
                                       const world::ZoneRange& zone,
                                       std::optional<std::size_t> skipFile)
{
    // A set, so a file with many rooms of the zone is searched once, and files come in index
    // order.
    std::set<std::size_t> files;
    for (const world::RecordLocation& at : world.index.recordsOfZone(zone))
        if (world.index.record(at).type == world::RecordType::Room)
            files.insert(at.file);
    std::vector<WorldRoom> rooms;
    for (const std::size_t file : files) {
        if (file == skipFile)
            continue;
        const auto& records = world.index.file(file).records();
        for (std::size_t i = 0; i < records.size(); ++i) {
            // A room in any zone's range is passed over, not just one of this zone. Two zones with
            // rooms in the same file therefore both get that file's unclaimed rooms.
            if (records[i].type != world::RecordType::Room || world.index.zoneOf(records[i].vnum))
                continue;
            bool read = false;
            WorldRoom room = worldRoomOf(world, {file, i}, read);
            if (read)
                rooms.push_back(std::move(room));
        }
    }
    return rooms;
}

OutsideRoom outsideRoomOf(const world::WorldIndex& index, int vnum)
{
    OutsideRoom room;
    // Existence and zone are looked up separately, so a number that no room has can still come
    // back with a zone.
    room.exists = !index.find(world::RecordType::Room, vnum).empty();
    if (const std::optional<world::ZoneRange> zone = index.zoneOf(vnum))
        room.zone = zoneNumberOf(index, *zone);
    return room;
}

std::optional<ZoneMap> zoneMapOf(const world::ParsedWorld& world, int number)
{
    const std::optional<world::ZoneRange> zone = zoneNumbered(world.index, number);
    if (!zone)
        return std::nullopt;
    std::vector<MapRoom> rooms;
    for (WorldRoom& room : roomsOfZone(world, *zone))
        rooms.push_back(std::move(room.room));
    std::vector<MapRoom> apart;
    for (WorldRoom& room : roomsBesideZone(world, *zone))
        apart.push_back(std::move(room.room));
    // The zone is laid out alone first, so the rooms apart cannot disturb its cells; they then go
    // to its east with a column free between. If the zone ends at x 4 and the group begins at 0,
    // the group shifts by 6 and column 5 stays empty.
    const ZoneLayout layout = withRoomsApart(layOutZone(rooms), apart);
    // Joined only after the layout, since drawing needs the rooms of both groups to match the
    // cells.
    rooms.insert(rooms.end(), apart.begin(), apart.end());
    ZoneMap map;
    map.drawing =
        drawZone(rooms, layout, [&](int vnum) { return outsideRoomOf(world.index, vnum); });
    map.title = "Zone " + std::to_string(number);
    const world::ParsedRecord& header = world.index.record(zone->zone);
    // A zone without a name is titled by its number alone, with no colon: "Zone 30".
    if (!header.name.empty())
        map.title += ": " + std::string(header.name);
    return map;
}

std::optional<std::string> zoneMapSvg(const world::ParsedWorld& world, int number)
{
    const std::optional<ZoneMap> map = zoneMapOf(world, number);
    if (!map)
        return std::nullopt;
    return mapSvg(map->drawing, map->title);
}

} // namespace tessary::map
