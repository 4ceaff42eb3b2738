// Fuzz target for the record builders. The input is split at NUL bytes: the
// first piece gives the choices (flags, sector, object type, command letter,
// list lengths), one byte each, and the others the field texts in turn, as a
// dialog hands them over: a one-line field holds no line end, a multi-line
// field has CR LF between its lines. For any field texts every builder's
// record is its layout line by line:
// - every line ends with CR LF, the last included, and no other line end
//   comes in;
// - it starts and ends as the layout says (a room "#vnum" ... "S", an extra
//   description "E" ... "~", a zone command its letter);
// - a text field is its text followed by "~", which closes its line; a
//   description is its lines (an empty line when it is empty, or none for an
//   exit's), then "~" on a line of its own; an object's long description is
//   its lines, line ends after the last dropped, with "~" closing the last;
// - the numbers stand as typed, where the layout puts them.
#include "common/Decimal.h"
#include "objects/ObjectRecord.h"
#include "rooms/ExtraDescRecord.h"
#include "rooms/RoomRecord.h"
#include "rooms/ZoneCommandRecord.h"
#include "rooms/ZoneHeader.h"
#include "shops/ShopRecord.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace tessary;

namespace {

using Lines = std::vector<std::string>;

// The choices and field texts of one input; each builder reads them from the start.
class Fields {
public:
    explicit Fields(std::string_view input)
    {
        std::size_t from = 0;
        for (std::size_t nul = input.find('\0'); nul != std::string_view::npos;
             nul = input.find('\0', from)) {
            m_pieces.push_back(input.substr(from, nul - from));
            from = nul + 1;
        }
        m_pieces.push_back(input.substr(from));
    }

    // A choice byte (0 once they run out).
    unsigned choice()
    {
        const std::string_view choices = m_pieces.front();
        return m_choice < choices.size() ? static_cast<unsigned char>(choices[m_choice++]) : 0;
    }

    // The text of a one-line field: the next piece without its CRs and LFs.
    std::string line()
    {
        std::string text;
        for (char c : next())
            if (c != '\r' && c != '\n')
                text += c;
        return text;
    }

    // The text of a multi-line field: the next piece, each LF a CR LF, other CRs left out.
    std::string lines()
    {
        std::string text;
        for (char c : next()) {
            if (c == '\n')
                text += "\r\n";
            else if (c != '\r')
                text += c;
        }
        return text;
    }

    void restart()
    {
        m_choice = 0;
        m_next = 1;
    }

private:
    std::string_view next() { return m_next < m_pieces.size() ? m_pieces[m_next++] : ""; }

    std::vector<std::string_view> m_pieces;
    std::size_t m_choice = 0;
    std::size_t m_next = 1;
};

[[noreturn]] void fail(const char* builder, const char* what, const std::string& record)
{
    std::fprintf(stderr, "%s: %s in\n%s\n", builder, what, record.c_str());
    std::abort();
}

// The record's lines, each without its CR LF.
Lines linesOf(const char* builder, const std::string& record)
{
    if (!record.ends_with("\r\n"))
        fail(builder, "the last line does not end with CR LF", record);
    Lines lines;
    std::size_t from = 0;
    while (from < record.size()) {
        const std::size_t end = record.find("\r\n", from);
        const std::string line = record.substr(from, end - from);
        if (line.find_first_of("\r\n") != std::string::npos)
            fail(builder, "a line end that is not CR LF", record);
        lines.push_back(line);
        from = end + 2;
    }
    return lines;
}

void compare(const char* builder, const std::string& record, const Lines& expected)
{
    const Lines lines = linesOf(builder, record);
    for (std::size_t i = 0; i < lines.size() && i < expected.size(); ++i) {
        if (lines[i] != expected[i]) {
            std::fprintf(stderr, "line %zu is \"%s\", the layout says \"%s\"\n", i + 1,
                         lines[i].c_str(), expected[i].c_str());
            fail(builder, "a line out of its layout", record);
        }
    }
    if (lines.size() != expected.size())
        fail(builder, "not the layout's number of lines", record);
}

// A description: its lines, then "~" alone. An empty one is one empty line,
// or nothing when the record may go without it.
void addDescription(Lines& lines, std::string_view text, bool emptyLine = true)
{
    if (text.empty() && emptyLine)
        lines.emplace_back();
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        lines.emplace_back(text.substr(from, end - from));
        from = end == std::string_view::npos ? text.size() : end + 2;
    }
    lines.emplace_back("~");
}

// A text the server shows as one line: its lines with "~" right after the
// last one; line ends after the last are dropped. An empty one is "~" alone.
void addLastLineField(Lines& lines, std::string_view text)
{
    while (text.ends_with("\r\n"))
        text.remove_suffix(2);
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", from);
        if (end == std::string_view::npos) {
            lines.push_back(std::string(text.substr(from)) + "~");
            return;
        }
        lines.emplace_back(text.substr(from, end - from));
        from = end + 2;
    }
}

// The letter form of flags 0..count-1 chosen by bits: "a" for flag 0 and so
// on, ascending; "0" for none.
struct LetterFlags {
    std::vector<int> flags;
    std::string letters;
};
LetterFlags letterFlags(Fields& in, int count)
{
    LetterFlags out;
    const unsigned bits = in.choice() | in.choice() << 8 | in.choice() << 16;
    for (int k = 0; k < count; ++k) {
        if (bits >> k & 1) {
            out.flags.push_back(k);
            out.letters += static_cast<char>('a' + k);
        }
    }
    if (out.letters.empty())
        out.letters = "0";
    return out;
}

bool readsAsZero(std::string_view text)
{
    return Decimal::leadingNumber(text).isZero();
}

void room(Fields& in)
{
    RoomFields f;
    f.virtualNumber = in.line();
    f.zoneNumber = in.line();
    f.shortDesc = in.line();
    f.longDesc = in.lines();
    const LetterFlags flags = letterFlags(in, 11);
    f.flags = flags.flags;
    f.sector = static_cast<int>(in.choice() % 10);
    for (RoomExit& exit : f.exits) {
        exit.room = in.line();
        exit.details.description = in.lines();
        exit.details.keywords = in.line();
        exit.details.doorFlag = in.line();
        exit.details.key = in.line();
    }
    Lines expected{"#" + f.virtualNumber, f.shortDesc + "~"};
    addDescription(expected, f.longDesc);
    expected.push_back(f.zoneNumber + " " + flags.letters + " " + std::to_string(f.sector));
    for (std::size_t i = 0; i < kExitCount; ++i) {
        const RoomExit& exit = f.exits[i];
        if (readsAsZero(exit.room))
            continue;
        expected.push_back("D" + std::to_string(exitDirections()[i].value));
        addDescription(expected, exit.details.description, false);
        expected.push_back(exit.details.keywords + "~");
        expected.push_back(exit.details.doorFlag + " " + exit.details.key + " " + exit.room);
    }
    expected.emplace_back("S");
    compare("room", roomRecord(f), expected);
}

void extraDesc(Fields& in)
{
    ExtraDescFields f;
    f.keywords = in.line();
    f.description = in.lines();
    Lines expected{"E", f.keywords + "~"};
    addDescription(expected, f.description);
    compare("extra description", extraDescRecord(f), expected);
}

void object(Fields& in)
{
    ObjectFields f;
    f.virtualNumber = in.line();
    f.aliasList = in.line();
    f.shortDesc = in.line();
    f.longDesc = in.lines();
    f.actionDesc = in.line();
    f.typeNumber = objectTypes()[in.choice() % objectTypes().size()].number;
    const LetterFlags extra = letterFlags(in, 17);
    const LetterFlags wear = letterFlags(in, 15);
    f.extraFlags = extra.flags;
    f.wearFlags = wear.flags;
    for (std::string& value : f.values)
        value = in.line();
    f.weight = in.line();
    f.cost = in.line();
    f.rentDay = in.line();
    for (ObjectAffect& affect : f.affects) {
        affect.where = in.line();
        affect.value = in.line();
    }
    Lines expected{"#" + f.virtualNumber, f.aliasList + "~", f.shortDesc + "~"};
    addLastLineField(expected, f.longDesc);
    expected.push_back(f.actionDesc + "~");
    expected.push_back(std::to_string(f.typeNumber) + " " + extra.letters + " " + wear.letters);
    expected.push_back(f.values[0] + " " + f.values[1] + " " + f.values[2] + " " + f.values[3]);
    expected.push_back(f.weight + " " + f.cost + " " + f.rentDay);
    for (const ObjectAffect& affect : f.affects) {
        if (readsAsZero(affect.where))
            continue;
        expected.emplace_back("A");
        expected.push_back(affect.where + " " + affect.value);
    }
    compare("object", objectRecord(f), expected);
}

void zone(Fields& in)
{
    ZoneHeaderFields f;
    f.virtualNumber = in.line();
    f.zoneName = in.line();
    f.topRoomNumber = in.line();
    f.lifeSpan = in.line();
    f.resetMode = in.line();
    // The server holds no room above 32767.
    const std::string top =
        Decimal::leadingNumber(f.topRoomNumber) > Decimal::of("32767") ? "32767" : f.topRoomNumber;
    compare("zone header", zoneHeader(f),
            {"#" + f.virtualNumber, f.zoneName + "~", top + " " + f.lifeSpan + " " + f.resetMode});
}

void zoneCommand(Fields& in)
{
    ZoneCommandFields f;
    const auto& kinds = zoneCommandKinds();
    const unsigned pick = in.choice();
    // One of the seven kinds, or now and then a letter that is none of them.
    const ZoneCommandKind* kind = pick % 8 < kinds.size() ? &kinds[pick % 8] : nullptr;
    f.letter = kind ? kind->letter : static_cast<char>('a' + pick % 26);
    f.ifFlag = in.line();
    for (std::string& argument : f.arguments)
        argument = in.line();
    std::string line =
        std::string(1, f.letter) + " " + f.ifFlag + " " + f.arguments[0] + " " + f.arguments[1];
    if (kind && kind->fourthNumber())
        line += " " + f.arguments[2];
    compare("zone command", zoneCommandRecord(f), {line});
}

void shop(Fields& in)
{
    ShopFields f;
    auto list = [&in](std::vector<std::string>& entries) {
        for (unsigned n = in.choice() % 6; n > 0; --n)
            entries.push_back(in.line());
    };
    f.shopNumber = in.line();
    list(f.products);
    f.sellProfit = in.line();
    f.buyProfit = in.line();
    list(f.buyTypes);
    for (std::string& message : f.messages)
        message = in.line();
    f.temper = in.line();
    f.shopFlags = in.line();
    f.keeper = in.line();
    f.withWho = in.line();
    list(f.rooms);
    for (std::string& hour : f.hours)
        hour = in.line();

    Lines expected{"#" + f.shopNumber + "~"};
    expected.insert(expected.end(), f.products.begin(), f.products.end());
    expected.insert(expected.end(), {"-1", f.sellProfit, f.buyProfit});
    expected.insert(expected.end(), f.buyTypes.begin(), f.buyTypes.end());
    expected.emplace_back("-1");
    for (const std::string& message : f.messages)
        expected.push_back(message + "~");
    expected.insert(expected.end(), {f.temper, f.shopFlags, f.keeper, f.withWho});
    expected.insert(expected.end(), f.rooms.begin(), f.rooms.end());
    expected.emplace_back("-1");
    expected.insert(expected.end(), f.hours.begin(), f.hours.end());
    compare("shop", shopRecord(f), expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fields in(std::string_view(reinterpret_cast<const char*>(data), size));
    for (void (*builder)(Fields&) : {room, extraDesc, object, zone, zoneCommand, shop}) {
        in.restart();
        builder(in);
    }
    return 0;
}
