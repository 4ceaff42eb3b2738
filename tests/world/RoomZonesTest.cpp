// How the loader puts rooms into zones, one rule for the checker and the
// renumbering: each room goes on from the zone of the room before; 3.0
// compares only tops (a room at or below the top of the zone before stops the
// boot), 3.1 first the bottom of the room before's zone; neither looks at the
// next zone's bottom, so a room in a gap joins the next zone.
#include "world/RoomZones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tessary::world;

// Zones 10 (1000-1099), 20 (2000-2099), 30 (3000-3099).
const std::vector<ZoneSpan> kZones{{1000, 1099}, {2000, 2099}, {3000, 3099}};

// "1" for a room in zone 1 (the second), "below 1", "outside 2".
std::vector<std::string> placed(const std::vector<int>& rooms, RoomZoneOrder order,
                                const std::vector<ZoneSpan>& zones = kZones)
{
    std::vector<std::string> out;
    for (const RoomZone& where : placeRoomsInZones(rooms, zones, order)) {
        const std::string z = std::to_string(where.zone);
        out.push_back(where.fault == RoomZone::Fault::None    ? z
                      : where.fault == RoomZone::Fault::Below ? "below " + z
                                                              : "outside " + z);
    }
    return out;
}

using Rooms = std::vector<int>;
using Placed = std::vector<std::string>;

TEST(RoomZones, AsTheLoaderPutsThem)
{
    const RoomZoneOrder v30 = RoomZoneOrder::AboveTopBefore;
    const RoomZoneOrder v31 = RoomZoneOrder::NotBelowBottom;
    struct Case {
        const char* name;
        Rooms rooms;
        RoomZoneOrder order;
        Placed expected;
    };
    const Case cases[] = {
        {"rooms in their ranges", {1000, 1050, 2000, 3099}, v30, {"0", "0", "1", "2"}},
        {"the same under 3.1", {1000, 1050, 2000, 3099}, v31, {"0", "0", "1", "2"}},
        {"a room in a gap joins the next zone", {1050, 1500, 2001}, v30, {"0", "1", "1"}},
        {"3.1 too, for the first room in the gap", {1050, 1500}, v31, {"0", "1"}},
        {"3.1 stops at the second room in the gap", {1050, 1500, 1600}, v31, {"0", "1", "below 1"}},
        {"3.0 boots the second room in the gap", {1050, 1500, 1600}, v30, {"0", "1", "1"}},
        {"3.0 stops at a room at the top of the zone before",
         {1050, 2001, 1099},
         v30,
         {"0", "1", "below 1"}},
        {"3.1 stops at a room below its zone's bottom", {2001, 1099}, v31, {"1", "below 1"}},
        {"a room above every zone", {1000, 4000, 3050}, v30, {"0", "outside 2", "2"}},
        {"3.1 also stops below zone 0's bottom", {999}, v31, {"below 0"}},
        {"3.0 takes a room below zone 0's bottom into it", {999}, v30, {"0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placed(c.rooms, c.order), c.expected) << c.name;
    EXPECT_EQ(placed({5}, v30, {}), (Placed{"outside 0"}));
}

} // namespace
