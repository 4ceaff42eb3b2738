// Each golden record the dialogs write, read back by the world parser (as the
// 3.1 server reads CR LF files, so that the line ends raise nothing): every
// field the dialog filled is found, with its text as it stands in the file.

#include "world/ParsedFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::world;

std::string readRecord(const std::string& name)
{
    std::ifstream in(std::string(TESSARY_TEST_DATA) + "/records/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ExpectedField {
    std::string_view name;
    int index;
    std::string_view text;
};

struct RecordCase {
    std::string_view label;
    std::vector<std::string> files; // golden records, one after the other
    std::string before;             // what the file needs around them
    std::string after;
    FileKind kind;
    std::size_t record; // which record of the file holds the fields
    RecordType type;
    int vnum;
    std::string_view name;
    std::vector<ExpectedField> fields;
};

std::vector<RecordCase> recordCases()
{
    return {
        {"room",
         {"room-hall.txt"},
         "",
         "$\r\n",
         FileKind::World,
         0,
         RecordType::Room,
         101,
         "Hall",
         {{"virtualNumber", -1, "101"},
          {"shortDesc", -1, "Hall"},
          {"longDesc", -1, "A bare hall.\r\n"},
          {"zoneNumber", -1, "1"},
          {"flags", -1, "ad"},
          {"sector", -1, "0"},
          {"exit.description", 0, ""},
          {"exit.keywords", 0, ""},
          {"exit.doorFlag", 0, "0"},
          {"exit.key", 0, "-1"},
          {"exit.room", 0, "102"},
          {"exit.description", 5, "A deep pit.\r\n"},
          {"exit.keywords", 5, "pit"},
          {"exit.doorFlag", 5, "0"},
          {"exit.key", 5, "-1"},
          {"exit.room", 5, "-1"}}},
        {"extra description",
         {"extra-desc-altar.txt"},
         "#100\r\nChapel~\r\nQuiet.\r\n~\r\n1 0 0\r\n",
         "S\r\n$\r\n",
         FileKind::World,
         0,
         RecordType::Room,
         100,
         "Chapel",
         {{"extraDesc.keywords", 0, "altar stone"},
          {"extraDesc.description", 0, "A plain altar.\r\n"}}},
        {"object",
         {"object-lantern.txt"},
         "",
         "$\r\n",
         FileKind::Object,
         0,
         RecordType::Object,
         3001,
         "a brass lantern",
         {{"virtualNumber", -1, "3001"},
          {"aliasList", -1, "lantern brass"},
          {"shortDesc", -1, "a brass lantern"},
          {"longDesc", -1, "A brass lantern lies here."},
          {"actionDesc", -1, ""},
          {"typeNumber", -1, "1"},
          {"extraFlags", -1, "0"},
          {"wearFlags", -1, "a"},
          {"values", 0, "0"},
          {"values", 1, "0"},
          {"values", 2, "24"},
          {"values", 3, "0"},
          {"weight", -1, "10"},
          {"cost", -1, "50"},
          {"rentDay", -1, "5"},
          {"affect.where", 0, "2"},
          {"affect.value", 0, "1"}}},
        {"mobile, type S",
         {"mob-rat-s.txt"},
         "",
         "$\r\n",
         FileKind::Mobile,
         0,
         RecordType::Mobile,
         120,
         "a big rat",
         {{"virtualNumber", -1, "120"},
          {"aliasList", -1, "rat big"},
          {"shortDesc", -1, "a big rat"},
          {"longDesc", -1, "A big rat is here.\r\n"},
          {"detailedDesc", -1, "It looks hungry.\r\n"},
          {"actionBV", -1, "b"},
          {"affectionBV", -1, "0"},
          {"alignment", -1, "-100"},
          {"type", -1, "S"},
          {"level", -1, "2"},
          {"thac0", -1, "19"},
          {"armorClass", -1, "8"},
          {"maxHitPoints", -1, "1d8+10"},
          {"bareHandDamage", -1, "1d4+0"},
          {"gold", -1, "10"},
          {"experience", -1, "50"},
          {"loadPosition", -1, "8"},
          {"defaultPosition", -1, "8"},
          {"sex", -1, "0"}}},
        {"mobile, type E",
         {"mob-rat-e.txt"},
         "",
         "$\r\n",
         FileKind::Mobile,
         0,
         RecordType::Mobile,
         120,
         "a big rat",
         {{"type", -1, "E"}, {"sex", -1, "0"}, {"extras", 0, "4"}, {"extras", 1, "18"}}},
        {"shop",
         {"shop-3001.txt"},
         "CircleMUD v3.0 Shop File~\r\n",
         "$~\r\n",
         FileKind::Shop,
         0,
         RecordType::Shop,
         3001,
         "3000",
         {{"shopNumber", -1, "3001"},
          {"products", 0, "3010"},
          {"products", 1, "3011"},
          {"sellProfit", -1, "1.1"},
          {"buyProfit", -1, "0.9"},
          {"buyTypes", 0, "WEAPON"},
          {"messages", 0, "a"},
          {"messages", 6, "g"},
          {"temper", -1, "0"},
          {"shopFlags", -1, "0"},
          {"keeper", -1, "3000"},
          {"withWho", -1, "0"},
          {"rooms", 0, "3033"},
          {"hours", 0, "0"},
          {"hours", 1, "28"},
          {"hours", 2, "0"},
          {"hours", 3, "0"}}},
        {"zone header",
         {"zone-header-1.txt"},
         "",
         "S\r\n$\r\n",
         FileKind::Zone,
         0,
         RecordType::Zone,
         1,
         "Zone 1",
         {{"virtualNumber", -1, "1"},
          {"zoneName", -1, "Zone 1"},
          {"topRoomNumber", -1, "199"},
          {"lifeSpan", -1, "10"},
          {"resetMode", -1, "2"}}},
        {"zone command",
         {"zone-header-1.txt", "zone-command-m.txt"},
         "",
         "S\r\n$\r\n",
         FileKind::Zone,
         1,
         RecordType::ZoneCommand,
         1,
         "",
         {{"letter", -1, "M"},
          {"ifFlag", -1, "0"},
          {"arguments", 0, "101"},
          {"arguments", 1, "1"},
          {"arguments", 2, "102"}}},
    };
}

TEST(ParsedFields, EveryGoldenRecordReadsBackIntoItsFields)
{
    for (const RecordCase& c : recordCases()) {
        SCOPED_TRACE(std::string(c.label));
        std::string bytes = c.before;
        for (const std::string& file : c.files)
            bytes += readRecord(file);
        bytes += c.after;
        // The records have CR LF line ends, which 3.1 reads as the builder
        // means them; the zone header is the three-number one of 3.0, which
        // only 3.0 reads.
        const ParsedFile parsed = parseFile(
            bytes, c.kind, c.kind == FileKind::Zone ? Server::V30 : Server::V31, "golden");
        EXPECT_TRUE(parsed.diagnostics.empty()) << parsed.diagnostics.front().message;
        ASSERT_GT(parsed.records().size(), c.record);
        const ParsedRecord& record = parsed.records()[c.record];
        EXPECT_EQ(record.type, c.type);
        EXPECT_EQ(record.vnum, c.vnum);
        EXPECT_EQ(record.name, c.name);
        for (const ExpectedField& expected : c.fields) {
            SCOPED_TRACE(std::string(expected.name) + " " + std::to_string(expected.index));
            const Field* field = record.field(expected.name, expected.index);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text, expected.text);
            EXPECT_EQ(bytes.substr(field->span.begin, field->span.end - field->span.begin),
                      expected.text);
        }
    }
}

TEST(ParsedFields, RecordsSpanFromTheirHashLineToTheNext)
{
    const std::string bytes = "#10\r\nA~\r\n~\r\n1 0 0\r\nS\r\n\r\n#11\r\nB~\r\n~\r\n1 0 0\r\n"
                              "S\r\n$\r\n";
    const ParsedFile parsed = parseFile(bytes, FileKind::World, Server::V30);
    ASSERT_EQ(parsed.records().size(), 2u);
    const ParsedRecord& first = parsed.records()[0];
    const ParsedRecord& second = parsed.records()[1];
    EXPECT_EQ(bytes.substr(first.span.begin, first.span.end - first.span.begin),
              "#10\r\nA~\r\n~\r\n1 0 0\r\nS\r\n\r\n");
    EXPECT_EQ(bytes.substr(first.hashLine.begin, first.hashLine.end - first.hashLine.begin),
              "#10\r");
    EXPECT_EQ(bytes.substr(second.span.begin, second.span.end - second.span.begin),
              "#11\r\nB~\r\n~\r\n1 0 0\r\nS\r\n");
}

} // namespace
