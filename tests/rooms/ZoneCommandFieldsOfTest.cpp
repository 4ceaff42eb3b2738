// A zone command read back into the fields the zone command dialog holds:
// the builder of those fields gives the line again, with a comment after its
// numbers and the comment lines after it as they stood.

#include "rooms/ZoneCommandRecord.h"
#include "rooms/ZoneHeader.h"
#include "support/TestData.h"
#include "world/ParsedFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tessary;

// Parses the bytes as a zone file, rebuilds each zone command record from its fields and compares
// the result with the very bytes the record covers. Other record types are passed over.
void expectCommandsRoundTrip(const std::string& bytes, std::size_t commands)
{
    const world::ParsedFile file = world::parseFile(bytes, FileKind::Zone, world::Server::V30);
    std::size_t seen = 0;
    for (const world::ParsedRecord& record : file.records()) {
        if (record.type != world::RecordType::ZoneCommand)
            continue;
        // Counted apart from the comparisons: if the parser found no commands at all, nothing in
        // the loop would fail, and just the count at the end would show it.
        ++seen;
        // The span is half-open, so end minus begin is its length. It takes in line ends and the
        // comment lines that follow, which must come back too.
        EXPECT_EQ(zoneCommandRecord(zoneCommandFieldsOf(record, bytes)),
                  bytes.substr(record.span.begin, record.span.end - record.span.begin));
    }
    EXPECT_EQ(seen, commands);
}

TEST(ZoneCommandFieldsOf, GoldenCommandGivesItsBytesBack)
{
    // The command stands behind a zone header and ahead of the closing S and $ lines, so it is
    // parsed as part of a whole zone file.
    expectCommandsRoundTrip(test::testData("records/zone-header-1.txt") +
                                test::testData("records/zone-command-m.txt") + "S\r\n$\r\n",
                            1);
}

TEST(ZoneCommandFieldsOf, EveryCommandOfTheTestWorldGivesItsBytesBack)
{
    // The line ends are made CR LF first, since the builder writes CR LF and the comparison is
    // byte for byte.
    expectCommandsRoundTrip(test::withCrLf(test::testData("world/lib/world/zon/30.zon")), 7);
    // A zone without commands: the count of 0 also proves that its other lines are not taken for
    // commands.
    expectCommandsRoundTrip(test::withCrLf(test::testData("world/lib/world/zon/12.zon")), 0);
}

TEST(ZoneCommandFieldsOf, KeepsTheCommentAfterTheNumbersAndTheLinesAfter)
{
    const std::string bytes =
        "#1\r\nZone 1~\r\n199 10 2\r\nO 0 110 1 101\t(a box)\r\n* next the key\r\nS\r\n$\r\n";
    const world::ParsedFile file = world::parseFile(bytes, FileKind::Zone, world::Server::V30);
    // The header and the O command. The S and $ lines make no record of their own: they lie in the
    // last command's span.
    ASSERT_EQ(file.records().size(), 2u);
    ZoneCommandFields f = zoneCommandFieldsOf(file.records()[1], bytes);
    EXPECT_EQ(f.letter, 'O');
    EXPECT_EQ(f.ifFlag, "0");
    EXPECT_EQ(f.arguments, (std::array<std::string, 3>{"110", "1", "101"}));
    // The tab belongs to the comment, so the gap before "(a box)" survives a rebuild.
    EXPECT_EQ(f.comment, "\t(a box)");
    // One changed number must leave the rest of the line, its comment and the lines below as they
    // were.
    f.arguments[1] = "2";
    // The last command runs to the file's end.
    EXPECT_EQ(zoneCommandRecord(f), "O 0 110 2 101\t(a box)\r\n* next the key\r\nS\r\n$\r\n");
}

} // namespace

namespace {

TEST(ZoneHeaderFieldsOf, HeadersGiveTheirBytesBack)
{
    const std::vector<std::string> files{
        test::testData("records/zone-header-1.txt") + "S\r\n$\r\n",
        test::withCrLf(test::testData("world/lib/world/zon/30.zon")),
        test::withCrLf(test::testData("world/lib/world/zon/12.zon")),
    };
    for (const std::string& bytes : files) {
        const world::ParsedFile file = world::parseFile(bytes, FileKind::Zone, world::Server::V30);
        // Must stop the test here, as front() on an empty list is undefined.
        ASSERT_FALSE(file.records().empty());
        const world::ParsedRecord& header = file.records().front();
        ASSERT_EQ(header.type, world::RecordType::Zone);
        EXPECT_EQ(zoneHeader(zoneHeaderFieldsOf(header, bytes)),
                  bytes.substr(header.span.begin, header.span.end - header.span.begin));
    }
    const std::string bytes = test::testData("records/zone-header-1.txt") + "S\r\n$\r\n";
    const world::ParsedFile file = world::parseFile(bytes, FileKind::Zone, world::Server::V30);
    const ZoneHeaderFields f = zoneHeaderFieldsOf(file.records().front(), bytes);
    EXPECT_EQ(f.virtualNumber, "1");
    // The name comes without the ~ that ends it in the file; the builder puts that back.
    EXPECT_EQ(f.zoneName, "Zone 1");
    EXPECT_EQ(f.topRoomNumber, "199");
    EXPECT_EQ(f.lifeSpan, "10");
    EXPECT_EQ(f.resetMode, "2");
}

} // namespace
