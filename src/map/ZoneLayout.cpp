#include "map/ZoneLayout.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <set>
#include <tuple>

namespace tessary::map {

namespace {

// How far the search for a free cell goes around a taken one before it
// gives up on the ring and looks past every room placed.
constexpr int kSearchRings = 8;

class Grid {
public:
    bool taken(const Cell& cell) const { return m_taken.contains(cell); }
    void put(const Cell& cell) { m_taken.insert(cell); }

    // The nearest free cell to `wanted` on its layer, rings out from it, each
    // ring walked in one fixed order.
    Cell nearestFree(const Cell& wanted) const
    {
        if (!taken(wanted))
            return wanted;
        for (int ring = 1; ring <= kSearchRings; ++ring) {
            // The ring's cells nearest first, then north before south and
            // west before east.
            std::vector<std::tuple<int, int, int>> ringCells;
            for (int dy = -ring; dy <= ring; ++dy)
                for (int dx = -ring; dx <= ring; ++dx)
                    if (std::max(std::abs(dx), std::abs(dy)) == ring)
                        ringCells.emplace_back(dx * dx + dy * dy, dy, dx);
            std::sort(ringCells.begin(), ringCells.end());
            for (const auto& [distance, dy, dx] : ringCells) {
                const Cell cell{wanted.x + dx, wanted.y + dy, wanted.layer};
                if (!taken(cell))
                    return cell;
            }
        }
        // A crowded layer: past the east edge of what is placed on it.
        int east = wanted.x;
        for (const Cell& cell : m_taken)
            if (cell.layer == wanted.layer)
                east = std::max(east, cell.x);
        return {east + 1, wanted.y, wanted.layer};
    }

    // Where a new group starts: east of every room placed, one cell apart.
    Cell newGroup() const
    {
        if (m_taken.empty())
            return {};
        int east = m_taken.begin()->x;
        int north = m_taken.begin()->y;
        for (const Cell& cell : m_taken) {
            east = std::max(east, cell.x);
            north = std::min(north, cell.y);
        }
        return {east + 2, north, 0};
    }

private:
    std::set<Cell> m_taken;
};

} // namespace

Cell stepFrom(const Cell& cell, int direction)
{
    switch (direction) {
    case North:
        return {cell.x, cell.y - 1, cell.layer};
    case East:
        return {cell.x + 1, cell.y, cell.layer};
    case South:
        return {cell.x, cell.y + 1, cell.layer};
    case West:
        return {cell.x - 1, cell.y, cell.layer};
    case Up:
        return {cell.x, cell.y, cell.layer + 1};
    case Down:
        return {cell.x, cell.y, cell.layer - 1};
    default:
        return cell;
    }
}

std::optional<Cell> ZoneLayout::cellOf(int vnum) const
{
    const auto found = cells.find(vnum);
    if (found == cells.end())
        return std::nullopt;
    return found->second;
}

ZoneLayout layOutZone(std::span<const MapRoom> rooms, const ZoneLayout* previous,
                      std::optional<int> pinned)
{
    // The rooms by vnum; the first definition of a number counts, as the
    // server finds it.
    std::map<int, const MapRoom*> byVnum;
    for (const MapRoom& room : rooms)
        byVnum.emplace(room.vnum, &room);

    ZoneLayout layout;
    if (byVnum.empty())
        return layout;
    layout.start = pinned && byVnum.contains(*pinned) ? *pinned : byVnum.begin()->first;

    Grid grid;
    std::deque<int> queue;
    const auto place = [&](int vnum, const Cell& cell) {
        layout.cells[vnum] = cell;
        grid.put(cell);
        queue.push_back(vnum);
    };
    // The rooms already placed keep their cells.
    if (previous)
        for (const auto& [vnum, cell] : previous->cells)
            if (byVnum.contains(vnum) && !grid.taken(cell)) {
                layout.cells[vnum] = cell;
                grid.put(cell);
            }
    // Without a layout to keep, the start room stands at the origin.
    if (layout.cells.empty())
        place(layout.start, Cell{});
    // Every placed room leads on to the rooms its exits reach: the start
    // room first, then those kept, in vnum order.
    for (const auto& [vnum, cell] : layout.cells)
        if (vnum != layout.start)
            queue.push_back(vnum);

    std::set<int> visited;
    auto next = byVnum.begin();
    for (;;) {
        while (!queue.empty()) {
            const int vnum = queue.front();
            queue.pop_front();
            if (!visited.insert(vnum).second)
                continue;
            const MapRoom& room = *byVnum.at(vnum);
            const Cell from = layout.cells.at(vnum);
            for (int direction = 0; direction < kDirectionCount; ++direction) {
                const MapExit* exit = room.exit(direction);
                if (!exit || !byVnum.contains(exit->target) || layout.cells.contains(exit->target))
                    continue;
                place(exit->target, grid.nearestFree(stepFrom(from, direction)));
            }
        }
        // A room that no exit of the rooms placed reaches: next to the
        // first placed room one of its exits leads to (across from it, so
        // that the exit runs straight), else in a group of its own.
        bool placed = false;
        for (const auto& [vnum, room] : byVnum) {
            if (layout.cells.contains(vnum))
                continue;
            for (int direction = 0; direction < kDirectionCount && !placed; ++direction) {
                const MapExit* exit = room->exit(direction);
                if (!exit)
                    continue;
                const auto target = layout.cells.find(exit->target);
                if (target == layout.cells.end())
                    continue;
                place(vnum, grid.nearestFree(stepFrom(target->second, oppositeOf(direction))));
                placed = true;
            }
            if (placed)
                break;
        }
        if (placed)
            continue;
        while (next != byVnum.end() && layout.cells.contains(next->first))
            ++next;
        if (next == byVnum.end())
            break;
        place(next->first, grid.newGroup());
    }

    // The exit back of `room`'s exit in `direction`: the one in the opposite
    // direction when it leads back; else the first exit of the target that
    // leads back and has no such exit of its own to pair with, as long as
    // that one's pick is this exit in turn (so that pairs are one to one).
    const auto straightBack = [&](const MapRoom& from, const MapExit& exit) -> const MapExit* {
        const auto target = byVnum.find(exit.target);
        if (target == byVnum.end())
            return nullptr;
        const MapExit* back = target->second->exit(oppositeOf(exit.direction));
        return back && back->target == from.vnum ? back : nullptr;
    };
    const auto looseBack = [&](const MapRoom& from, const MapExit& exit) -> const MapExit* {
        if (const MapExit* back = straightBack(from, exit))
            return back;
        const auto target = byVnum.find(exit.target);
        if (target == byVnum.end())
            return nullptr;
        for (int direction = 0; direction < kDirectionCount; ++direction) {
            const MapExit* back = target->second->exit(direction);
            if (back && back->target == from.vnum && !straightBack(*target->second, *back))
                return back;
        }
        return nullptr;
    };
    const auto partnerOf = [&](const MapRoom& from, int direction) -> const MapExit* {
        const MapExit* exit = from.exit(direction);
        if (!exit || exit->target == from.vnum)
            return nullptr;
        const MapExit* back = looseBack(from, *exit);
        if (!back)
            return nullptr;
        const MapExit* again = looseBack(*byVnum.at(exit->target), *back);
        return again == exit ? back : nullptr;
    };

    // The exits, their shape and their pairs.
    std::set<int> reachedFromOthers;
    for (const auto& [vnum, room] : byVnum) {
        for (int direction = 0; direction < kDirectionCount; ++direction) {
            const MapExit* exit = room->exit(direction);
            if (!exit)
                continue;
            LaidExit laid;
            laid.from = vnum;
            laid.direction = direction;
            laid.to = exit->target;
            const auto target = byVnum.find(exit->target);
            if (target == byVnum.end()) {
                laid.target = ExitTarget::Outside;
                layout.exits.push_back(laid);
                continue;
            }
            if (exit->target != vnum)
                reachedFromOthers.insert(exit->target);
            laid.bent = layout.cells.at(exit->target) != stepFrom(layout.cells.at(vnum), direction);
            const MapExit* back = partnerOf(*room, direction);
            laid.oneWay = !back || exit->target == vnum;
            if (!laid.oneWay) {
                laid.backDirection = back->direction;
                // Drawn from the lower vnum; a room's exit to itself is its own.
                laid.drawn =
                    vnum < exit->target || (vnum == exit->target && direction < back->direction);
            }
            layout.exits.push_back(laid);
        }
    }
    for (const auto& [vnum, cell] : layout.cells) {
        if (!reachedFromOthers.contains(vnum))
            layout.unreached.push_back(vnum);
        if (std::find(layout.layers.begin(), layout.layers.end(), cell.layer) ==
            layout.layers.end())
            layout.layers.push_back(cell.layer);
    }
    std::sort(layout.layers.begin(), layout.layers.end());
    return layout;
}

ZoneLayout withRoomsApart(ZoneLayout zone, std::span<const MapRoom> apart)
{
    if (apart.empty())
        return zone;
    ZoneLayout group = layOutZone(apart);
    int east = 0;
    for (const auto& [vnum, cell] : zone.cells)
        east = std::max(east, cell.x);
    int west = std::numeric_limits<int>::max();
    for (const auto& [vnum, cell] : group.cells)
        west = std::min(west, cell.x);
    const int shift = zone.cells.empty() ? 0 : east + 2 - west;
    for (auto [vnum, cell] : group.cells) {
        cell.x += shift;
        zone.cells.emplace(vnum, cell);
        zone.apart.push_back(vnum);
    }
    std::sort(zone.apart.begin(), zone.apart.end());
    for (LaidExit& exit : group.exits)
        zone.exits.push_back(exit);
    // An exit from one group to the other: an arrow to its room.
    for (LaidExit& exit : zone.exits)
        if (exit.target == ExitTarget::Outside && zone.cells.contains(exit.to)) {
            exit.target = ExitTarget::Room;
            exit.oneWay = true;
            exit.bent = true;
            exit.drawn = true;
            exit.backDirection = -1;
        }
    std::sort(zone.exits.begin(), zone.exits.end(), [](const LaidExit& a, const LaidExit& b) {
        return std::tie(a.from, a.direction) < std::tie(b.from, b.direction);
    });
    for (const int vnum : group.unreached)
        zone.unreached.push_back(vnum);
    std::sort(zone.unreached.begin(), zone.unreached.end());
    for (const int layer : group.layers)
        if (std::find(zone.layers.begin(), zone.layers.end(), layer) == zone.layers.end())
            zone.layers.push_back(layer);
    std::sort(zone.layers.begin(), zone.layers.end());
    return zone;
}

} // namespace tessary::map
