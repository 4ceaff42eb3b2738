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
    // One over the square root of two, so that a diagonal step is as long as a straight one and a
    // stub has the same length in each direction.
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
    // Uses up `distance` piece by piece. On (0,0), (10,0), (10,20) a distance of 14 leaves 4 for
    // the second piece and gives (10,4) heading (0,1). Pieces without length are skipped, since
    // they have no direction.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double dx = path[i].x - path[i - 1].x;
        const double dy = path[i].y - path[i - 1].y;
        const double length = std::hypot(dx, dy);
        if (length <= 0)
            continue;
        const Point unit{dx / length, dy / length};
        // The last piece takes whatever distance is left, cut to its length, so a door on a short
        // path stays on the path.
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
    // The bar stands at right angles to the piece it is on: on a path heading east it runs from 8
    // above the line to 8 below, and the key's place is 13 below. To put a door at the far end,
    // the caller passes the path reversed.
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

// Whether the piece a-b passes through the inside of `box` (touching its
// edge is not passing through).
bool crosses(const Point& a, const Point& b, const MapBox& box)
{
    constexpr double kInside = 1;
    const double left = box.x + kInside;
    const double right = box.x + box.width - kInside;
    const double top = box.y + kInside;
    const double bottom = box.y + box.height - kInside;
    // Liang-Barsky: the piece's part inside the box's slabs.
    double enter = 0;
    double leave = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return false;
    }
    return true;
}

bool pathCrosses(const std::vector<Point>& path, const std::vector<const MapBox*>& boxes)
{
    for (std::size_t i = 1; i < path.size(); ++i)
        for (const MapBox* box : boxes)
            if (crosses(path[i - 1], path[i], *box))
                return true;
    return false;
}

// The lanes between the boxes: the boxes stand in a grid of cells, and the
// gaps between their rows and their columns hold no box. Lines that would
// pass under a box go along them.
struct Lanes {
    double originX = 0; // the left of the grid's first column
    double originY = 0;

    double columnGap() const { return (kCellWidth - kBoxWidth) / 2; }
    double rowGap() const { return (kCellHeight - kBoxHeight) / 2; }
    // The gap between columns nearest `x`, and between rows nearest `y`.
    double laneX(double x) const
    {
        const double k = std::round((x - originX + columnGap()) / kCellWidth);
        return originX - columnGap() + k * kCellWidth;
    }
    double laneY(double y) const
    {
        const double k = std::round((y - originY + rowGap()) / kCellHeight);
        return originY - rowGap() + k * kCellHeight;
    }
};

// Where a line leaving `box` in `direction` reaches the lanes, and whether
// that lane runs across (a gap between rows) or down.
std::pair<Point, bool> laneExit(const MapBox& box, int direction, const Lanes& lanes)
{
    const Point at = anchorOf(box, direction);
    switch (direction) {
    case North:
        return {{at.x, box.y - lanes.rowGap()}, true};
    case South:
        return {{at.x, box.y + box.height + lanes.rowGap()}, true};
    case West:
        return {{box.x - lanes.columnGap(), at.y}, false};
    default: // east, and up and down from the right-hand corners
        return {{box.x + box.width + lanes.columnGap(), at.y}, false};
    }
}

// A path from `from`'s side `out` to `to`'s side `in` along the lanes only.
std::vector<Point> laneRoute(const MapBox& from, int out, const MapBox& to, int in,
                             const Lanes& lanes)
{
    const auto [first, firstAcross] = laneExit(from, out, lanes);
    const auto [last, lastAcross] = laneExit(to, in, lanes);
    std::vector<Point> path{anchorOf(from, out), first};
    if (firstAcross && lastAcross) {
        if (first.y != last.y) {
            const double x = lanes.laneX((first.x + last.x) / 2);
            path.push_back({x, first.y});
            path.push_back({x, last.y});
        }
    } else if (!firstAcross && !lastAcross) {
        if (first.x != last.x) {
            const double y = lanes.laneY((first.y + last.y) / 2);
            path.push_back({first.x, y});
            path.push_back({last.x, y});
        }
    } else if (firstAcross) {
        path.push_back({last.x, first.y});
    } else {
        path.push_back({first.x, last.y});
    }
    path.push_back(last);
    path.push_back(anchorOf(to, in));
    // No piece of no length.
    std::vector<Point> kept;
    for (const Point& p : path)
        if (kept.empty() || !(kept.back() == p))
            kept.push_back(p);
    return kept;
}

bool overlaps(const LabelArea& a, const LabelArea& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

LabelArea areaOf(const MapBox& box)
{
    return {box.x, box.y, box.x + box.width, box.y + box.height};
}

LabelArea labelAreaAt(const Point& at, std::size_t characters)
{
    return {at.x, at.y - kLabelAscent, at.x + static_cast<double>(characters) * kLabelCharWidth,
            at.y + kLabelDescent};
}

// Where a stub's label goes: beyond the stub's end on the side it points
// to, else in the gap above or below the room's row (no box stands there),
// so that no box and no label placed before covers it.
Point placeLabel(const MapLine& line, const MapBox& from, const Point& unit,
                 const std::vector<MapBox>& boxes, const std::vector<LabelArea>& placed)
{
    const Point end = line.points.back();
    const double width = static_cast<double>(line.label.size()) * kLabelCharWidth;
    const Point beyond{end.x + (unit.x < 0   ? -width - 3
                                : unit.x > 0 ? 3
                                             : -width / 2),
                       end.y + (unit.y < 0   ? -4
                                : unit.y > 0 ? 12
                                             : 4)};
    const double above = from.y - 8;
    const double below = from.y + from.height + 8 + kLabelAscent;
    const double centred = end.x - width / 2;
    const std::vector<Point> candidates{
        beyond,
        {centred, above},
        {centred, below},
        {centred - width / 2, above - kLabelAscent - kLabelDescent},
        {centred + width / 2, below + kLabelAscent + kLabelDescent},
        {centred - width, above},
        {centred + width, below},
    };
    for (const Point& at : candidates) {
        const LabelArea area = labelAreaAt(at, line.label.size());
        const bool free =
            std::none_of(boxes.begin(), boxes.end(),
                         [&](const MapBox& box) { return overlaps(area, areaOf(box)); }) &&
            std::none_of(placed.begin(), placed.end(),
                         [&](const LabelArea& other) { return overlaps(area, other); });
        if (free)
            return at;
    }
    // Every place near is taken by another label: the gap above, where no
    // box covers it.
    return {centred, above};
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
    // This is the squared length, which the projection below divides by. For a (0,0) and b (10,0),
    // the point (5,3) gives t 0.5 and distance 3, while (14,3) gives t 1.4, held to 1, and
    // distance 5. When a and b coincide, t is 0 and the distance is that to a.
    const double length = squared(b.x - a.x) + squared(b.y - a.y);
    double t = length > 0 ? ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * (b.x - a.x)), p.y - (a.y + t * (b.y - a.y)));
}

// How far along the path the point of it nearest `p` lies, and how far `p` is from it.
std::pair<double, double> nearestOn(const std::vector<Point>& path, const Point& p)
{
    // A path with fewer than two points keeps this value as its distance, so lineAt does not find
    // it within an ordinary reach.
    double best = std::numeric_limits<double>::max();
    double at = 0;
    double walked = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double d = distanceTo(p, path[i - 1], path[i]);
        const double length = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        // Strictly nearer, so at a corner shared by two pieces the earlier piece keeps the result.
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
    // Starting from `reach` makes it the limit and the first distance to beat in one; a line
    // exactly at the reach still counts, and of two equally near lines the later one is returned.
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

// One line can stand for two exits. Past half its length the answer is the return exit, seen from
// the room at the far end; otherwise it is the exit the line was drawn from. drawZone sets
// backDirection only for a two-way exit between two different rooms, so other lines answer with
// their own exit.
std::pair<int, int> exitAt(const MapLine& line, const Point& p)
{
    if (line.backDirection >= 0 && nearestOn(line.points, p).first > lengthOf(line.points) / 2)
        return {line.to, line.backDirection};
    return {line.from, line.direction};
}

LabelArea labelArea(const MapLine& line)
{
    return labelAreaAt(line.labelAt, line.label.size());
}

std::string describeLookOnly(const MapLine& line)
{
    static constexpr std::string_view kNames[] = {"north", "east", "south", "west", "up", "down"};
    const std::string_view direction = line.direction >= 0 && line.direction < kDirectionCount
                                           ? kNames[line.direction]
                                           : std::string_view("?");
    std::string text =
        "Look-only exit " + std::string(direction) + " from " + numberText(line.from);
    if (!line.keywords.empty())
        text += " (" + line.keywords + ")";
    return text + ": it leads to room -1, no room; the server shows its description to a look";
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
    // A sector outside the table, negative ones included, gets white instead of reading past the
    // array.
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
        box.apart = std::binary_search(layout.apart.begin(), layout.apart.end(), vnum);
        box.up = room.exit(Up) != nullptr;
        box.down = room.exit(Down) != nullptr;
        boxes.emplace(vnum, box);
        layers[cell.layer].boxes.push_back(box);
    }

    const Lanes lanes{kMarginX, kMarginY};
    // The labels placed so far, by layer.
    std::map<int, std::vector<LabelArea>> labels;
    // The boxes of each layer a line may not pass under.
    std::map<int, std::vector<const MapBox*>> layerBoxes;
    for (const auto& [vnum, box] : boxes)
        layerBoxes[box.cell.layer].push_back(&box);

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
        if (exit.to == -1) {
            // Room -1 is no room: the server keeps the exit for its
            // description (look north), and no one goes through it.
            line.look = LineLook::LookOnly;
            line.points = {start, plus(start, unit, kStub / 2)};
            line.keywords = own.keywords;
            layers[from.cell.layer].lines.push_back(std::move(line));
            continue;
        }
        if (target != boxes.end() && (exit.direction == Up || exit.direction == Down) &&
            std::abs(target->second.cell.x - from.cell.x) <= 1 &&
            std::abs(target->second.cell.y - from.cell.y) <= 1)
            continue; // a neighbour up or down: the boxes' marks show it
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
                             (room.zone ? " (zone " + numberText(*room.zone) + ")" : " (no zone)");
            } else {
                line.look = LineLook::Missing;
                line.label = numberText(exit.to);
            }
            std::vector<LabelArea>& placed = labels[from.cell.layer];
            line.labelAt = placeLabel(line, from, unit, layers[from.cell.layer].boxes, placed);
            placed.push_back(labelArea(line));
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
            // A line that would pass under another room's box goes round it
            // along the gaps between the boxes.
            std::vector<const MapBox*> others;
            for (const MapBox* box : layerBoxes[from.cell.layer])
                if (box->vnum != exit.from && box->vnum != exit.to)
                    others.push_back(box);
            if (pathCrosses(line.points, others))
                line.points = laneRoute(from, exit.direction, to, arrival, lanes);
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

    for (auto& [number, layer] : layers) {
        // The layer's own part of the map, with the margin round it.
        LabelArea used{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                       std::numeric_limits<double>::lowest(),
                       std::numeric_limits<double>::lowest()};
        const auto take = [&used](const LabelArea& area) {
            used.left = std::min(used.left, area.left);
            used.top = std::min(used.top, area.top);
            used.right = std::max(used.right, area.right);
            used.bottom = std::max(used.bottom, area.bottom);
        };
        for (const MapBox& box : layer.boxes)
            take(areaOf(box));
        for (const MapLine& line : layer.lines) {
            for (const Point& p : line.points)
                take({p.x, p.y, p.x, p.y});
            if (!line.label.empty())
                take(labelArea(line));
        }
        constexpr double kAround = 16;
        layer.left = std::max(0.0, used.left - kAround);
        layer.top = std::max(0.0, used.top - kAround);
        layer.width = std::min(drawing.width, used.right + kAround) - layer.left;
        layer.height = std::min(drawing.height, used.bottom + kAround) - layer.top;
        drawing.layers.push_back(std::move(layer));
    }
    return drawing;
}

} // namespace tessary::map
