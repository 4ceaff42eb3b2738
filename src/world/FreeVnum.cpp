/*
 * Picks a vnum for a new record by choosing a zone and scanning its range upwards. Vnums in the
 * edited text count as used, and so do those the index finds in other files. Without a zone it
 * only counts on from the text's highest vnum.
 */
#include "world/FreeVnum.h"

#include <algorithm>
#include <unordered_set>

namespace tessary::world {

namespace {

std::optional<ZoneRange> zoneAsked(const WorldIndex& world, const FreeVnumQuery& query)
{
    if (query.near)
        if (std::optional<ZoneRange> zone = world.zoneOf(*query.near))
            return zone;
    if (query.fileZone)
        for (const ZoneRange& zone : world.zones())
            if (world.record(zone.zone).vnum == *query.fileZone)
                return zone;
    return std::nullopt;
}

} // namespace

std::optional<int> nextFreeVnum(const WorldIndex* world, const FreeVnumQuery& query)
{
    const std::optional<ZoneRange> zone = world ? zoneAsked(*world, query) : std::nullopt;
    if (!zone) {
        if (query.own.empty())
            return std::nullopt;
        return *std::max_element(query.own.begin(), query.own.end()) + 1;
    }
    const std::unordered_set<int> inText(query.own.begin(), query.own.end());
    const auto used = [&](int vnum) {
        if (inText.contains(vnum))
            return true;
        const std::span<const RecordLocation> defs = world->find(query.type, vnum);
        return std::any_of(defs.begin(), defs.end(), [&query](const RecordLocation& at) {
            return !query.ownFile || at.file != *query.ownFile;
        });
    };
    const int bottom = std::max(zone->bottom, 0);
    const auto firstFree = [&used](int from, int to) -> std::optional<int> {
        for (int vnum = from; vnum <= to; ++vnum)
            if (!used(vnum))
                return vnum;
        return std::nullopt;
    };
    // With zone 3000 to 3099 and `above` 3005, the scan starts at 3006; if 3006 to 3099 are all
    // taken, it starts over from 3000. An `above` outside the zone, or at its top, goes straight
    // to the full scan.
    if (query.above && *query.above >= bottom && *query.above < zone->top)
        if (const std::optional<int> vnum = firstFree(*query.above + 1, zone->top))
            return vnum;
    return firstFree(bottom, zone->top);
}

} // namespace tessary::world
