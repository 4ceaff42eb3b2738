// The colouring against the parser's fields, and the editor's way of reading
// it against the reading of the whole file. Every field the parser keeps is
// coloured as what it is (a text string as text and its "~" as the tilde, a
// record's number, a line of numbers, a zone command's letter, a mobile's
// type); and the parts the editor reads a stretch at a time, from the start
// of the record a paragraph is in (by the records it keeps edit by edit),
// are the parts of the whole file. Over every case of the checker's golden
// tests under every dialect, the dialogs' golden records, the test worlds and
// a few layouts that were once read differently.

#include "world/Dialect.h"
#include "world/FieldName.h"
#include "world/LiveRecords.h"
#include "world/ParsedFile.h"
#include "world/TextParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::world;

// The server of every dialect.
std::vector<Server> servers()
{
    std::vector<Server> all;
    for (const Dialect* dialect : dialects())
        all.push_back(dialect->server);
    return all;
}

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The part of every byte (none for a byte of no part).
std::vector<std::optional<TextPart>> partsOf(std::size_t size, const std::vector<PartSpan>& spans)
{
    std::vector<std::optional<TextPart>> out(size);
    for (const PartSpan& s : spans)
        for (std::size_t i = s.begin; i < s.end && i < size; ++i)
            out[i] = s.part;
    return out;
}

// What a field of the parser's is, by its name.
TextPart expectedPart(const Field& field)
{
    static const std::vector<FieldName> strings{FieldName::AliasList,
                                                FieldName::ShortDesc,
                                                FieldName::LongDesc,
                                                FieldName::DetailedDesc,
                                                FieldName::ActionDesc,
                                                FieldName::ExitDescription,
                                                FieldName::ExitKeywords,
                                                FieldName::ExtraDescKeywords,
                                                FieldName::ExtraDescDescription,
                                                FieldName::Messages,
                                                FieldName::ZoneName,
                                                FieldName::Builders};
    // A shop's number is read as a string ("#3001~") but starts the record.
    if (field.name == FieldName::VirtualNumber || field.name == FieldName::ShopNumber)
        return TextPart::RecordNumber;
    if (std::find(strings.begin(), strings.end(), field.name) != strings.end())
        return TextPart::Text;
    if (field.name == FieldName::Letter)
        return TextPart::Command;
    if (field.name == FieldName::Type)
        return TextPart::Marker;
    if (field.name == FieldName::BuyTypes && !field.text.empty() &&
        (field.text.front() < '0' || field.text.front() > '9'))
        return TextPart::Keyword;
    return TextPart::Numbers;
}

// Every byte of every field (line ends inside strings left out) is the part
// the field is; a string's "~" is the tilde.
void expectFieldsAgree(std::string_view bytes, FileKind kind, Server server)
{
    const ParsedFile parsed = parseFile(bytes, kind, server, "file");
    const std::vector<std::optional<TextPart>> part =
        partsOf(bytes.size(), readParts(bytes, kind, server));
    for (const ParsedRecord& record : parsed.records()) {
        for (const Field& field : record.fields) {
            const TextPart expected = expectedPart(field);
            for (std::size_t at = field.span.begin; at < field.span.end; ++at) {
                if (bytes[at] == '\r' || bytes[at] == '\n')
                    continue;
                EXPECT_EQ(part[at], expected) << "record #" << record.vnum << ", " << fieldNameText(field.name)
                                              << " " << field.index << " at byte " << at;
            }
            if (expected == TextPart::Text && field.span.end < bytes.size() &&
                bytes[field.span.end] == '~') {
                EXPECT_EQ(part[field.span.end], TextPart::Tilde)
                    << "record #" << record.vnum << ", " << fieldNameText(field.name) << "'s ~";
            }
        }
    }
}

// The text as the editor holds it: one byte a character, lines ending in LF.
std::string editorText(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += bytes[i];
    return text;
}

// The parts of [from, to) as the editor reads them: the stretch around them
// by the records, read on its own.
std::vector<PartSpan> editorParts(const std::string& text, const LiveRecords& records,
                                  std::size_t from, std::size_t to, FileKind kind, Server server)
{
    const StretchBounds bounds = stretchAround(records, from, to, text.size());
    const std::string_view own =
        std::string_view(text).substr(bounds.begin, bounds.end - bounds.begin);
    const std::vector<PartSpan> read =
        bounds.passedOver ? passedOverParts(own, bounds.begin)
                          : readStretchParts(makeStretch(text.substr(0, bounds.headEnd), own,
                                                         bounds.begin, bounds.end >= text.size()),
                                             kind, server);
    std::vector<PartSpan> parts;
    for (const PartSpan& p : read)
        if (p.end > from && p.begin < to)
            parts.push_back({std::max(p.begin, from), std::min(p.end, to), p.part});
    return parts;
}

// Each record's parts (and those of the text before the first and after the
// last, and of each line after the line the reading stops at), read from the
// stretch around it, are the parts the whole text has.
void expectStretchesAgree(std::string_view bytes, FileKind kind, Server server)
{
    const std::string text = editorText(bytes);
    const std::vector<PartSpan> whole = readParts(text, kind, server);
    LiveRecords records;
    records.reset(text, kind, server);
    std::vector<std::size_t> cuts{0};
    for (std::size_t i = 0; i < records.size(); ++i)
        cuts.push_back(records.at(i).span.begin);
    if (records.stopLineEnd() != std::string_view::npos)
        for (std::size_t at = records.stopLineEnd(); at < text.size();
             at = text.find('\n', at) + 1) {
            cuts.push_back(at);
            if (text.find('\n', at) == std::string::npos)
                break;
        }
    cuts.push_back(text.size());
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const std::size_t from = cuts[c];
        const std::size_t to = cuts[c + 1];
        std::vector<PartSpan> expected;
        for (const PartSpan& p : whole)
            if (p.end > from && p.begin < to)
                expected.push_back({std::max(p.begin, from), std::min(p.end, to), p.part});
        EXPECT_EQ(editorParts(text, records, from, to, kind, server), expected)
            << "the text from " << from << " to " << to;
    }
}

void expectAgreement(const std::string& label, std::string_view bytes, FileKind kind, Server server)
{
    SCOPED_TRACE(label + " read by " + std::string(serverName(server)));
    expectFieldsAgree(bytes, kind, server);
    expectStretchesAgree(bytes, kind, server);
}

// Every world file under `folder`, by every dialect; how many there were.
int expectAgreementUnder(const std::filesystem::path& folder)
{
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::optional<FileKind> kind = fileKindOfName(entry.path().string());
        if (!entry.is_regular_file() || !kind)
            continue;
        ++files;
        const std::string bytes = readAll(entry.path());
        for (const Server server : servers())
            expectAgreement(std::filesystem::relative(entry.path(), folder).string(), bytes, *kind,
                            server);
    }
    return files;
}

TEST(HighlightAgreement, CheckerGoldenCases)
{
    EXPECT_EQ(expectAgreementUnder(std::filesystem::path(TESSARY_TEST_DATA) / "checker"), 210);
}

TEST(HighlightAgreement, GoldenRecords)
{
    const std::string dir = std::string(TESSARY_TEST_DATA) + "/records/";
    const auto file = [&](const char* name) { return readAll(dir + name); };
    for (const Server server : servers()) {
        expectAgreement("room", file("room-hall.txt") + "$\r\n", FileKind::World, server);
        expectAgreement("object", file("object-lantern.txt") + "$\r\n", FileKind::Object, server);
        expectAgreement("mobile S", file("mob-rat-s.txt") + "$\r\n", FileKind::Mobile, server);
        expectAgreement("mobile E", file("mob-rat-e.txt") + "$\r\n", FileKind::Mobile, server);
        expectAgreement("shop", "CircleMUD v3.0 Shop File~\r\n" + file("shop-3001.txt") + "$~\r\n",
                        FileKind::Shop, server);
        expectAgreement("zone",
                        file("zone-header-1.txt") + file("zone-command-m.txt") + "S\r\n$\r\n",
                        FileKind::Zone, server);
    }
}

TEST(HighlightAgreement, TestWorlds)
{
    const std::filesystem::path data(TESSARY_TEST_DATA);
    EXPECT_EQ(expectAgreementUnder(data / "world" / "lib" / "world"), 7);
    EXPECT_EQ(expectAgreementUnder(data / "renumber" / "lib" / "world"), 11);
}

// The 3.1 zone header has four numbers: bottom, top, lifespan, reset mode.
TEST(HighlightAgreement, ZoneHeaderOf31)
{
    const std::string zone = "#30\nMidgaard~\n3000 3099 15 2\nM 0 3060 1 3001\n"
                             "G 1 3011 1\nS\n$\n";
    expectAgreement("four-number header", zone, FileKind::Zone, Server::V31);
    const std::vector<std::optional<TextPart>> parts =
        partsOf(zone.size(), readParts(zone, FileKind::Zone, Server::V31));
    const std::size_t mode = zone.find("2\n");
    EXPECT_EQ(parts[mode], TextPart::Numbers);
}

// A record numbered 99999 ends the file where it stands: what follows it is
// passed over, read a line at a time.
TEST(HighlightAgreement, ReadingStoppedInTheMiddle)
{
    const std::string rooms = "#10\nFirst~\nOne.\n~\n1 0 0\nS\n#99999\nLast~\n~\n1 0 0\nS\n"
                              "\n  #11\nSecond~\nTwo.\n~\n1 0 0\nS\n$\n";
    for (const Server server : servers())
        expectAgreement("a room numbered 99999", rooms, FileKind::World, server);
}

// An "S" with blanks after it ends the room for the server's loader, which
// looks at the line's first character only.
TEST(HighlightAgreement, RoomEndWithTrailingBlanks)
{
    expectAgreement("S and a blank",
                    "#10\nFirst~\nOne.\n~\n1 0 0\nS \n\n#11\nSecond~\nTwo.\n~\n1 0 0\nS\n$\n",
                    FileKind::World, Server::V30);
    expectAgreement("S, blank then spaces",
                    "#10\nFirst~\nOne.\n~\n1 0 0\nS \n   \n#11\nSecond~\nTwo.\n~\n1 0 0\nS\n$\n",
                    FileKind::World, Server::V31);
    expectAgreement("S with CR LF, blank",
                    "#10\r\nFirst~\r\nOne.\r\n~\r\n1 0 0\r\nS "
                    "\r\n\r\n#11\r\nSecond~\r\nTwo.\r\n~\r\n1 0 0\r\nS\r\n$\r\n",
                    FileKind::World, Server::V31);
    expectAgreement("S tab",
                    "#10\nFirst~\nOne.\n~\n1 0 0\nS\t\n\n#11\nSecond~\nTwo.\n~\n1 0 0\nS\n$\n",
                    FileKind::World, Server::V30);
    expectAgreement("S and text",
                    "#10\nFirst~\nOne.\n~\n1 0 0\nSouth\n#11\nSecond~\nTwo.\n~\n1 0 0\nS\n$\n",
                    FileKind::World, Server::V30);
}

} // namespace
