/*
 * Builds a zone's three header lines from its fields and derives the default name and top room
 * from the zone number. The default top room is the number times 100 plus 99, held to 32767, and
 * the builder applies the same limit to a top room passed to it.
 */
#include "rooms/ZoneHeader.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

TEST(ZoneHeader, ThreeLinesInTheServerLayout)
{
    EXPECT_EQ(zoneHeader({"1", "Zone 1", "199", "10", "2"}),
              test::testData("records/zone-header-1.txt"));
    // Empty fields keep the #, the ~ and the two blanks of the number line.
    EXPECT_EQ(zoneHeader({}), "#\r\n~\r\n  \r\n");
}

TEST(ZoneHeader, DefaultsFromTheZoneNumber)
{
    EXPECT_EQ(defaultZoneName("12"), "Zone 12");
    EXPECT_EQ(defaultTopRoom("12"), "1299");
    EXPECT_EQ(defaultZoneName("abc"), "Zone abc");
    // Text that is no number counts as zone 0, so 0 * 100 + 99 gives 99.
    EXPECT_EQ(defaultTopRoom("abc"), "99");
    EXPECT_EQ(defaultTopRoom("326"), "32699");
}

TEST(ZoneHeader, TopRoomStaysWithinTheServersRoomNumbers)
{
    // Zone 327 would reach 32799, which the server reads as a negative number.
    EXPECT_EQ(defaultTopRoom("327"), "32767");
    EXPECT_EQ(defaultTopRoom("400"), "32767");
    // A top room above the limit is lowered as the line is written: 40099 becomes 32767.
    EXPECT_EQ(zoneHeader({"400", "Zone 400", "40099", "10", "2"}),
              "#400\r\nZone 400~\r\n32767 10 2\r\n");
    // The limit itself is allowed and stays.
    EXPECT_EQ(zoneHeader({"3", "Zone 3", "32767", "10", "2"}), "#3\r\nZone 3~\r\n32767 10 2\r\n");
    // Text that is not wholly a number is written unchanged, not cut to 399.
    EXPECT_EQ(zoneHeader({"3", "Zone 3", "399x", "10", "2"}), "#3\r\nZone 3~\r\n399x 10 2\r\n");
}

} // namespace
} // namespace tessary
