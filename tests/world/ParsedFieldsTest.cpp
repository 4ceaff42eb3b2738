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

// Opened as binary so that CR LF line ends arrive unchanged on every platform; the expected texts
// and offsets count both characters. A file that can't be opened gives an empty string and no
// error here, so it shows up later as records or fields not found.
std::string readRecord(const std::string& name)
{
    std::ifstream in(std::string(TESSARY_TEST_DATA) + "/records/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The index tells apart fields that share a name, such as the values of an object or the exits of
// a room; -1 is used for a field that stands alone. The view points at string literals, which live
// as long as the program.
struct ExpectedField {
    FieldName name;
    int index;
    std::string_view text;
};

// The text to parse is `before`, then the files in order, then `after`. A golden file may hold
// just a piece of a record, so these two supply the heading and the end lines that make it a
// readable file.
struct RecordCase {
    std::string_view label;
    std::vector<std::string> files; // golden records, one after the other
    std::string before;             // what the file needs around them
    std::string after;
    FileKind kind;
    // Counts from 0 over all records of the joined text, commands included: the zone header is
    // record 0 and the command after it is record 1.
    std::size_t record; // which record of the file holds the fields
    RecordType type;
    int vnum;
    // What the parser gives as the record's name, which is not always a name in the file: the shop
    // case expects its keeper's number, "3000", and the zone command expects an empty one.
    std::string_view name;
    // Only the fields listed are checked, so a record may hold others. The type E mobile lists
    // just those that matter beside the type S case.
    std::vector<ExpectedField> fields;
};

// Expected texts are the raw characters of the file, not converted values: flags stay "ad" and
// dice stay "1d8+10". A string closed by "~" on a line of its own keeps its last CR LF, as in "A
// bare hall.\r\n", while one closed on the same line has none. Empty strings are listed too, since
// an empty field must still be found. The room's exits are looked up under 0 and 5, so an exit's
// index is not a running count.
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
         {{FieldName::VirtualNumber, -1, "101"},
          {FieldName::ShortDesc, -1, "Hall"},
          {FieldName::LongDesc, -1, "A bare hall.\r\n"},
          {FieldName::ZoneNumber, -1, "1"},
          {FieldName::Flags, -1, "ad"},
          {FieldName::Sector, -1, "0"},
          {FieldName::ExitDescription, 0, ""},
          {FieldName::ExitKeywords, 0, ""},
          {FieldName::ExitDoorFlag, 0, "0"},
          {FieldName::ExitKey, 0, "-1"},
          {FieldName::ExitRoom, 0, "102"},
          {FieldName::ExitDescription, 5, "A deep pit.\r\n"},
          {FieldName::ExitKeywords, 5, "pit"},
          {FieldName::ExitDoorFlag, 5, "0"},
          {FieldName::ExitKey, 5, "-1"},
          {FieldName::ExitRoom, 5, "-1"}}},
        {"extra description",
         {"extra-desc-altar.txt"},
         "#100\r\nChapel~\r\nQuiet.\r\n~\r\n1 0 0\r\n",
         "S\r\n$\r\n",
         FileKind::World,
         0,
         RecordType::Room,
         100,
         "Chapel",
         {{FieldName::ExtraDescKeywords, 0, "altar stone"},
          {FieldName::ExtraDescDescription, 0, "A plain altar.\r\n"}}},
        {"object",
         {"object-lantern.txt"},
         "",
         "$\r\n",
         FileKind::Object,
         0,
         RecordType::Object,
         3001,
         "a brass lantern",
         {{FieldName::VirtualNumber, -1, "3001"},
          {FieldName::AliasList, -1, "lantern brass"},
          {FieldName::ShortDesc, -1, "a brass lantern"},
          {FieldName::LongDesc, -1, "A brass lantern lies here."},
          {FieldName::ActionDesc, -1, ""},
          {FieldName::TypeNumber, -1, "1"},
          {FieldName::ExtraFlags, -1, "0"},
          {FieldName::WearFlags, -1, "a"},
          {FieldName::Values, 0, "0"},
          {FieldName::Values, 1, "0"},
          {FieldName::Values, 2, "24"},
          {FieldName::Values, 3, "0"},
          {FieldName::Weight, -1, "10"},
          {FieldName::Cost, -1, "50"},
          {FieldName::RentDay, -1, "5"},
          {FieldName::AffectWhere, 0, "2"},
          {FieldName::AffectValue, 0, "1"}}},
        {"mobile, type S",
         {"mob-rat-s.txt"},
         "",
         "$\r\n",
         FileKind::Mobile,
         0,
         RecordType::Mobile,
         120,
         "a big rat",
         {{FieldName::VirtualNumber, -1, "120"},
          {FieldName::AliasList, -1, "rat big"},
          {FieldName::ShortDesc, -1, "a big rat"},
          {FieldName::LongDesc, -1, "A big rat is here.\r\n"},
          {FieldName::DetailedDesc, -1, "It looks hungry.\r\n"},
          {FieldName::ActionBV, -1, "b"},
          {FieldName::AffectionBV, -1, "0"},
          {FieldName::Alignment, -1, "-100"},
          {FieldName::Type, -1, "S"},
          {FieldName::Level, -1, "2"},
          {FieldName::Thac0, -1, "19"},
          {FieldName::ArmorClass, -1, "8"},
          {FieldName::MaxHitPoints, -1, "1d8+10"},
          {FieldName::BareHandDamage, -1, "1d4+0"},
          {FieldName::Gold, -1, "10"},
          {FieldName::Experience, -1, "50"},
          {FieldName::LoadPosition, -1, "8"},
          {FieldName::DefaultPosition, -1, "8"},
          {FieldName::Sex, -1, "0"}}},
        {"mobile, type E",
         {"mob-rat-e.txt"},
         "",
         "$\r\n",
         FileKind::Mobile,
         0,
         RecordType::Mobile,
         120,
         "a big rat",
         {{FieldName::Type, -1, "E"},
          {FieldName::Sex, -1, "0"},
          {FieldName::Extras, 0, "4"},
          {FieldName::Extras, 1, "18"}}},
        {"shop",
         {"shop-3001.txt"},
         "CircleMUD v3.0 Shop File~\r\n",
         "$~\r\n",
         FileKind::Shop,
         0,
         RecordType::Shop,
         3001,
         "3000",
         {{FieldName::ShopNumber, -1, "3001"},
          {FieldName::Products, 0, "3010"},
          {FieldName::Products, 1, "3011"},
          {FieldName::SellProfit, -1, "1.1"},
          {FieldName::BuyProfit, -1, "0.9"},
          {FieldName::BuyTypes, 0, "WEAPON"},
          {FieldName::Messages, 0, "a"},
          {FieldName::Messages, 6, "g"},
          {FieldName::Temper, -1, "0"},
          {FieldName::ShopFlags, -1, "0"},
          {FieldName::Keeper, -1, "3000"},
          {FieldName::WithWho, -1, "0"},
          {FieldName::Rooms, 0, "3033"},
          {FieldName::Hours, 0, "0"},
          {FieldName::Hours, 1, "28"},
          {FieldName::Hours, 2, "0"},
          {FieldName::Hours, 3, "0"}}},
        {"zone header",
         {"zone-header-1.txt"},
         "",
         "S\r\n$\r\n",
         FileKind::Zone,
         0,
         RecordType::Zone,
         1,
         "Zone 1",
         {{FieldName::VirtualNumber, -1, "1"},
          {FieldName::ZoneName, -1, "Zone 1"},
          {FieldName::TopRoomNumber, -1, "199"},
          {FieldName::LifeSpan, -1, "10"},
          {FieldName::ResetMode, -1, "2"}}},
        {"zone command",
         {"zone-header-1.txt", "zone-command-m.txt"},
         "",
         "S\r\n$\r\n",
         FileKind::Zone,
         1,
         RecordType::ZoneCommand,
         1,
         "",
         {{FieldName::Letter, -1, "M"},
          {FieldName::IfFlag, -1, "0"},
          {FieldName::Arguments, 0, "101"},
          {FieldName::Arguments, 1, "1"},
          {FieldName::Arguments, 2, "102"}}},
    };
}

TEST(ParsedFields, EveryGoldenRecordReadsBackIntoItsFields)
{
    for (const RecordCase& c : recordCases()) {
        SCOPED_TRACE(std::string(c.label));
        // The string is kept beside the parse result because the spans checked below are offsets
        // into exactly these joined bytes, including what `before` adds.
        std::string bytes = c.before;
        for (const std::string& file : c.files)
            bytes += readRecord(file);
        bytes += c.after;
        // The records have CR LF line ends, which 3.1 reads as the builder
        // means them; the zone header is the three-number one of 3.0, which
        // only 3.0 reads.
        const ParsedFile parsed = parseFile(
            bytes, c.kind, c.kind == FileKind::Zone ? Server::V30 : Server::V31, "golden");
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(parsed.diagnostics.empty()) << parsed.diagnostics.front().message;
        // Must be an ASSERT: the next line indexes the records with c.record. Being in the test
        // body, a failure ends the test and the cases after it don't run.
        ASSERT_GT(parsed.records().size(), c.record);
        const ParsedRecord& record = parsed.records()[c.record];
        EXPECT_EQ(record.type, c.type);
        EXPECT_EQ(record.vnum, c.vnum);
        EXPECT_EQ(record.name, c.name);
        for (const ExpectedField& expected : c.fields) {
            // Adds the field's name and index to a failure, which would otherwise show only the
            // case's label.
            SCOPED_TRACE(std::string(fieldNameText(expected.name)) + " " +
                         std::to_string(expected.index));
            const Field* field = record.field(expected.name, expected.index);
            // Stops before the pointer is used; a field that isn't found comes back as null.
            ASSERT_NE(field, nullptr);
            // The text and the place are checked separately, because a field can hold the right
            // text and still point at the wrong bytes. For an empty field the span has no length,
            // and substr gives the empty string expected.
            EXPECT_EQ(field->text, expected.text);
            EXPECT_EQ(bytes.substr(field->span.begin, field->span.end - field->span.begin),
                      expected.text);
        }
    }
}

TEST(ParsedFields, RecordsSpanFromTheirHashLineToTheNext)
{
    // The blank line between the rooms is there to show which record it falls to: the first one,
    // whose span runs up to the "#" of the next.
    const std::string bytes = "#10\r\nA~\r\n~\r\n1 0 0\r\nS\r\n\r\n#11\r\nB~\r\n~\r\n1 0 0\r\n"
                              "S\r\n$\r\n";
    const ParsedFile parsed = parseFile(bytes, FileKind::World, Server::V30);
    ASSERT_EQ(parsed.records().size(), 2u);
    const ParsedRecord& first = parsed.records()[0];
    const ParsedRecord& second = parsed.records()[1];
    EXPECT_EQ(bytes.substr(first.span.begin, first.span.end - first.span.begin),
              "#10\r\nA~\r\n~\r\n1 0 0\r\nS\r\n\r\n");
    // The "#" line's span stops at the line feed and so keeps the carriage return: "#10\r". Code
    // that takes this span as the number's text would get that extra character.
    EXPECT_EQ(bytes.substr(first.hashLine.begin, first.hashLine.end - first.hashLine.begin),
              "#10\r");
    // The last record has no "#" line after it, so its span ends where the "$" line begins.
    EXPECT_EQ(bytes.substr(second.span.begin, second.span.end - second.span.begin),
              "#11\r\nB~\r\n~\r\n1 0 0\r\nS\r\n");
}

// Each record's own number, where its "#" line writes it, read with its
// fields or without (a whole world's parse keeps references only); a zone
// command has none.
TEST(ParsedFields, EachRecordKnowsWhereItsOwnNumberStands)
{
    struct Case {
        FileKind kind;
        std::string bytes;
        // One entry per record, with an empty string where a record has no number of its own; the
        // count is checked too, so such a record can't be left out.
        std::vector<std::string> numbers; // each record's, in file order
    };
    // "# 3002" has a space after the "#", and the number's span must skip it. The zone text gives
    // two records, the zone with "30" and its M command with an empty entry.
    const std::vector<Case> cases{
        {FileKind::World,
         "#3001\nA~\n~\n30 0 0\nS\n# 3002\nB~\n~\n30 0 0\nS\n$~\n",
         {"3001", "3002"}},
        {FileKind::Mobile,
         "#120\nrat~\na rat~\nA rat.\n~\n~\n0 0 0 S\n1 20 10 1d1+1 1d1+0\n0 0\n8 8 0\n$~\n",
         {"120"}},
        {FileKind::Zone, "#30\nMillbrook~\n3099 15 2\nM 0 3001 1 3001\nS\n$~\n", {"30", ""}},
        {FileKind::Shop,
         "CircleMUD v3.0 Shop File~\n#3001~\n3010\n-1\n1.1\n0.9\n-1\n%s a~\n%s b~\n%s c~\n"
         "%s d~\n%s e~\n%s f %d~\n%s g %d~\n0\n0\n3000\n0\n3033\n-1\n0\n28\n0\n0\n$~\n",
         {"3001"}},
    };
    // Every text is read twice, with fields and without, and must give the same spans. The
    // number's place therefore can't depend on a kept field.
    for (const Case& c : cases)
        for (const bool fields : {true, false}) {
            SCOPED_TRACE(c.bytes.substr(0, 12) + (fields ? ", with fields" : ", references"));
            // The file is filled in by hand because keepFields has to be set before readFile runs.
            ParsedFile file;
            file.kind = c.kind;
            file.bytes = c.bytes;
            file.facts.keepFields = fields;
            readFile(file, Server::V30);
            // Guards the loop below, which uses one index for both the records and the expected
            // numbers.
            ASSERT_EQ(file.records().size(), c.numbers.size());
            for (std::size_t i = 0; i < c.numbers.size(); ++i) {
                // Unlike the "#" line's span, this one covers the digits alone. A record without a
                // number must give an empty span that starts within the text, since substr throws
                // when its start lies past the end.
                const Span number = file.records()[i].number();
                EXPECT_EQ(c.bytes.substr(number.begin, number.end - number.begin), c.numbers[i]);
            }
        }
}

} // namespace
