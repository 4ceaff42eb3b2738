// Where the zone map puts its lines and labels: no line passes under a box
// it does not join, no label lies under a box or another label, every stub
// to a room of another zone names the zone; a look-only exit (room -1) is a
// short grey stub, an exit up or down to a neighbour is left to the boxes'
// marks. Over the test worlds' zones and a generated zone of 300 rooms.

#include "map/MapDrawing.h"
#include "map/WorldRooms.h"
#include "map/ZoneLayout.h"
#include "world/ParsedWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::map;

bool overlap(const LabelArea& a, const LabelArea& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

LabelArea areaOf(const MapBox& box)
{
    return {box.x, box.y, box.x + box.width, box.y + box.height};
}

// Whether the piece a-b runs through the inside of `box` (sampled finely:
// the check does not share the drawing's own test).
bool through(const Point& a, const Point& b, const MapBox& box)
{
    constexpr int kSamples = 400;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        const double x = a.x + t * (b.x - a.x);
        const double y = a.y + t * (b.y - a.y);
        if (x > box.x + 1 && x < box.x + box.width - 1 && y > box.y + 1 &&
            y < box.y + box.height - 1)
            return true;
    }
    return false;
}

// Every fault of placement in `drawing`, one line each.
std::vector<std::string> placementFaults(const MapDrawing& drawing)
{
    std::vector<std::string> faults;
    for (const MapLayer& layer : drawing.layers) {
        std::vector<LabelArea> labels;
        for (const MapLine& line : layer.lines) {
            const std::string name = "the line of exit " + std::to_string(line.direction) +
                                     " from " + std::to_string(line.from);
            for (const MapBox& box : layer.boxes) {
                if (box.vnum == line.from || box.vnum == line.to)
                    continue;
                for (std::size_t i = 1; i < line.points.size(); ++i)
                    if (through(line.points[i - 1], line.points[i], box)) {
                        faults.push_back(name + " passes under room " + std::to_string(box.vnum));
                        break;
                    }
            }
            if (line.label.empty())
                continue;
            const LabelArea label = labelArea(line);
            for (const MapBox& box : layer.boxes)
                if (overlap(label, areaOf(box)))
                    faults.push_back("the label \"" + line.label + "\" lies under room " +
                                     std::to_string(box.vnum));
            for (const LabelArea& other : labels)
                if (overlap(label, other))
                    faults.push_back("the label \"" + line.label + "\" lies on another label");
            labels.push_back(label);
            if (line.look == LineLook::Outside && line.label.find(" (zone ") == std::string::npos &&
                line.label.find(" (layer ") == std::string::npos &&
                line.label.find(" (no zone)") == std::string::npos)
                faults.push_back("the stub label \"" + line.label + "\" names no zone");
        }
    }
    return faults;
}

MapExit exitTo(int direction, int target, std::string keywords = {})
{
    MapExit exit;
    exit.direction = direction;
    exit.target = target;
    exit.keywords = std::move(keywords);
    return exit;
}

MapRoom room(int vnum, std::vector<MapExit> exits)
{
    MapRoom r;
    r.vnum = vnum;
    r.name = "Room " + std::to_string(vnum);
    r.exits = std::move(exits);
    return r;
}

// Rooms 9000 on lie in zone 90; no other room outside the zone exists.
OutsideRoom outside(int vnum)
{
    if (vnum >= 9000 && vnum < 9100)
        return {.exists = true, .zone = 90};
    return {};
}

const MapLine* lineFrom(const MapDrawing& drawing, int from, int direction)
{
    for (const MapLayer& layer : drawing.layers)
        for (const MapLine& line : layer.lines)
            if (line.from == from && line.direction == direction)
                return &line;
    return nullptr;
}

TEST(MapPlacement, TheTestWorldsZonesAreDrawnClear)
{
    struct Case {
        const char* folder;
        std::vector<int> zones;
    };
    const Case cases[] = {{"/world/lib/world", {12, 30}}, {"/renumber/lib/world", {}}};
    int drawn = 0;
    for (const Case& c : cases) {
        const auto world =
            world::parseWorldFolder(std::string(TESSARY_TEST_DATA) + c.folder, world::Server::V30);
        ASSERT_TRUE(world) << c.folder;
        for (const world::ZoneRange& zone : world->index.zones()) {
            const int number = zoneNumberOf(world->index, zone);
            const std::optional<ZoneMap> map = zoneMapOf(*world, number);
            ASSERT_TRUE(map);
            EXPECT_EQ(placementFaults(map->drawing), std::vector<std::string>{})
                << c.folder << ", zone " << number;
            ++drawn;
        }
    }
    EXPECT_GE(drawn, 5);
}

// Room 1's exit east to room 3 goes past room 2, which stands between them.
TEST(MapPlacement, ALineGoesRoundTheBoxBetweenItsRooms)
{
    // 1 - 2 - 3 in a row; 3's exit south leads back to 1 one way, over the
    // row; 2's north and south neighbours close the way straight past it.
    const std::vector<MapRoom> rooms = {
        room(1, {exitTo(East, 2)}),
        room(2, {exitTo(West, 1), exitTo(East, 3), exitTo(North, 4), exitTo(South, 5)}),
        room(3, {exitTo(West, 2), exitTo(South, 1)}),
        room(4, {exitTo(South, 2)}),
        room(5, {exitTo(North, 2)}),
    };
    const ZoneLayout layout = layOutZone(rooms);
    const MapDrawing drawing = drawZone(rooms, layout, outside);
    const MapLine* line = lineFrom(drawing, 3, South);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->to, 1);
    EXPECT_GT(line->points.size(), 2u);
    EXPECT_EQ(placementFaults(drawing), std::vector<std::string>{});
}

TEST(MapPlacement, LookOnlyExitsAndNeighboursUpAndDown)
{
    const std::vector<MapRoom> rooms = {
        room(1,
             {exitTo(North, -1, "gate iron"), exitTo(East, 2), exitTo(Up, 2), exitTo(South, 9005)}),
        room(2, {exitTo(West, 1), exitTo(Down, 1), exitTo(East, 4711)}),
    };
    const MapDrawing drawing = drawZone(rooms, layOutZone(rooms), outside);
    const MapLine* gate = lineFrom(drawing, 1, North);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->look, LineLook::LookOnly);
    EXPECT_TRUE(gate->label.empty());
    EXPECT_EQ(gate->keywords, "gate iron");
    ASSERT_EQ(gate->points.size(), 2u);
    EXPECT_LT(gate->points[0].y - gate->points[1].y, mapSize::kStub);
    EXPECT_EQ(describeLookOnly(*gate), "Look-only exit north from 1 (gate iron): it leads to room "
                                       "-1, no room; the server shows its description to a look");
    // Up from 1 to its neighbour 2 and down back: the boxes' marks, no line.
    EXPECT_EQ(lineFrom(drawing, 1, Up), nullptr);
    EXPECT_EQ(lineFrom(drawing, 2, Down), nullptr);
    const MapBox* one = drawing.layers.front().box(1);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->up);
    // A room of another zone is named with its zone; one that does not
    // exist stays a missing room.
    ASSERT_NE(lineFrom(drawing, 1, South), nullptr);
    EXPECT_EQ(lineFrom(drawing, 1, South)->label, "9005 (zone 90)");
    ASSERT_NE(lineFrom(drawing, 2, East), nullptr);
    EXPECT_EQ(lineFrom(drawing, 2, East)->look, LineLook::Missing);
    EXPECT_EQ(placementFaults(drawing), std::vector<std::string>{});
}

// 300 rooms with exits every way: to neighbours, to rooms far off, one way,
// up and down, to room -1 and to rooms of another zone.
TEST(MapPlacement, AGeneratedZoneOf300RoomsIsDrawnClear)
{
    for (const unsigned zoneDraw : {1u, 2u, 3u}) {
        std::mt19937 random(zoneDraw);
        const auto pick = [&random](int below) {
            return static_cast<int>(random() % static_cast<unsigned>(below));
        };
        std::vector<MapRoom> rooms;
        for (int i = 0; i < 300; ++i) {
            std::vector<MapExit> exits;
            for (int direction = 0; direction < kDirectionCount; ++direction) {
                const int roll = pick(10);
                if (roll < 4)
                    continue;
                int target = 5000 + pick(300); // anywhere in the zone
                if (roll == 4)
                    target = 5000 + std::min(299, i + 1); // the next room
                else if (roll == 5)
                    target = -1;
                else if (roll == 6)
                    target = 9000 + pick(100);
                exits.push_back(exitTo(direction, target));
            }
            rooms.push_back(room(5000 + i, std::move(exits)));
        }
        const MapDrawing drawing = drawZone(rooms, layOutZone(rooms), outside);
        std::size_t boxes = 0;
        for (const MapLayer& layer : drawing.layers)
            boxes += layer.boxes.size();
        EXPECT_EQ(boxes, 300u);
        const std::vector<std::string> faults = placementFaults(drawing);
        EXPECT_EQ(faults.size(), 0u)
            << "generated zone " << zoneDraw << ": " << faults.size() << " faults, the first: " << faults.front();
    }
}

} // namespace

namespace {

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Room 3150 in 30.wld lies in no zone's range (zone 30 is 3000-3099): its
// map shows it in a group of its own east of the zone's rooms, marked, and
// the exit to it from 3003 as an arrow.
TEST(MapPlacement, RoomsOfTheZonesFileOutsideEveryRangeStandApart)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tessary-map-apart-" + std::to_string(std::random_device()()));
    std::filesystem::copy(std::string(TESSARY_TEST_DATA) + "/world/lib/world", folder,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path rooms = folder / "wld" / "30.wld";
    std::string text = readAll(rooms);
    const std::size_t end = text.rfind("\n$") + 1; // the file's end line
    ASSERT_GT(end, 0u);
    const std::string lineEnd = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::string beyond = "#3150" + lineEnd + "The Far Shed~" + lineEnd + "~" + lineEnd + "30 0 0" +
                         lineEnd + "D3" + lineEnd + "~" + lineEnd + "~" + lineEnd + "0 -1 3001" +
                         lineEnd + "S" + lineEnd;
    text.insert(end, beyond);
    std::ofstream(rooms, std::ios::binary) << text;

    const auto world = world::parseWorldFolder(folder, world::Server::V30);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(world);
    const std::optional<ZoneMap> map = zoneMapOf(*world, 30);
    ASSERT_TRUE(map);
    const MapBox* shed = nullptr;
    double east = 0;
    for (const MapLayer& layer : map->drawing.layers)
        for (const MapBox& box : layer.boxes) {
            if (box.vnum == 3150)
                shed = &box;
            else {
                EXPECT_FALSE(box.apart) << box.vnum;
                east = std::max(east, box.x + box.width);
            }
        }
    ASSERT_NE(shed, nullptr);
    EXPECT_TRUE(shed->apart);
    EXPECT_GE(shed->x - east, mapSize::kCellWidth);
    const MapLine* west = lineFrom(map->drawing, 3150, West);
    ASSERT_NE(west, nullptr);
    EXPECT_EQ(west->to, 3001);
    EXPECT_EQ(west->look, LineLook::OneWay);
    EXPECT_EQ(placementFaults(map->drawing), std::vector<std::string>{});
}

} // namespace
