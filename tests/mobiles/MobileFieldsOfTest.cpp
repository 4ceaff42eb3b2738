// A mobile of either type read back into the fields its dialog holds: the
// builder of those fields gives the record's bytes again, and the E-section
// lines the dialog does not write go back as they stood.

#include "mobiles/MobileRecord.h"
#include "support/TestData.h"
#include "world/ParsedFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tessary;

// The CR LF files are read as the 3.1 server reads them, so that the E
// section's "E" line ends it.
world::ParsedFile parsed(const std::string& bytes)
{
    return world::parseFile(bytes, FileKind::Mobile, world::Server::V31);
}

void expectMobilesRoundTrip(const std::string& bytes)
{
    const world::ParsedFile file = parsed(bytes);
    ASSERT_FALSE(file.records().empty());
    for (const world::ParsedRecord& record : file.records())
        EXPECT_EQ(mobileRecord(mobileFieldsOf(record, bytes)),
                  bytes.substr(record.span.begin, record.span.end - record.span.begin))
            << "mobile #" << record.vnum;
}

TEST(MobileFieldsOf, GoldenMobilesGiveTheirBytesBack)
{
    expectMobilesRoundTrip(test::testData("records/mob-rat-s.txt") + "$\r\n");
    expectMobilesRoundTrip(test::testData("records/mob-rat-e.txt") + "$\r\n");
}

TEST(MobileFieldsOf, EveryMobileOfTheTestWorldGivesItsBytesBack)
{
    expectMobilesRoundTrip(test::withCrLf(test::testData("world/lib/world/mob/30.mob")));
}

TEST(MobileFieldsOf, ReadsTheFieldsAsTheyWereTyped)
{
    const std::string bytes = test::testData("records/mob-rat-e.txt") + "$\r\n";
    const MobileFields f = mobileFieldsOf(parsed(bytes).records().at(0), bytes);
    EXPECT_EQ(f.longDesc, "A big rat is here.");
    EXPECT_EQ(f.detailedDesc, "It looks hungry.");
    EXPECT_EQ(f.maxHitPoints, "1d8+10");
    ASSERT_TRUE(f.extras.has_value());
    EXPECT_EQ((*f.extras)[0], "4");
    EXPECT_EQ((*f.extras)[1], "18");
    EXPECT_EQ((*f.extras)[2], "0");
    EXPECT_TRUE(f.keptEspecs.empty());
}

TEST(MobileFieldsOf, ESectionLinesTheDialogDoesNotWriteStay)
{
    const std::string head = "#121\r\nrat~\r\n";
    const std::string rest = "~\r\nA rat.\r\n~\r\nGrey.\r\n~\r\n0 0 0 E\r\n1 20 9 1d4+1 1d2+0\r\n"
                             "0 10\r\n8 8 0\r\n";
    const std::string mobile =
        head + "a rat" + rest + "Str: 12\r\nGlow: 3\r\nDex: 0\r\nStr: 14\r\nCha: 9\r\nE\r\n";
    const std::string bytes = mobile + "$\r\n";
    const world::ParsedFile file = parsed(bytes);
    ASSERT_EQ(file.records().size(), 1u);
    MobileFields f = mobileFieldsOf(file.records()[0], bytes);
    EXPECT_EQ((*f.extras)[1], "12");
    EXPECT_EQ((*f.extras)[7], "9");
    f.shortDesc = "a grey rat";
    EXPECT_EQ(mobileRecord(f), head + "a grey rat" + rest +
                                   "Str: 12\r\nCha: 9\r\nGlow: 3\r\nDex: 0\r\nStr: 14\r\nE\r\n");
}

} // namespace
