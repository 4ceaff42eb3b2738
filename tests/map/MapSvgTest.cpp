// The zone map's shapes and their SVG: a small fixed zone against its
// golden file.

#include "map/MapSvg.h"
#include "map/SvgWriter.h"
#include "map/WorldRooms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace tessary;
using namespace tessary::map;

const std::string kData = std::string(TESSARY_TEST_DATA) + "/map/";

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Room 1204 lies in zone 12; no other room outside the zone exists.
OutsideRoom outside(int vnum)
{
    if (vnum == 1204)
        return {.exists = true, .zone = 12};
    return {};
}

MapDrawing drawTestZone()
{
    const std::vector<MapRoom> rooms = mapRoomsOf(readFile(kData + "zone.wld"), world::Server::V30);
    return drawZone(rooms, layOutZone(rooms), outside);
}

TEST(MapSvg, MatchesTheGoldenFile)
{
    const std::string svg = mapSvg(drawTestZone(), "Zone 30");
    const std::string golden = readFile(kData + "zone.svg");
    if (svg != golden)
        std::ofstream(kData + "zone.svg.new", std::ios::binary) << svg;
    EXPECT_EQ(svg, golden) << "written to zone.svg.new beside the golden file";
}

const MapLine* lineOf(const MapLayer& layer, int from, int direction)
{
    for (const MapLine& line : layer.lines)
        if (line.from == from && line.direction == direction)
            return &line;
    return nullptr;
}

TEST(MapDrawing, ShapesEachKindOfExit)
{
    const MapDrawing drawing = drawTestZone();
    ASSERT_EQ(drawing.layers.size(), 2u);
    const MapLayer& ground = drawing.layers[0];
    EXPECT_EQ(ground.layer, 0);
    EXPECT_EQ(drawing.layers[1].boxes.size(), 1u);

    const MapLine* oneWay = lineOf(ground, 3001, 0);
    ASSERT_TRUE(oneWay);
    EXPECT_EQ(oneWay->look, LineLook::OneWay);
    EXPECT_EQ(oneWay->arrow.size(), 3u);

    // 3001 east and 3002 west: one line, with 3002's locked door on it.
    EXPECT_FALSE(lineOf(ground, 3002, 3));
    const MapLine* pair = lineOf(ground, 3001, 1);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->look, LineLook::TwoWay);
    ASSERT_EQ(pair->doors.size(), 1u);
    EXPECT_EQ(pair->doors[0].room, 3002);
    EXPECT_TRUE(pair->doors[0].locked);
    EXPECT_EQ(pair->doors[0].key, 3022);

    const MapLine* missing = lineOf(ground, 3002, 2);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->look, LineLook::Missing);
    EXPECT_EQ(missing->label, "3099");
    const MapLine* out = lineOf(ground, 3003, 3);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->look, LineLook::Outside);
    EXPECT_EQ(out->label, "1204 (zone 12)");
    // Up to 3004 on the layer above: the box's mark, no line.
    EXPECT_FALSE(lineOf(ground, 3001, 4));
    EXPECT_TRUE(ground.box(3001)->up);

    const MapBox* sealed = ground.box(3005);
    ASSERT_TRUE(sealed);
    EXPECT_TRUE(sealed->unreached);
    EXPECT_EQ(sealed->marks, "dark death");
    EXPECT_EQ(ground.boxAt({sealed->x + 1, sealed->y + 1}), sealed);

    // A point near the pair's line: its half at 3001 is 3001's east exit,
    // the other half 3002's west exit back.
    const Point a = pair->points.front();
    const Point b = pair->points.back();
    EXPECT_EQ(ground.lineAt({a.x + 10, a.y + 3}, 5), pair);
    EXPECT_EQ(exitAt(*pair, {a.x + 10, a.y}), std::make_pair(3001, 1));
    EXPECT_EQ(exitAt(*pair, {b.x - 10, b.y}), std::make_pair(3002, 3));
    EXPECT_FALSE(ground.lineAt({a.x + 10, a.y + 30}, 5));
    EXPECT_EQ(exitAt(*oneWay, oneWay->points.back()), std::make_pair(3001, 0));
}

TEST(SvgWriter, EscapesTextAndWritesShortNumbers)
{
    EXPECT_EQ(SvgWriter::escaped("A & B <\"c\">\x01\xe9"), "A &amp; B &lt;&quot;c&quot;&gt;&#233;");
    EXPECT_EQ(SvgWriter::number(12), "12");
    EXPECT_EQ(SvgWriter::number(-0.25), "-0.3");
    EXPECT_EQ(SvgWriter::number(3.04), "3");
}

} // namespace

namespace {

// The test world's zone 30: its rooms read from the folder, the exit down
// from 3001 to zone 12's 1204 a labelled stub.
TEST(ZoneMapSvg, DrawsAZoneOfAWorldFolder)
{
    const auto world = world::parseWorldFolder(std::string(TESSARY_TEST_DATA) + "/world/lib/world",
                                               world::Server::V30);
    const std::optional<std::string> svg = zoneMapSvg(*world, 30);
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find(">Zone 30: Millbrook, layer 0</text>"), std::string::npos);
    EXPECT_NE(svg->find(">3001</text>"), std::string::npos);
    EXPECT_NE(svg->find(">The Mill Yard</text>"), std::string::npos);
    EXPECT_NE(svg->find(">1204 (zone 12)</text>"), std::string::npos);
    EXPECT_FALSE(zoneMapSvg(*world, 31));
}

} // namespace
