#include "map/WorldRooms.h"

#include "map/MapSvg.h"
#include "map/ZoneLayout.h"

namespace tessary::map {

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

std::vector<WorldRoom> roomsOfZone(const world::ParsedWorld& world, const world::ZoneRange& zone,
                                   std::optional<std::size_t> skipFile)
{
    std::vector<WorldRoom> rooms;
    for (const world::RecordLocation& at : world.index.recordsOfZone(zone)) {
        const world::ParsedRecord& record = world.index.record(at);
        if (record.type != world::RecordType::Room || at.file == skipFile)
            continue;
        const world::RoomFacts* facts = roomFactsOf(world.index.file(at.file), record);
        if (!facts)
            continue;
        WorldRoom room{mapRoomOf(record, *facts), at.file, record.hashLine.begin};
        rooms.push_back(std::move(room));
    }
    return rooms;
}

OutsideRoom outsideRoomOf(const world::WorldIndex& index, int vnum)
{
    OutsideRoom room;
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
    const ZoneLayout layout = layOutZone(rooms);
    ZoneMap map;
    map.drawing =
        drawZone(rooms, layout, [&](int vnum) { return outsideRoomOf(world.index, vnum); });
    map.title = "Zone " + std::to_string(number);
    const world::ParsedRecord& header = world.index.record(zone->zone);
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
