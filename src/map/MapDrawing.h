#pragma once

#include "map/MapRoom.h"
#include "map/ZoneLayout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessary::map {

// The zone map as shapes, in the map's units (one unit a pixel at scale 1):
// what the SVG writer and the window both draw.

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct MapBox {
    int vnum = 0;
    Cell cell;
    double x = 0; // top left
    double y = 0;
    double width = 0;
    double height = 0;
    std::string name; // as the box shows it: cut when long
    int sector = 0;
    std::uint64_t flags = 0;
    std::string marks;      // the room's flags as short words: "dark death"
    bool unreached = false; // no exit of another room of the zone leads here
    bool start = false;     // the room the layout starts from
    bool up = false;        // it has an exit up
    bool down = false;      // it has an exit down
    bool apart = false;     // outside every zone's range, in the margin group

    bool contains(const Point& p) const
    {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

enum class LineLook {
    TwoWay,
    OneWay,   // an arrow at its target
    Outside,  // a stub to a room of another zone (or another layer)
    Missing,  // a red stub to a room that does not exist
    LookOnly, // a short grey stub: an exit to room -1, which the server
              // reads as an exit with no room, only a description to look at
};

// A door across an exit: a bar from `a` to `b`; a locked one has a key mark.
struct MapDoor {
    int room = 0; // whose exit it is
    int direction = 0;
    Point a;
    Point b;
    bool locked = false;
    int key = -1;
    Point keyAt;
};

struct MapLine {
    int from = 0;
    int direction = 0;
    int to = 0;
    int backDirection = -1; // a two-way line's exit back from `to`
    LineLook look = LineLook::TwoWay;
    bool bent = false;
    std::vector<Point> points; // the path, from the room it leaves
    std::vector<Point> arrow;  // a one-way exit's arrowhead (a triangle)
    std::string label;         // a stub's: "3105 (zone 31)"
    Point labelAt;             // where the label's text starts (its baseline)
    std::string keywords;      // a look-only exit's keywords, for its hover
    std::vector<MapDoor> doors;
};

// Where a label's text lies: its box on the map, from its start and
// baseline at the map's label size.
struct LabelArea {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
LabelArea labelArea(const MapLine& line);

struct MapLayer {
    int layer = 0;
    std::vector<MapBox> boxes;
    std::vector<MapLine> lines;
    // The part of the map its boxes, lines and labels take, with a margin:
    // a picture of the layer alone shows this.
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    const MapBox* boxAt(const Point& p) const;
    // The line that passes within `reach` of `p` (the nearest one).
    const MapLine* lineAt(const Point& p, double reach) const;
    const MapBox* box(int vnum) const;
};

struct MapDrawing {
    double width = 0; // of each layer
    double height = 0;
    std::vector<MapLayer> layers; // lowest first

    const MapLayer* layer(int number) const;
};

// The exit a point on `line` stands for: a two-way line's half at its
// target's end is the exit back. The room and direction.
std::pair<int, int> exitAt(const MapLine& line, const Point& p);

// What the map knows of a room that is not in the zone: the zone that
// holds it, none when no room has that number.
struct OutsideRoom {
    bool exists = false;
    std::optional<int> zone;
};
using OutsideRooms = std::function<OutsideRoom(int vnum)>;

// What the hover over a line says of a look-only exit: "Look-only exit
// north from 3001 (gate): no room, a description to look at".
std::string describeLookOnly(const MapLine& line);

// The zone's shapes from its rooms and their layout.
MapDrawing drawZone(std::span<const MapRoom> rooms, const ZoneLayout& layout,
                    const OutsideRooms& outside);

// The room's flags as the short words of the box ("dark death").
std::string flagMarks(std::uint64_t flags);

// The tint of a room of `sector` (an SVG colour, "#rrggbb").
std::string_view sectorTint(int sector);

// The sizes of the map, in its units.
namespace mapSize {
inline constexpr double kBoxWidth = 136;
inline constexpr double kBoxHeight = 56;
inline constexpr double kCellWidth = 196;
inline constexpr double kCellHeight = 108;
inline constexpr double kMarginX = 130; // room for a stub's label left and right
inline constexpr double kMarginY = 70;
inline constexpr double kStub = 34;
inline constexpr double kCaption = 28;         // a layer's caption above it
inline constexpr std::size_t kNameLength = 22; // a longer name is cut with "..."
inline constexpr double kLabelCharWidth = 6.2; // of a stub's label, at its font size
inline constexpr double kLabelAscent = 10;
inline constexpr double kLabelDescent = 3;
} // namespace mapSize

// The colours of the map's parts (SVG colours, "#rrggbb").
namespace mapColour {
inline constexpr std::string_view kLine = "#404040";
inline constexpr std::string_view kMissing = "#d01010";
inline constexpr std::string_view kOutside = "#2060a0";
inline constexpr std::string_view kLookOnly = "#a0a0a0";
inline constexpr std::string_view kBoxEdge = "#303030";
inline constexpr std::string_view kUnreached = "#c07000";
inline constexpr std::string_view kDoor = "#7a4a10";
inline constexpr std::string_view kMarks = "#606060";
inline constexpr std::string_view kHighlight = "#2080f0";
} // namespace mapColour

} // namespace tessary::map
