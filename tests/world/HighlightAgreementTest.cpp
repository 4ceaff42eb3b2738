// The highlighter's line-by-line colouring against the world parser: every
// field the parser reads is coloured as what it is (a text string as text and
// its "~" as the tilde, a record's number, a line of numbers, a zone
// command's letter, a mobile's type), over the dialogs' golden records, the
// test world and a few layouts the two once read differently.

#include "highlight/HighlightRules.h"
#include "world/ParsedFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tessary;
using namespace tessary::world;

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The colour of every byte of `bytes`, line by line as the editor colours it.
std::vector<std::optional<Highlight>> colours(std::string_view bytes, FileKind kind)
{
    std::vector<std::optional<Highlight>> out(bytes.size());
    LineState state = kFileStart;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() + 1 : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::size_t textEnd = end;
        if (textEnd > start && bytes[textEnd - 1] == '\r')
            --textEnd;
        std::u16string line;
        for (std::size_t i = start; i < textEnd; ++i)
            line.push_back(static_cast<unsigned char>(bytes[i]));
        std::vector<HighlightSpan> spans;
        state = highlightLine(kind, line, state, &spans);
        for (const HighlightSpan& s : spans)
            for (std::size_t i = 0; i < s.length; ++i)
                out[start + s.start + i] = s.kind;
        start = next;
    }
    return out;
}

// What the parser says a field is.
Highlight expectedColour(const Field& field, std::string_view bytes)
{
    // A shop's number is read as a string ("#3001~") but starts the record.
    if (field.name == FieldName::VirtualNumber || field.name == FieldName::ShopNumber)
        return Highlight::RecordNumber;
    if (field.span.end < bytes.size() && bytes[field.span.end] == '~')
        return Highlight::Text;
    if (field.name == FieldName::Letter)
        return Highlight::Command;
    if (field.name == FieldName::Type)
        return Highlight::Marker;
    if (field.name == FieldName::BuyTypes && !field.text.empty() &&
        (field.text.front() < '0' || field.text.front() > '9'))
        return Highlight::Keyword;
    return Highlight::Numbers;
}

// Every byte of every field (line ends inside strings left out) has the
// colour the parser gives it; a string's "~" is coloured as the tilde.
void expectAgreement(const std::string& label, std::string_view bytes, FileKind kind, Server server)
{
    SCOPED_TRACE(label);
    const ParsedFile parsed = parseFile(bytes, kind, server, label);
    const std::vector<std::optional<Highlight>> colour = colours(bytes, kind);
    std::size_t checked = 0;
    for (const ParsedRecord& record : parsed.records()) {
        for (const Field& field : record.fields) {
            const Highlight expected = expectedColour(field, bytes);
            for (std::size_t at = field.span.begin; at < field.span.end; ++at) {
                if (bytes[at] == '\r' || bytes[at] == '\n')
                    continue;
                ++checked;
                EXPECT_EQ(colour[at], expected)
                    << "record #" << record.vnum << ", " << fieldNameText(field.name) << " "
                    << field.index << " at byte " << at;
            }
            if (expected == Highlight::Text) {
                EXPECT_EQ(colour[field.span.end], Highlight::Tilde)
                    << "record #" << record.vnum << ", " << fieldNameText(field.name) << "'s ~";
            }
        }
    }
    EXPECT_GT(checked, 0u);
}

TEST(HighlightAgreement, GoldenRecords)
{
    const std::string dir = std::string(TESSARY_TEST_DATA) + "/records/";
    const auto file = [&](const char* name) { return readAll(dir + name); };
    expectAgreement("room", file("room-hall.txt") + "$\r\n", FileKind::World, Server::V31);
    expectAgreement("object", file("object-lantern.txt") + "$\r\n", FileKind::Object, Server::V31);
    expectAgreement("mobile S", file("mob-rat-s.txt") + "$\r\n", FileKind::Mobile, Server::V31);
    expectAgreement("mobile E", file("mob-rat-e.txt") + "$\r\n", FileKind::Mobile, Server::V31);
    expectAgreement("shop", "CircleMUD v3.0 Shop File~\r\n" + file("shop-3001.txt") + "$~\r\n",
                    FileKind::Shop, Server::V31);
    expectAgreement("zone", file("zone-header-1.txt") + file("zone-command-m.txt") + "S\r\n$\r\n",
                    FileKind::Zone, Server::V31);
}

TEST(HighlightAgreement, TestWorld)
{
    const std::filesystem::path world =
        std::filesystem::path(TESSARY_TEST_DATA) / "world" / "lib" / "world";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(world)) {
        const std::optional<FileKind> kind = fileKindOfName(entry.path().string());
        if (!kind)
            continue;
        ++files;
        expectAgreement(entry.path().filename().string(), readAll(entry.path()), *kind,
                        Server::V30);
    }
    EXPECT_EQ(files, 7);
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
