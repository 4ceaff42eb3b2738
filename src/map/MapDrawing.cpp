#include "map/MapDrawing.h"

#include "world/FormatTables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace tessary::map {

namespace {

using namespace mapSize;

// The tints of the sectors 0 to 9.
constexpr std::string_view kSectorTints[] = {
    "#ece6da", // Inside
    "#dcdcdc", // City
    "#e4f1c6", // Field
    "#c6e2bc", // Forest
    "#eadcb8", // Hills
    "#d6c8bc", // Mountain
    "#cde6f6", // Water (Swim)
    "#b4d2ee", // Water (Boat)
    "#a8c4e4", // Underwater
    "#eef2fa", // Flying
};

// Which way an exit leaves its box: a unit step.
Point unitOf(int direction)
{
    constexpr double kDiagonal = 0.70710678118654752;
    switch (direction) {
    case North:
        return {0, -1};
    case East:
        return {1, 0};
    case South:
        return {0, 1};
    case West:
        return {-1, 0};
    case Up:
        return {kDiagonal, -kDiagonal};
    case Down:
        return {kDiagonal, kDiagonal};
    default:
        return {0, 0};
    }
}

// Where an exit in `direction` leaves the box: the middle of its side (up
// and down from its right-hand corners).
Point anchorOf(const MapBox& box, int direction)
{
    const double right = box.x + box.width;
    const double bottom = box.y + box.height;
    switch (direction) {
    case North:
        return {box.x + box.width / 2, box.y};
    case East:
        return {right, box.y + box.height / 2};
    case South:
        return {box.x + box.width / 2, bottom};
    case West:
        return {box.x, box.y + box.height / 2};
    case Up:
        return {right, box.y};
    case Down:
        return {right, bottom};
    default:
        return {box.x, box.y};
    }
}

Point plus(const Point& p, const Point& unit, double length)
{
    return {p.x + unit.x * length, p.y + unit.y * length};
}

// The point `distance` along the path, and the unit direction of the piece
// it lies on.
std::pair<Point, Point> along(const std::vector<Point>& path, double distance)
{
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double dx = path[i].x - path[i - 1].x;
        const double dy = path[i].y - path[i - 1].y;
        const double length = std::hypot(dx, dy);
        if (length <= 0)
            continue;
        const Point unit{dx / length, dy / length};
        if (distance <= length || i + 1 == path.size())
            return {plus(path[i - 1], unit, std::min(distance, length)), unit};
        distance -= length;
    }
    return {path.empty() ? Point{} : path.front(), {1, 0}};
}

std::vector<Point> reversed(std::vector<Point> path)
{
    std::reverse(path.begin(), path.end());
    return path;
}

// A door's bar across `path`, a little way from its start.
MapDoor doorOn(const std::vector<Point>& path, int room, const MapExit& exit)
{
    constexpr double kFromRoom = 14;
    constexpr double kHalfBar = 8;
    const auto [at, unit] = along(path, kFromRoom);
    const Point across{-unit.y, unit.x};
    MapDoor door;
    door.room = room;
    door.direction = exit.direction;
    door.a = plus(at, across, -kHalfBar);
    door.b = plus(at, across, kHalfBar);
    door.locked = exit.locked();
    door.key = exit.key;
    door.keyAt = plus(at, across, kHalfBar + 5);
    return door;
}

// The arrowhead at the end of `path`.
std::vector<Point> arrowAt(const std::vector<Point>& path)
{
    constexpr double kLength = 11;
    constexpr double kHalfWidth = 5;
    const Point tip = path.back();
    const Point& before = path[path.size() - 2];
    const double length = std::hypot(tip.x - before.x, tip.y - before.y);
    if (length <= 0)
        return {};
    const Point unit{(tip.x - before.x) / length, (tip.y - before.y) / length};
    const Point base = plus(tip, unit, -kLength);
    const Point across{-unit.y, unit.x};
    return {tip, plus(base, across, kHalfWidth), plus(base, across, -kHalfWidth)};
}

std::string numberText(int n)
{
    return std::to_string(n);
}

} // namespace

const MapBox* MapLayer::boxAt(const Point& p) const
{
    for (const MapBox& b : boxes)
        if (b.contains(p))
            return &b;
    return nullptr;
}

namespace {

double squared(double x)
{
    return x * x;
}

// How far `p` is from the piece a-b.
double distanceTo(const Point& p, const Point& a, const Point& b)
{
    const double length = squared(b.x - a.x) + squared(b.y - a.y);
    double t = length > 0 ? ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * (b.x - a.x)), p.y - (a.y + t * (b.y - a.y)));
}

// How far along the path the point of it nearest `p` lies, and how far `p` is from it.
std::pair<double, double> nearestOn(const std::vector<Point>& path, const Point& p)
{
    double best = std::numeric_limits<double>::max();
    double at = 0;
    double walked = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double d = distanceTo(p, path[i - 1], path[i]);
        const double length = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        if (d < best) {
            best = d;
            at = walked + std::hypot(p.x - path[i - 1].x, p.y - path[i - 1].y);
        }
        walked += length;
    }
    return {at, best};
}

double lengthOf(const std::vector<Point>& path)
{
    double length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    return length;
}

} // namespace

const MapLine* MapLayer::lineAt(const Point& p, double reach) const
{
    const MapLine* found = nullptr;
    double best = reach;
    for (const MapLine& line : lines) {
        const double d = nearestOn(line.points, p).second;
        if (d <= best) {
            best = d;
            found = &line;
        }
    }
    return found;
}

std::pair<int, int> exitAt(const MapLine& line, const Point& p)
{
    if (line.backDirection >= 0 && nearestOn(line.points, p).first > lengthOf(line.points) / 2)
        return {line.to, line.backDirection};
    return {line.from, line.direction};
}

const MapBox* MapLayer::box(int vnum) const
{
    for (const MapBox& b : boxes)
        if (b.vnum == vnum)
            return &b;
    return nullptr;
}

const MapLayer* MapDrawing::layer(int number) const
{
    for (const MapLayer& l : layers)
        if (l.layer == number)
            return &l;
    return nullptr;
}

std::string flagMarks(std::uint64_t flags)
{
    std::string marks;
    // A room flag's word in the box, by its bit.
    for (const world::RoomFlag& flag : world::circleVocabulary().roomFlags)
        if (flags >> flag.bit & 1) {
            if (!marks.empty())
                marks += ' ';
            marks += flag.mark;
        }
    return marks;
}

std::string_view sectorTint(int sector)
{
    if (sector < 0 || sector >= static_cast<int>(std::size(kSectorTints)))
        return "#ffffff";
    return kSectorTints[sector];
}

MapDrawing drawZone(std::span<const MapRoom> rooms, const ZoneLayout& layout,
                    const OutsideRooms& outside)
{
    MapDrawing drawing;
    if (layout.cells.empty())
        return drawing;
    std::map<int, const MapRoom*> byVnum;
    for (const MapRoom& room : rooms)
        byVnum.emplace(room.vnum, &room);

    int minX = layout.cells.begin()->second.x;
    int maxX = minX;
    int minY = layout.cells.begin()->second.y;
    int maxY = minY;
    for (const auto& [vnum, cell] : layout.cells) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y);
        maxY = std::max(maxY, cell.y);
    }
    drawing.width = 2 * kMarginX + (maxX - minX) * kCellWidth + kBoxWidth;
    drawing.height = 2 * kMarginY + (maxY - minY) * kCellHeight + kBoxHeight;
    std::map<int, MapLayer> layers;
    for (const int number : layout.layers)
        layers[number].layer = number;

    // The boxes, in vnum order within each layer.
    std::map<int, MapBox> boxes;
    for (const auto& [vnum, cell] : layout.cells) {
        const MapRoom& room = *byVnum.at(vnum);
        MapBox box;
        box.vnum = vnum;
        box.cell = cell;
        box.x = kMarginX + (cell.x - minX) * kCellWidth;
        box.y = kMarginY + (cell.y - minY) * kCellHeight;
        box.width = kBoxWidth;
        box.height = kBoxHeight;
        box.name = room.name.size() <= kNameLength ? room.name
                                                   : room.name.substr(0, kNameLength - 3) + "...";
        box.sector = room.sector;
        box.flags = room.flags;
        box.marks = flagMarks(room.flags);
        box.unreached = std::binary_search(layout.unreached.begin(), layout.unreached.end(), vnum);
        box.start = vnum == layout.start;
        box.up = room.exit(Up) != nullptr;
        box.down = room.exit(Down) != nullptr;
        boxes.emplace(vnum, box);
        layers[cell.layer].boxes.push_back(box);
    }

    for (const LaidExit& exit : layout.exits) {
        if (!exit.drawn)
            continue;
        const MapBox& from = boxes.at(exit.from);
        const MapExit& own = *byVnum.at(exit.from)->exit(exit.direction);
        const Point start = anchorOf(from, exit.direction);
        const Point unit = unitOf(exit.direction);
        MapLine line;
        line.from = exit.from;
        line.direction = exit.direction;
        line.to = exit.to;
        line.bent = exit.bent;

        const auto target = boxes.find(exit.to);
        const bool otherLayer =
            target != boxes.end() && target->second.cell.layer != from.cell.layer;
        if (target != boxes.end() && (exit.direction == Up || exit.direction == Down) && otherLayer)
            continue; // the box's up or down mark shows it
        if (target == boxes.end() || otherLayer) {
            // A stub with the room it leads to.
            const Point end = plus(start, unit, kStub);
            line.points = {start, end};
            if (otherLayer) {
                line.look = LineLook::Outside;
                line.label =
                    numberText(exit.to) + " (layer " + numberText(target->second.cell.layer) + ")";
            } else if (const OutsideRoom room = outside(exit.to); room.exists) {
                line.look = LineLook::Outside;
                line.label = numberText(exit.to) +
                             (room.zone ? " (zone " + numberText(*room.zone) + ")" : "");
            } else {
                line.look = LineLook::Missing;
                line.label = numberText(exit.to);
            }
            // The label beyond the stub's end, on the side it points to.
            constexpr double kCharWidth = 6.2;
            const double width = static_cast<double>(line.label.size()) * kCharWidth;
            line.labelAt = {end.x + (unit.x < 0   ? -width - 3
                                     : unit.x > 0 ? 3
                                                  : -width / 2),
                            end.y + (unit.y < 0   ? -4
                                     : unit.y > 0 ? 12
                                                  : 4)};
            if (own.hasDoor())
                line.doors.push_back(doorOn(line.points, exit.from, own));
            layers[from.cell.layer].lines.push_back(std::move(line));
            continue;
        }

        const MapBox& to = target->second;
        if (exit.from == exit.to) {
            // An exit to its own room: a loop out of its side and back.
            const Point out = plus(start, unit, kStub);
            const Point side{-unit.y, unit.x};
            line.points = {start, out, plus(out, side, 18), plus(start, side, 18)};
        } else {
            const int arrival = exit.oneWay ? oppositeOf(exit.direction) : exit.backDirection;
            const Point end = anchorOf(to, arrival);
            if (!exit.bent && arrival == oppositeOf(exit.direction)) {
                line.points = {start, end};
            } else {
                const double gap = (kCellHeight - kBoxHeight) / 2;
                line.points = {start, plus(start, unit, gap), plus(end, unitOf(arrival), gap), end};
            }
        }
        line.look = exit.oneWay ? LineLook::OneWay : LineLook::TwoWay;
        if (!exit.oneWay && exit.from != exit.to)
            line.backDirection = exit.backDirection;
        if (exit.oneWay)
            line.arrow = arrowAt(line.points);
        if (own.hasDoor())
            line.doors.push_back(doorOn(line.points, exit.from, own));
        if (!exit.oneWay && exit.from != exit.to) {
            const MapExit& back = *byVnum.at(exit.to)->exit(exit.backDirection);
            if (back.hasDoor())
                line.doors.push_back(doorOn(reversed(line.points), exit.to, back));
        }
        layers[from.cell.layer].lines.push_back(std::move(line));
    }

    for (auto& [number, layer] : layers)
        drawing.layers.push_back(std::move(layer));
    return drawing;
}

} // namespace tessary::map
