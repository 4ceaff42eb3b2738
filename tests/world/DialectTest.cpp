// The server descriptions: found by name, and read as data. A variant of a
// server's description (one value changed) changes what the readers make of
// a file, which is what lets a new server be one more description.

#include "world/Dialect.h"
#include "world/ParsedFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::world;

// Follows each name to its description, from there to the server and back to the name, so the
// lookups must agree in both directions.
TEST(Dialects, AreFoundByTheirNames)
{
    struct Case {
        std::string_view name;
        Server server;
        std::string_view longName;
        std::string_view menuName;
    };
    for (const Case c : {Case{"3.0", Server::V30, "CircleMUD 3.0", "&3.0"},
                         Case{"3.1", Server::V31, "CircleMUD 3.1", "3.&1"},
                         Case{"tba", Server::Tba, "tbaMUD", "&tbaMUD"}}) {
        SCOPED_TRACE(c.name);
        const Dialect* dialect = dialectNamed(c.name);
        ASSERT_NE(dialect, nullptr);
        EXPECT_EQ(dialect->server, c.server);
        // Compares addresses: both lookups must give the one shared description, not an equal
        // copy.
        EXPECT_EQ(&dialectOf(c.server), dialect);
        EXPECT_EQ(dialect->longName, c.longName);
        // The "&" marks the menu's shortcut key. 3.1 takes its last digit, since "3" already
        // belongs to 3.0.
        EXPECT_EQ(dialect->menuName, c.menuName);
        EXPECT_EQ(serverName(c.server), c.name);
        EXPECT_EQ(serverFromName(c.name), c.server);
    }
    // Fatal on a wrong count, because the next lines index the list; the order is checked as well
    // as the contents.
    ASSERT_EQ(dialects().size(), 3u);
    EXPECT_EQ(dialects()[0]->name, "3.0");
    EXPECT_EQ(dialects()[1]->name, "3.1");
    EXPECT_EQ(dialects()[2]->name, "tba");
    EXPECT_EQ(dialectNamed("3.2"), nullptr);
    EXPECT_EQ(dialectNamed(""), nullptr);

    std::string problem;
    // Only the exact short name is accepted. "tbamud" yields no server, and the reason is left in
    // problem.
    EXPECT_FALSE(serverOption("tbamud", problem));
    EXPECT_EQ(problem, "--server takes 3.0, 3.1 or tba, not tbamud");
}

TEST(Dialects, DescribeWhatDiffersBetweenTheServers)
{
    const Dialect& v30 = dialectOf(Server::V30);
    const Dialect& v31 = dialectOf(Server::V31);
    EXPECT_TRUE(v30.lines.keepsCarriageReturn);
    EXPECT_FALSE(v31.lines.keepsCarriageReturn);
    EXPECT_EQ(v30.zones.headers.size(), 1u);
    EXPECT_EQ(v31.zones.headers.size(), 1u);
    EXPECT_TRUE(v31.zones.headers.front().hasBottom);
    // 3.1 stops at 3.0's header, which 3.0 alone reads.
    EXPECT_TRUE(v30.zones.refusedHeaders.empty());
    // Must hold before front() is called on the list.
    ASSERT_EQ(v31.zones.refusedHeaders.size(), 1u);
    EXPECT_FALSE(v31.zones.refusedHeaders.front().hasBottom);
    EXPECT_FALSE(v30.zoneCommands.counted);
    EXPECT_TRUE(v31.zoneCommands.counted);
    // The mobile "8 8 1 0" further down has four numbers on this line: one too many for 3.0,
    // accepted by 3.1.
    EXPECT_EQ(v30.line(FileKind::Mobile, FieldName::LoadPosition).most, 3);
    EXPECT_EQ(v31.line(FileKind::Mobile, FieldName::LoadPosition).most, kAnyMore);
    // Both read records built in CR LF as 3.1 does.
    EXPECT_EQ(v30.recordsReadAs, Server::V31);
    EXPECT_EQ(v31.recordsReadAs, Server::V31);
    // The same vocabulary, one table of each.
    EXPECT_EQ(&v30.vocabulary, &v31.vocabulary);
}

TEST(Dialects, KeepVnumsInTheirRange)
{
    const VnumRule& rule = dialectOf(Server::V30).vnums;
    struct Case {
        int written;
        int kept;
    };
    // The kept range is that of a signed 16-bit number, so anything above 32767 comes back 65536
    // lower: 40000 - 65536 = -25536, and 65535 becomes -1.
    for (const Case c : {Case{3001, 3001}, Case{32767, 32767}, Case{32768, -32768},
                         Case{40000, -25536}, Case{65535, -1}, Case{-1, -1}, Case{65536, 0}}) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(rule.kept(c.written), c.kept);
    }
    // From 0 to 65534 there are 65535 numbers, so 65535 is the first past the end and wraps to 0,
    // while 40000 now fits. The wrap follows the size of the range, not a fixed 65536.
    const VnumRule unsigned16{
        .lowest = 0, .highest = 65534, .endsFile = 99999, .roomsPlacedAsWritten = false};
    EXPECT_EQ(unsigned16.kept(40000), 40000);
    EXPECT_EQ(unsigned16.kept(65535), 0);
    // tbaMUD's numbers are unsigned 16 bits; 65535 (and -1, kept as it) is
    // "none".
    const VnumRule& tba = dialectOf(Server::Tba).vnums;
    // Here 65535 itself is in the range, so it is kept, -1 wraps up to it, and 65536 is the first
    // to return to 0.
    for (const Case c : {Case{0, 0}, Case{32768, 32768}, Case{65499, 65499}, Case{65535, 65535},
                         Case{-1, 65535}, Case{65536, 0}}) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(tba.kept(c.written), c.kept);
    }
}

// Matches code and severity together, because the same code can be an error under one description
// and milder under another.
bool has(const ParsedFile& file, std::string_view code, Severity severity)
{
    return std::any_of(file.diagnostics.begin(), file.diagnostics.end(), [&](const Diagnostic& d) {
        return d.code == code && d.severity == severity;
    });
}

// Gives the first message with this code, or an empty string when the code was not reported; the
// tests use the empty result to mean "no such diagnostic".
std::string messageOf(const ParsedFile& file, std::string_view code)
{
    for (const Diagnostic& d : file.diagnostics)
        if (d.code == code)
            return d.message;
    return {};
}

// Serves two tests: the header has four numbers where 3.0 expects three, and "X" is a command
// letter that the stock descriptions do not list.
constexpr std::string_view kZone = "#30\n"
                                   "Northern Midgaard~\n"
                                   "3000 3099 15 2\n"
                                   "X 0 3001 1\n"
                                   "S\n"
                                   "$\n";

TEST(Dialects, ZoneCommandsFollowTheDescription)
{
    const ParsedFile counted = parseFile(kZone, FileKind::Zone, Server::V31);
    EXPECT_TRUE(has(counted, "zon-command-unknown", Severity::Error));

    // A copy, so the change stays in this test and the shared 3.1 description is untouched.
    Dialect uncounted = dialectOf(Server::V31);
    uncounted.zoneCommands.counted = false;
    const ParsedFile taken = parseFile(kZone, FileKind::Zone, uncounted);
    // The problem is still reported, as the message below shows, but no longer as an error.
    EXPECT_FALSE(has(taken, "zon-command-unknown", Severity::Error));
    EXPECT_EQ(messageOf(taken, "zon-command-unknown"),
              "unknown zone command \"X\": the 3.1 server takes it and it does nothing");

    // A letter the description gives: its arguments' references come from it.
    constexpr std::array kArguments{
        ZoneArgument{"trigger", std::nullopt, std::nullopt},
        ZoneArgument{"room", ReferenceRole::ZoneRoom, std::nullopt},
    };
    // Starts from the letters already described, so that "X" is an addition and the others keep
    // their meaning.
    std::vector<ZoneCommandLetter> letters(uncounted.zoneCommands.commands.begin(),
                                           uncounted.zoneCommands.commands.end());
    letters.push_back({'X', kArguments});
    uncounted.zoneCommands.commands = letters;
    const ParsedFile known = parseFile(kZone, FileKind::Zone, uncounted);
    EXPECT_TRUE(messageOf(known, "zon-command-unknown").empty());
    // The zone itself is a record too, so the command is looked up by type.
    const auto command =
        std::find_if(known.records().begin(), known.records().end(),
                     [](const ParsedRecord& r) { return r.type == RecordType::ZoneCommand; });
    ASSERT_NE(command, known.records().end());
    // In "X 0 3001 1" the 0 comes before the arguments. 3001 is then the trigger, which has no
    // role and makes no reference, and 1 is the room, the only reference expected.
    ASSERT_EQ(command->references.size(), 1u);
    EXPECT_EQ(command->references[0].role, ReferenceRole::ZoneRoom);
    EXPECT_EQ(command->references[0].vnum, 1);
}

TEST(Dialects, ZoneHeaderLayoutsFollowTheDescription)
{
    // Returns "none" when the header was read by a layout without a bottom room, so that a missing
    // field can be compared like a value.
    const auto bottomOf = [](const ParsedFile& file) {
        const ParsedRecord& zone = file.records().front();
        const Field* bottom = zone.field(FieldName::BottomRoomNumber);
        return bottom ? std::string(bottom->text) : std::string("none");
    };
    // 3.0 reads "top lifespan reset_mode": four numbers are shifted.
    const ParsedFile v30 = parseFile(kZone, FileKind::Zone, Server::V30);
    EXPECT_TRUE(has(v30, "zon-header-four", Severity::Warning));
    EXPECT_EQ(bottomOf(v30), "none");

    Dialect ranged = dialectOf(Server::V30);
    // Only the header layouts come from 3.1 and the rest stays 3.0, so a changed reading can come
    // from nothing but the layouts.
    ranged.zones.headers = dialectOf(Server::V31).zones.headers;
    const ParsedFile read = parseFile(kZone, FileKind::Zone, ranged);
    EXPECT_FALSE(has(read, "zon-header-four", Severity::Warning));
    EXPECT_EQ(bottomOf(read), "3000");
}

// Holds two things a description decides: a number above 32767 and a flag letter, "q", that is not
// known.
constexpr std::string_view kRoom = "#40000\n"
                                   "The Temple~\n"
                                   "A temple.\n"
                                   "~\n"
                                   "30 q 0\n"
                                   "S\n"
                                   "$~\n";

TEST(Dialects, VnumsAndFlagsFollowTheDescription)
{
    const ParsedFile v31 = parseFile(kRoom, FileKind::World, Server::V31);
    // 40000 - 65536 = -25536, the number the record is then known by.
    EXPECT_EQ(v31.records().front().vnum, -25536);
    EXPECT_EQ(messageOf(v31, "room-vnum-wrap"), "a room number above 32767 wraps to -25536");
    EXPECT_EQ(messageOf(v31, "room-flags-unknown"), "unknown room flags q: the server logs them");

    Dialect wide = dialectOf(Server::V31);
    // With 65534 as the highest, 40000 is in range, so it is kept and the wrap message goes away.
    wide.vnums = {.lowest = 0, .highest = 65534, .endsFile = 99999, .roomsPlacedAsWritten = false};
    // Turning this off does not silence the diagnostic; it changes what the message says the
    // server does.
    wide.logged.unknownFlags = false;
    const ParsedFile read = parseFile(kRoom, FileKind::World, wide);
    EXPECT_EQ(read.records().front().vnum, 40000);
    EXPECT_TRUE(messageOf(read, "room-vnum-wrap").empty());
    EXPECT_EQ(messageOf(read, "room-flags-unknown"),
              "unknown room flags q: the server keeps them without a word");
}

TEST(Dialects, LinesAndRecordLayoutsFollowTheDescription)
{
    // The line "8 8 1 0" is the point of this record: four numbers where 3.0 takes at most three.
    const std::string mobile = "#3000\n"
                               "wizard~\n"
                               "the wizard~\n"
                               "A wizard walks around.\n"
                               "~\n"
                               "He looks wise.\n"
                               "~\n"
                               "ab 0 900 S\n"
                               "33 2 2 1d1+30000 2d8+18\n"
                               "30000 160000\n"
                               "8 8 1 0\n"
                               "$\n";
    EXPECT_TRUE(has(parseFile(mobile, FileKind::Mobile, Server::V30), "mob-position-form",
                    Severity::Error));
    EXPECT_FALSE(has(parseFile(mobile, FileKind::Mobile, Server::V31), "mob-position-form",
                     Severity::Error));

    // 3.1 with 3.0's lines: the CR of each line stays in the strings.
    std::string crLf(kRoom);
    // Inserting the CR pushes the LF one place on, so the next search starts two places further. A
    // step of one would find the same LF again and never end.
    for (std::size_t at = 0; (at = crLf.find('\n', at)) != std::string::npos; at += 2)
        crLf.insert(at, 1, '\r');
    EXPECT_FALSE(
        has(parseFile(crLf, FileKind::World, Server::V31), "string-crlf", Severity::Warning));
    Dialect keepsCr = dialectOf(Server::V31);
    // Takes over just the line rules, which shows that the warning depends on them and not on
    // which server is named.
    keepsCr.lines = dialectOf(Server::V30).lines;
    EXPECT_TRUE(has(parseFile(crLf, FileKind::World, keepsCr), "string-crlf", Severity::Warning));
}

TEST(Dialects, StringsEndWhereTheDescriptionSays)
{
    // The description has two tildes inside a line, and the tilde that closes it stands before CR
    // LF, so a line-final tilde must be recognized before either kind of line end.
    const std::string room = "#3001\n"
                             "The Temple~\n"
                             "A ~ sign, and~ a tilde.\n"
                             "~\r\n"
                             "30 0 0\n"
                             "S\n"
                             "$~\n";
    const auto errors = [](const ParsedFile& file) {
        return std::count_if(file.diagnostics.begin(), file.diagnostics.end(),
                             [](const Diagnostic& d) { return d.severity == Severity::Error; });
    };
    // The string stops at the first tilde, after "A ". The rest of that line is then read as
    // whatever should follow the description, which is where the errors come from.
    const ParsedFile firstTilde = parseFile(room, FileKind::World, Server::V31);
    EXPECT_GT(errors(firstTilde), 0);
    ASSERT_NE(firstTilde.records().front().field(FieldName::LongDesc), nullptr);
    EXPECT_EQ(firstTilde.records().front().field(FieldName::LongDesc)->text, "A ");

    Dialect lineFinal = dialectOf(Server::V31);
    lineFinal.strings.end = StringEnd::LineFinalTilde;
    const ParsedFile read = parseFile(room, FileKind::World, lineFinal);
    EXPECT_EQ(errors(read), 0);
    ASSERT_NE(read.records().front().field(FieldName::LongDesc), nullptr);
    // The inner tildes and the line end stay in the text; only the closing tilde is left out.
    EXPECT_EQ(read.records().front().field(FieldName::LongDesc)->text, "A ~ sign, and~ a tilde.\n");
    EXPECT_EQ(read.records().front().field(FieldName::ShortDesc)->text, "The Temple");
}

// Which server a check follows is the description's business: no code
// outside world/ names one.
TEST(Dialects, NoCodeOutsideTheWorldFolderNamesAServer)
{
    const std::filesystem::path src =
        std::filesystem::path(TESSARY_TEST_DATA) / ".." / ".." / "src";
    // Checked first so that a wrong path fails here, instead of the scan passing because it looked
    // at the wrong folder.
    ASSERT_TRUE(std::filesystem::is_directory(src / "world"));
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), src);
        // The first part of the relative path decides, so everything below world/ is skipped at
        // any depth.
        if (!entry.is_regular_file() || *relative.begin() == "world")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        // A plain search of the bytes: a name in a comment or a string counts as well as one in
        // code.
        for (const std::string_view name : {"Server::V30", "Server::V31"})
            if (bytes.find(name) != std::string::npos)
                found.push_back(relative.generic_string() + ": " + std::string(name));
    }
    // The finds are collected and printed together, so one run lists every file to change.
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

} // namespace
