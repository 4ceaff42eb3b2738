// Measures the zone map's core on generated zones: reading the rooms from
// the zone's text, laying them out, shaping the drawing and writing its SVG.
// A zone of 300 rooms is a large one (the stock Midgaard has fewer); the
// 2000-room zone shows how the layout grows. Each zone is a grid of rooms
// with two-way exits to its east and south neighbours, a one-way exit every
// seventh room, a stair up every eleventh and some exits that cross the grid
// the wrong way, so that rooms collide and exits bend. Target: the layout
// of the 300-room zone under 100 ms.
//
//   zone_map_bench
#include "map/MapDrawing.h"
#include "map/MapSvg.h"
#include "map/ZoneLayout.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace tessary;
using namespace tessary::map;

namespace {

constexpr double kTargetMs = 100;
constexpr int kRuns = 5;

void exitText(std::string& text, int direction, int target)
{
    text += "D" + std::to_string(direction) + "\n~\n~\n0 -1 " + std::to_string(target) + "\n";
}

// A zone of `rooms` rooms from vnum 1000, `width` to a row.
std::string zoneText(int rooms, int width)
{
    std::string text;
    const int first = 1000;
    for (int i = 0; i < rooms; ++i) {
        const int vnum = first + i;
        text += "#" + std::to_string(vnum) + "\nRoom " + std::to_string(vnum) +
                "~\nA room of the generated zone.\n~\n10 0 " + std::to_string(i % 10) + "\n";
        const int column = i % width;
        if (column > 0)
            exitText(text, 3, vnum - 1);
        if (column + 1 < width && i + 1 < rooms && i % 7 != 3)
            exitText(text, 1, vnum + 1);
        if (i >= width)
            exitText(text, 0, vnum - width);
        if (i + width < rooms)
            exitText(text, 2, vnum + width);
        if (i % 11 == 5 && i + 2 * width < rooms)
            exitText(text, 4, vnum + 2 * width);
        if (i % 13 == 0 && i + 3 < rooms)
            exitText(text, 5, vnum + 3);
        text += "S\n";
    }
    return text + "$~\n";
}

template <typename F>
double bestOf(F&& f)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        f();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

void measure(int rooms, int width)
{
    const std::string text = zoneText(rooms, width);
    std::vector<MapRoom> mapRooms;
    ZoneLayout layout;
    MapDrawing drawing;
    std::string svg;
    const double read = bestOf([&] { mapRooms = mapRoomsOf(text, world::Server::V30); });
    const double lay = bestOf([&] { layout = layOutZone(mapRooms); });
    const double again = bestOf([&] { layOutZone(mapRooms, &layout); });
    const auto nowhere = [](int) { return OutsideRoom{}; };
    const double draw = bestOf([&] { drawing = drawZone(mapRooms, layout, nowhere); });
    const double write = bestOf([&] { svg = mapSvg(drawing); });
    int bent = 0;
    for (const LaidExit& exit : layout.exits)
        bent += exit.bent ? 1 : 0;
    std::printf("%5d rooms (%zu exits, %d bent, %zu layers):\n", rooms, layout.exits.size(), bent,
                layout.layers.size());
    std::printf("  read rooms       %8.2f ms\n", read);
    std::printf("  layout           %8.2f ms   target < %.0f ms%s\n", lay, kTargetMs,
                rooms <= 300 ? (lay < kTargetMs ? "  met" : "  MISSED") : "");
    std::printf("  layout, kept     %8.2f ms   (after an edit: the previous layout passed in)\n",
                again);
    std::printf("  drawing          %8.2f ms\n", draw);
    std::printf("  SVG              %8.2f ms   (%zu bytes)\n", write, svg.size());
}

} // namespace

int main()
{
    std::printf("zone map, best of %d runs\n", kRuns);
    measure(300, 20);
    measure(2000, 50);
    return 0;
}
