// A shop read back into the fields the shop dialog holds: the builder of
// those fields gives the record's bytes again.

#include "shops/ShopRecord.h"
#include "support/TestData.h"
#include "world/ParsedFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tessary;

// Compares record by record, so a failure names the shop. The same bytes go to the parser and to
// shopFieldsOf, because a record's span holds offsets into them.
void expectShopsRoundTrip(const std::string& bytes)
{
    const world::ParsedFile file = world::parseFile(bytes, FileKind::Shop, world::Server::V30);
    // Without this, a text in which no shop was found would pass, as the loop would have nothing
    // to compare.
    ASSERT_FALSE(file.records().empty());
    for (const world::ParsedRecord& record : file.records())
        EXPECT_EQ(shopRecord(shopFieldsOf(record, bytes)),
                  bytes.substr(record.span.begin, record.span.end - record.span.begin))
            << "shop #" << record.vnum;
}

TEST(ShopFieldsOf, TheGoldenShopGivesItsBytesBack)
{
    expectShopsRoundTrip("CircleMUD v3.0 Shop File~\r\n" + test::testData("records/shop-3001.txt") +
                         "$~\r\n");
}

TEST(ShopFieldsOf, EveryShopOfTheTestWorldGivesItsBytesBack)
{
    // The builder ends its lines with CR LF, so the world file is brought to the same line ends
    // before comparing.
    expectShopsRoundTrip(test::withCrLf(test::testData("world/lib/world/shp/30.shp")));
}

TEST(ShopFieldsOf, ReadsTheFieldsAsTheyWereTyped)
{
    const std::string bytes =
        "CircleMUD v3.0 Shop File~\r\n" + test::testData("records/shop-3001.txt") + "$~\r\n";
    const world::ParsedFile file = world::parseFile(bytes, FileKind::Shop, world::Server::V30);
    const ShopFields f = shopFieldsOf(file.records().at(0), bytes);
    EXPECT_EQ(f.shopNumber, "3001");
    EXPECT_EQ(f.products, (std::vector<std::string>{"3010", "3011"}));
    EXPECT_EQ(f.sellProfit, "1.1");
    EXPECT_EQ(f.buyTypes, std::vector<std::string>{"WEAPON"});
    // Index 6 is the last of the seven messages, so the ones before it were counted correctly.
    EXPECT_EQ(f.messages[6], "g");
    EXPECT_EQ(f.keeper, "3000");
    EXPECT_EQ(f.rooms, std::vector<std::string>{"3033"});
    EXPECT_EQ(f.hours, (std::array<std::string, 4>{"0", "28", "0", "0"}));
    EXPECT_TRUE(f.after.empty());
}

} // namespace
