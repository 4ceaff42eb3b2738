// Go > Back and Go > Forward over the places jumped from.
#include "navigate/NavigationHistory.h"

#include <gtest/gtest.h>

#include <optional>

using tessary::navigate::CaretPlace;
using tessary::navigate::NavigationHistory;

namespace {

const CaretPlace kRooms{"/mud/lib/world/wld/30.wld", 120};
const CaretPlace kRoomsLater{"/mud/lib/world/wld/30.wld", 900};
const CaretPlace kZone{"/mud/lib/world/zon/30.zon", 44};
const CaretPlace kShop{"/mud/lib/world/shp/30.shp", 7};

} // namespace

TEST(NavigationHistory, BackAndForwardRetraceTheJumps)
{
    NavigationHistory history;
    EXPECT_FALSE(history.canGoBack());
    // With nothing to go back to, the result is nullopt, not the place passed in.
    EXPECT_EQ(history.back(kRooms), std::nullopt);
    // 30.wld -> 30.zon (F12), then 30.zon -> 30.shp (a reference).
    history.jumpedFrom(kRooms);
    history.jumpedFrom(kZone);
    // back is given where the caret is now and keeps it for the way forward: the kShop passed here
    // is what forward(kZone) returns below.
    EXPECT_EQ(history.back(kShop), kZone);
    EXPECT_EQ(history.back(kZone), kRooms);
    EXPECT_FALSE(history.canGoBack());
    // A back that finds nothing must leave the way forward as it was, so the next call still
    // reaches kZone.
    EXPECT_EQ(history.back(kRooms), std::nullopt);
    EXPECT_EQ(history.forward(kRooms), kZone);
    EXPECT_EQ(history.forward(kZone), kShop);
    EXPECT_FALSE(history.canGoForward());
    // forward likewise keeps the place it leaves, so the kZone passed to the last forward comes
    // back here.
    EXPECT_EQ(history.back(kShop), kZone);
}

TEST(NavigationHistory, ANewJumpEndsTheWayForward)
{
    NavigationHistory history;
    history.jumpedFrom(kRooms);
    history.jumpedFrom(kZone);
    ASSERT_EQ(history.back(kShop), kZone);
    EXPECT_TRUE(history.canGoForward());
    // The caret moved on in 30.zon by hand and jumped from there.
    history.jumpedFrom(CaretPlace{kZone.file, 80});
    EXPECT_FALSE(history.canGoForward());
    // The earlier back took offset 44 off the list, so the new jump sits directly on top of
    // kRooms.
    EXPECT_EQ(history.back(kRoomsLater), (CaretPlace{kZone.file, 80}));
    EXPECT_EQ(history.back(CaretPlace{kZone.file, 80}), kRooms);
}

TEST(NavigationHistory, OnePlaceJumpedFromTwiceIsKeptOnce)
{
    NavigationHistory history;
    history.jumpedFrom(kRooms);
    history.jumpedFrom(kRooms);
    EXPECT_EQ(history.back(kZone), kRooms);
    EXPECT_FALSE(history.canGoBack());
    // Back from the very place on the list goes past it.
    NavigationHistory again;
    again.jumpedFrom(kZone);
    again.jumpedFrom(kRooms);
    EXPECT_EQ(again.back(kRooms), kZone);
}

TEST(NavigationHistory, KeepsTheLatestPlaces)
{
    NavigationHistory history;
    // The jumps run from 0 to kLimit + 4, five too many, so places 0 to 4 drop off and 5 is the
    // oldest one left.
    for (int i = 0; i < static_cast<int>(NavigationHistory::kLimit) + 5; ++i)
        history.jumpedFrom(CaretPlace{kRooms.file, i});
    int backs = 0;
    std::optional<CaretPlace> last;
    CaretPlace here{kShop};
    // Passing on the place just reached mimics a caret that follows each step; nullopt ends the
    // loop with the oldest place in last.
    while (const std::optional<CaretPlace> place = history.back(here)) {
        last = place;
        here = *place;
        ++backs;
    }
    EXPECT_EQ(backs, static_cast<int>(NavigationHistory::kLimit));
    EXPECT_EQ(last, (CaretPlace{kRooms.file, 5}));
}
