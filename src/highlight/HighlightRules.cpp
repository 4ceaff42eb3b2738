#include "highlight/HighlightRules.h"

#include "world/FormatTables.h"

#include <algorithm>
#include <iterator>

namespace tessary {

namespace {

// The parts of a file a line can be, in the order the server reads them.
enum class Step : std::uint8_t {
    FileStart, // the kind's first part
    RecordStart,
    FileEnd,

    RoomName,
    RoomDescription,
    RoomFlags,
    RoomBlocks,
    ExitDescription,
    ExitKeywords,
    ExitNumbers,
    RoomExtraKeywords,
    RoomExtraDescription,

    MobileAliases,
    MobileShort,
    MobileLong,
    MobileDetailed,
    MobileFlags,
    SimpleAbilities,
    SimpleGold,
    SimplePositions,
    EnhancedAbilities,
    EnhancedGold,
    EnhancedPositions,
    Especs,

    ObjectAliases,
    ObjectShort,
    ObjectLong,
    ObjectAction,
    ObjectType,
    ObjectValues,
    ObjectWeight,
    ObjectBlocks,
    ObjectExtraKeywords,
    ObjectExtraDescription,
    AffectNumbers,

    ZoneName,
    ZoneHeader,
    ZoneCommands,
    ZoneEnd,

    ShopVersion,
    ShopStart,
    ShopOtherString,
    ShopNumberString,
    Products,
    SellProfit,
    BuyProfit,
    BuyTypes,
    Message1,
    Message2,
    Message3,
    Message4,
    Message5,
    Message6,
    Message7,
    Temper,
    ShopFlags,
    Keeper,
    WithWho,
    Rooms,
    Open1,
    Close1,
    Open2,
    Close2,

    Count
};

// How the line of a step is read.
enum class Shape : std::uint8_t {
    Start,        // stands for the kind's first step
    Record,       // a "#<number>" line starts a record
    End,          // after the terminator: nothing is read
    String,       // a text string, up to its "~"
    NameLine,     // one line, up to a "~" if it has one (a zone's name)
    Numbers,      // a line of `fields` fields (0: all of the line)
    RoomBlocks,   // D<n>, E or S
    ObjectBlocks, // E, A, or the next record
    MobileFlags,  // action affection alignment type
    Especs,       // "Keyword: value" lines up to a line "E"
    ZoneCommands, // a command letter and its numbers, up to S
    ZoneEnd,      // after the S of a zone: nothing is read
    ShopStart,    // a shop's "#<number>~", or a string the server passes over
    List,         // a number a line, up to a negative one
    TypeList,     // an item type name or number a line, up to a negative number
};

struct StepRule {
    Step step;
    Shape shape;
    Step next = Step::RecordStart; // the step after this one's line (or string)
    int fields = 0;                // Numbers: how many fields the server reads
};

// clang-format off
constexpr StepRule kSteps[] = {
    {.step = Step::FileStart, .shape = Shape::Start},
    {.step = Step::RecordStart, .shape = Shape::Record},
    {.step = Step::FileEnd, .shape = Shape::End},

    {.step = Step::RoomName, .shape = Shape::String, .next = Step::RoomDescription},
    {.step = Step::RoomDescription, .shape = Shape::String, .next = Step::RoomFlags},
    {.step = Step::RoomFlags, .shape = Shape::Numbers, .next = Step::RoomBlocks, .fields = 3},
    {.step = Step::RoomBlocks, .shape = Shape::RoomBlocks},
    {.step = Step::ExitDescription, .shape = Shape::String, .next = Step::ExitKeywords},
    {.step = Step::ExitKeywords, .shape = Shape::String, .next = Step::ExitNumbers},
    {.step = Step::ExitNumbers, .shape = Shape::Numbers, .next = Step::RoomBlocks, .fields = 3},
    {.step = Step::RoomExtraKeywords, .shape = Shape::String, .next = Step::RoomExtraDescription},
    {.step = Step::RoomExtraDescription, .shape = Shape::String, .next = Step::RoomBlocks},

    {.step = Step::MobileAliases, .shape = Shape::String, .next = Step::MobileShort},
    {.step = Step::MobileShort, .shape = Shape::String, .next = Step::MobileLong},
    {.step = Step::MobileLong, .shape = Shape::String, .next = Step::MobileDetailed},
    {.step = Step::MobileDetailed, .shape = Shape::String, .next = Step::MobileFlags},
    {.step = Step::MobileFlags, .shape = Shape::MobileFlags},
    {.step = Step::SimpleAbilities, .shape = Shape::Numbers, .next = Step::SimpleGold, .fields = 5},
    {.step = Step::SimpleGold, .shape = Shape::Numbers, .next = Step::SimplePositions, .fields = 2},
    {.step = Step::SimplePositions, .shape = Shape::Numbers, .next = Step::RecordStart, .fields = 3},
    {.step = Step::EnhancedAbilities, .shape = Shape::Numbers, .next = Step::EnhancedGold,
     .fields = 5},
    {.step = Step::EnhancedGold, .shape = Shape::Numbers, .next = Step::EnhancedPositions,
     .fields = 2},
    {.step = Step::EnhancedPositions, .shape = Shape::Numbers, .next = Step::Especs, .fields = 3},
    {.step = Step::Especs, .shape = Shape::Especs},

    {.step = Step::ObjectAliases, .shape = Shape::String, .next = Step::ObjectShort},
    {.step = Step::ObjectShort, .shape = Shape::String, .next = Step::ObjectLong},
    {.step = Step::ObjectLong, .shape = Shape::String, .next = Step::ObjectAction},
    {.step = Step::ObjectAction, .shape = Shape::String, .next = Step::ObjectType},
    {.step = Step::ObjectType, .shape = Shape::Numbers, .next = Step::ObjectValues, .fields = 3},
    {.step = Step::ObjectValues, .shape = Shape::Numbers, .next = Step::ObjectWeight, .fields = 4},
    {.step = Step::ObjectWeight, .shape = Shape::Numbers, .next = Step::ObjectBlocks, .fields = 3},
    {.step = Step::ObjectBlocks, .shape = Shape::ObjectBlocks},
    {.step = Step::ObjectExtraKeywords, .shape = Shape::String,
     .next = Step::ObjectExtraDescription},
    {.step = Step::ObjectExtraDescription, .shape = Shape::String, .next = Step::ObjectBlocks},
    {.step = Step::AffectNumbers, .shape = Shape::Numbers, .next = Step::ObjectBlocks, .fields = 2},

    {.step = Step::ZoneName, .shape = Shape::NameLine, .next = Step::ZoneHeader},
    {.step = Step::ZoneHeader, .shape = Shape::Numbers, .next = Step::ZoneCommands, .fields = 3},
    {.step = Step::ZoneCommands, .shape = Shape::ZoneCommands},
    {.step = Step::ZoneEnd, .shape = Shape::ZoneEnd},

    {.step = Step::ShopVersion, .shape = Shape::String, .next = Step::ShopStart},
    {.step = Step::ShopStart, .shape = Shape::ShopStart},
    {.step = Step::ShopOtherString, .shape = Shape::String, .next = Step::ShopStart},
    {.step = Step::ShopNumberString, .shape = Shape::String, .next = Step::Products},
    {.step = Step::Products, .shape = Shape::List, .next = Step::SellProfit},
    {.step = Step::SellProfit, .shape = Shape::Numbers, .next = Step::BuyProfit, .fields = 1},
    {.step = Step::BuyProfit, .shape = Shape::Numbers, .next = Step::BuyTypes, .fields = 1},
    {.step = Step::BuyTypes, .shape = Shape::TypeList, .next = Step::Message1},
    {.step = Step::Message1, .shape = Shape::String, .next = Step::Message2},
    {.step = Step::Message2, .shape = Shape::String, .next = Step::Message3},
    {.step = Step::Message3, .shape = Shape::String, .next = Step::Message4},
    {.step = Step::Message4, .shape = Shape::String, .next = Step::Message5},
    {.step = Step::Message5, .shape = Shape::String, .next = Step::Message6},
    {.step = Step::Message6, .shape = Shape::String, .next = Step::Message7},
    {.step = Step::Message7, .shape = Shape::String, .next = Step::Temper},
    {.step = Step::Temper, .shape = Shape::Numbers, .next = Step::ShopFlags, .fields = 1},
    {.step = Step::ShopFlags, .shape = Shape::Numbers, .next = Step::Keeper, .fields = 1},
    {.step = Step::Keeper, .shape = Shape::Numbers, .next = Step::WithWho, .fields = 1},
    {.step = Step::WithWho, .shape = Shape::Numbers, .next = Step::Rooms, .fields = 1},
    {.step = Step::Rooms, .shape = Shape::List, .next = Step::Open1},
    {.step = Step::Open1, .shape = Shape::Numbers, .next = Step::Close1, .fields = 1},
    {.step = Step::Close1, .shape = Shape::Numbers, .next = Step::Open2, .fields = 1},
    {.step = Step::Open2, .shape = Shape::Numbers, .next = Step::Close2, .fields = 1},
    {.step = Step::Close2, .shape = Shape::Numbers, .next = Step::ShopStart, .fields = 1},
};
// clang-format on

constexpr bool stepsInOrder()
{
    for (std::size_t i = 0; i < std::size(kSteps); ++i)
        if (kSteps[i].step != static_cast<Step>(i))
            return false;
    return std::size(kSteps) == static_cast<std::size_t>(Step::Count);
}
static_assert(stepsInOrder(), "kSteps lists every step once, in the order of Step");

// Where each kind of file starts, and where a record's "#<number>" leads.
struct KindRule {
    FileKind kind;
    Step start;
    Step record;
};

constexpr KindRule kKinds[] = {
    {.kind = FileKind::World, .start = Step::RecordStart, .record = Step::RoomName},
    {.kind = FileKind::Mobile, .start = Step::RecordStart, .record = Step::MobileAliases},
    {.kind = FileKind::Object, .start = Step::RecordStart, .record = Step::ObjectAliases},
    {.kind = FileKind::Shop, .start = Step::ShopVersion, .record = Step::Products},
    {.kind = FileKind::Zone, .start = Step::RecordStart, .record = Step::ZoneName},
};

const KindRule& kindRule(FileKind kind)
{
    return *std::find_if(std::begin(kKinds), std::end(kKinds),
                         [kind](const KindRule& k) { return k.kind == kind; });
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// One line and the spans found in it.
class LineReader {
public:
    LineReader(std::u16string_view line, std::vector<HighlightSpan>* spans)
        : m_line(line), m_spans(spans)
    {
    }

    std::size_t size() const { return m_line.size(); }
    char16_t at(std::size_t i) const { return i < m_line.size() ? m_line[i] : u'\0'; }
    std::u16string_view line() const { return m_line; }

    void mark(std::size_t from, std::size_t to, Highlight kind)
    {
        if (m_spans && to > from)
            m_spans->push_back({from, to - from, kind});
    }

    std::size_t skipBlanks(std::size_t from) const
    {
        while (from < m_line.size() && isBlank(m_line[from]))
            ++from;
        return from;
    }

    std::size_t fieldEnd(std::size_t from) const
    {
        while (from < m_line.size() && !isBlank(m_line[from]))
            ++from;
        return from;
    }

    std::size_t digitsEnd(std::size_t from) const
    {
        while (from < m_line.size() && isDigit(m_line[from]))
            ++from;
        return from;
    }

    // What follows the parts the server reads, from `from` on, is passed over.
    void markRest(std::size_t from) { mark(skipBlanks(from), m_line.size(), Highlight::Comment); }

    // Marks `fields` fields from `from` on (all of them for 0) as numbers and
    // the rest of the line as comment; returns where the fields end.
    std::size_t markNumbers(std::size_t from, int fields)
    {
        const std::size_t start = skipBlanks(from);
        std::size_t end = start;
        std::size_t at = start;
        for (int n = 0; at < m_line.size() && (fields == 0 || n < fields); ++n) {
            end = fieldEnd(at);
            at = skipBlanks(end);
        }
        mark(start, end, Highlight::Numbers);
        markRest(end);
        return end;
    }

    // A field that reads as a number: a sign, then a digit.
    bool isNumberAt(std::size_t from) const
    {
        const bool sign = at(from) == u'-' || at(from) == u'+';
        return isDigit(at(sign ? from + 1 : from));
    }

    // A number below zero: a minus sign and digits that are not all zero.
    bool isNegativeAt(std::size_t from) const
    {
        if (at(from) != u'-')
            return false;
        for (std::size_t i = from + 1; i < m_line.size() && isDigit(m_line[i]); ++i)
            if (m_line[i] != u'0')
                return true;
        return false;
    }

private:
    std::u16string_view m_line;
    std::vector<HighlightSpan>* m_spans;
};

// A line of a text string: text up to the "~", which ends the string; what
// follows it on the line is dropped. Without a "~" the string goes on.
Step readString(LineReader& r, Step ended, Step goesOn)
{
    const std::size_t tilde = r.line().find(u'~');
    if (tilde == std::u16string_view::npos) {
        r.mark(0, r.size(), Highlight::Text);
        return goesOn;
    }
    r.mark(0, tilde, Highlight::Text);
    r.mark(tilde, tilde + 1, Highlight::Tilde);
    r.markRest(tilde + 1);
    return ended;
}

// A shop's "#<number>~": its number, then the "~" of the string.
Step readShopNumber(LineReader& r, std::size_t numberEnd)
{
    r.mark(0, numberEnd, Highlight::RecordNumber);
    const std::size_t tilde = r.line().find(u'~', numberEnd);
    if (tilde == std::u16string_view::npos) {
        r.mark(numberEnd, r.size(), Highlight::Text);
        return Step::ShopNumberString;
    }
    r.mark(numberEnd, tilde, Highlight::Text);
    r.mark(tilde, tilde + 1, Highlight::Tilde);
    r.markRest(tilde + 1);
    return Step::Products;
}

// One number a line; a negative one ends the list. `names` lets a line hold
// an item type's name (with a keyword filter after it) instead.
Step readListEntry(LineReader& r, const StepRule& rule, bool names)
{
    const std::size_t start = r.skipBlanks(0);
    if (start == r.size())
        return rule.step;
    if (!r.isNumberAt(start)) {
        if (names) {
            std::size_t end = r.size();
            while (end > start && isBlank(r.at(end - 1)))
                --end;
            r.mark(start, end, Highlight::Keyword);
        }
        return rule.step;
    }
    const std::size_t end = r.fieldEnd(start);
    const bool last = r.isNegativeAt(start);
    r.mark(start, end, last ? Highlight::ListEnd : Highlight::Numbers);
    r.markRest(end);
    return last ? rule.next : rule.step;
}

Step readMobileFlags(LineReader& r)
{
    // Three fields, then the type letter (the first character of the fourth).
    const std::size_t start = r.skipBlanks(0);
    std::size_t end = start;
    std::size_t at = start;
    for (int n = 0; n < 3 && at < r.size(); ++n) {
        end = r.fieldEnd(at);
        at = r.skipBlanks(end);
    }
    r.mark(start, end, Highlight::Numbers);
    if (at == r.size())
        return Step::RecordStart;
    const char16_t type = r.at(at);
    r.mark(at, at + 1, Highlight::Marker);
    r.markRest(at + 1);
    if (type == u'S' || type == u's')
        return Step::SimpleAbilities;
    if (type == u'E' || type == u'e')
        return Step::EnhancedAbilities;
    return Step::RecordStart;
}

Step readEspec(LineReader& r)
{
    // The section ends at a line that is exactly "E".
    if (r.line() == u"E") {
        r.mark(0, 1, Highlight::Marker);
        return Step::RecordStart;
    }
    const std::size_t colon = r.line().find(u':');
    if (colon != std::u16string_view::npos) {
        r.mark(r.skipBlanks(0), colon + 1, Highlight::Keyword);
        r.markNumbers(colon + 1, 0);
    }
    return Step::Especs;
}

Step readZoneCommand(LineReader& r)
{
    // Leading blanks are skipped; the first character is the command.
    const std::size_t at = r.skipBlanks(0);
    if (at == r.size())
        return Step::ZoneCommands;
    const char16_t command = r.at(at);
    if (command == u'*') {
        r.mark(at, r.size(), Highlight::Comment);
        return Step::ZoneCommands;
    }
    if (command == u'S' || command == u'$') {
        r.mark(at, at + 1, Highlight::Marker);
        r.markRest(at + 1);
        return command == u'S' ? Step::ZoneEnd : Step::FileEnd;
    }
    r.mark(at, at + 1, Highlight::Command);
    // M, O, E, P and D take an if-flag and three numbers; the others two.
    const world::ZoneCommandLetter* known =
        command < 0x80 ? world::zoneCommandOf(static_cast<char>(command)) : nullptr;
    const bool four = known && known->threeArguments();
    r.markNumbers(at + 1, four ? 4 : 3);
    return Step::ZoneCommands;
}

Step readLine(const KindRule& kind, const StepRule& rule, LineReader& r)
{
    switch (rule.shape) {
    case Shape::String:
        return readString(r, rule.next, rule.step);
    case Shape::End:
        r.mark(0, r.size(), Highlight::Comment);
        return Step::FileEnd;
    default:
        break;
    }

    // Outside a string: empty lines are skipped, "*" lines are comments; a
    // record's number and the terminator are what they are wherever they come.
    if (r.size() == 0)
        return rule.step;
    if (r.at(0) == u'*') {
        r.mark(0, r.size(), Highlight::Comment);
        return rule.step;
    }
    if (r.at(0) == u'$') {
        r.mark(0, 1, Highlight::Marker);
        const std::size_t rest = r.at(1) == u'~' ? 2 : 1;
        r.mark(1, rest, Highlight::Tilde);
        r.markRest(rest);
        return Step::FileEnd;
    }
    if (r.at(0) == u'#' && isDigit(r.at(1))) {
        const std::size_t end = r.digitsEnd(1);
        if (kind.kind == FileKind::Shop)
            return readShopNumber(r, end);
        r.mark(0, end, Highlight::RecordNumber);
        r.markRest(end);
        return kind.record;
    }

    switch (rule.shape) {
    case Shape::NameLine:
        return readString(r, rule.next, rule.next);
    case Shape::Numbers:
        r.markNumbers(0, rule.fields);
        return rule.next;
    case Shape::RoomBlocks:
        if (r.at(0) == u'D') {
            const std::size_t end = r.digitsEnd(1);
            r.mark(0, end, Highlight::Marker);
            r.markRest(end);
            return Step::ExitDescription;
        }
        if (r.at(0) == u'E') {
            r.mark(0, 1, Highlight::Marker);
            r.markRest(1);
            return Step::RoomExtraKeywords;
        }
        if (r.line() == u"S") {
            r.mark(0, 1, Highlight::Marker);
            return Step::RecordStart;
        }
        return rule.step;
    case Shape::ObjectBlocks:
        if (r.at(0) == u'E' || r.at(0) == u'A') {
            r.mark(0, 1, Highlight::Marker);
            r.markRest(1);
            return r.at(0) == u'E' ? Step::ObjectExtraKeywords : Step::AffectNumbers;
        }
        return rule.step;
    case Shape::MobileFlags:
        return readMobileFlags(r);
    case Shape::Especs:
        return readEspec(r);
    case Shape::ZoneCommands:
        return readZoneCommand(r);
    case Shape::ZoneEnd:
        r.mark(0, r.size(), Highlight::Comment);
        return Step::ZoneEnd;
    case Shape::ShopStart:
        // Any other string between shops is read and passed over.
        return readString(r, Step::ShopStart, Step::ShopOtherString);
    case Shape::List:
        return readListEntry(r, rule, false);
    case Shape::TypeList:
        return readListEntry(r, rule, true);
    case Shape::Start:
    case Shape::Record:
    case Shape::End:
    case Shape::String:
        break;
    }
    return rule.step;
}

} // namespace

LineState highlightLine(FileKind kind, std::u16string_view line, LineState state,
                        std::vector<HighlightSpan>* spans)
{
    const KindRule& k = kindRule(kind);
    const Step step = state <= kFileStart || state >= static_cast<LineState>(Step::Count)
                          ? k.start
                          : static_cast<Step>(state);
    LineReader reader(line, spans);
    return static_cast<LineState>(readLine(k, kSteps[static_cast<std::size_t>(step)], reader));
}

} // namespace tessary
