/*
 * Checks the text block that extraDescRecord builds from keywords and a description.
 */
#include "rooms/ExtraDescRecord.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

TEST(ExtraDescRecord, Block)
{
    EXPECT_EQ(extraDescRecord({"altar stone", "A plain altar."}),
              test::testData("records/extra-desc-altar.txt"));
    // The description already ends its last line, so no second line break is added. The empty one
    // below still gets one.
    EXPECT_EQ(extraDescRecord({"altar", "Two\r\nlines.\r\n"}),
              "E\r\naltar~\r\nTwo\r\nlines.\r\n~\r\n");
    EXPECT_EQ(extraDescRecord({"", ""}), "E\r\n~\r\n\r\n~\r\n");
}

} // namespace
} // namespace tessary
