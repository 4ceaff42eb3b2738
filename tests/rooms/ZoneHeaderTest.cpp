#include "rooms/ZoneHeader.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

TEST(ZoneHeader, ThreeLinesInTheServerLayout)
{
    EXPECT_EQ(zoneHeader({"1", "Zone 1", "199", "10", "2"}),
              test::testData("records/zone-header-1.txt"));
    EXPECT_EQ(zoneHeader({}), "#\r\n~\r\n  \r\n");
}

TEST(ZoneHeader, DefaultsFromTheZoneNumber)
{
    EXPECT_EQ(defaultZoneName("12"), "Zone 12");
    EXPECT_EQ(defaultTopRoom("12"), "1299");
    EXPECT_EQ(defaultZoneName("abc"), "Zone abc");
    EXPECT_EQ(defaultTopRoom("abc"), "99");
}

} // namespace
} // namespace tessary
