/*
 * Reads a shop file into shop facts, records, fields and references, and reports where the server
 * would misread it. The read method takes the strings between shops and passes those that start
 * with "#" to readShop, which takes the shop's lines in a fixed order: products, profits, buy
 * types, messages, four numbers, rooms, hours. numberLine and decimalLine share valueLine, and a
 * false from any step ends the shop. A "v3.0" string seen before a shop switches its lists from
 * fixed counts to negative ends. What readShop leaves in the members lets outOfStep explain text
 * that follows a shop.
 */
#include "world/ShopReader.h"

#include "world/FieldScanner.h"
#include "world/RecordFields.h"
#include "world/RecordFileReader.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace tessary::world {

namespace {

// The item type names a shop's buy list may use, by type number.
constexpr std::array<std::string_view, 24> kItemTypes{
    "",         "LIGHT",         "SCROLL", "WAND", "STAFF", "WEAPON", "FIRE WEAPON", "MISSILE",
    "TREASURE", "ARMOR",         "POTION", "WORN", "OTHER", "TRASH",  "TRAP",        "CONTAINER",
    "NOTE",     "LIQ CONTAINER", "KEY",    "FOOD", "MONEY", "PEN",    "BOAT",        "FOUNTAIN"};

constexpr int kMessages = 7;
// The old layout's fixed counts of lines.
constexpr int kOldProducts = 5;
constexpr int kOldBuyTypes = 5;
constexpr int kOldRooms = 1;
constexpr int kLastHour = 28;
// The seven bits 1, 2, 4, 8, 16, 32 and 64 added up.
constexpr int kWithWhoFlags = 127;

// Clearing bit 0x20 makes "a" and "A" compare equal. A match of the start is enough, so "armor 5"
// names ARMOR, while "arm" is too short.
bool startsWithName(std::string_view text, std::string_view name)
{
    if (text.size() < name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((text[i] & ~0x20) != (name[i] & ~0x20) && !(text[i] == ' ' && name[i] == ' '))
            return false;
    return true;
}

std::string decimalText(double value)
{
    // %g writes at most six significant digits without trailing zeros, 1.10 as "1.1", so 32
    // characters are plenty.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Serves one file, read once: m_newLayout is set and not taken back, and m_open counts on through
// the records.
class ShopReader {
public:
    ShopReader(LineReader& reader, FileFacts& facts)
        : m_reader(reader), m_sink(reader.sink()), m_facts(facts)
    {
    }

    void read()
    {
        for (;;) {
            const StringRead s = m_reader.readString("shop file");
            if (!s.ok) {
                // No "$" line came, so the last shop runs to the end of the file.
                closeShops(m_reader.bytes().size());
                return;
            }
            // Must come before readShop starts a record: the shops before end where this string
            // begins, and the new record would otherwise get its own start as its end.
            if (s.text.starts_with("$") || s.text.starts_with("#"))
                closeShops(s.begin);
            if (s.text.starts_with("$")) {
                m_reader.mark(s.begin, s.begin + 1, TextPart::Marker);
                m_facts.endLine = endLineOf(s);
                warnTextAfterEnd(m_reader);
                return;
            }
            if (s.text.starts_with("#")) {
                // True only for a shop read to its end. After a failed one skipTo moves on toward
                // the next "#" or "$", and reading stops if it finds none.
                m_afterShop = readShop(s);
                if (!m_afterShop && !m_reader.skipTo("#$"))
                    return;
                continue;
            }
            // Read and cleared in one step, so the flag counts for just the string right after a
            // shop.
            const bool afterShop = std::exchange(m_afterShop, false);
            if (s.empty) {
                m_sink.error(s.first.place(0, 1), "shp-empty-string",
                             "an empty string (a \"~\" line) between shops crashes the server "
                             "at boot (signal 11)",
                             "");
                continue;
            }
            // "CircleMUD v3.0 Shop File~": the shops after it are in the
            // new layout.
            if (s.text.find("v3.0") != s.text.npos) {
                m_newLayout = true;
                continue;
            }
            // A string that starts with "$" was dealt with above, so a "$" found here has blanks
            // or line ends before it.
            const std::size_t text = s.text.find_first_not_of(" \t\r\n");
            if (text != s.text.npos && s.text[text] == '$') {
                m_sink.error(s.first.whole(), "shp-blank-before-end",
                             "a blank line before the final \"$~\": the server reads past the "
                             "end of the file",
                             "fread_string: format error at or near shop file");
                return;
            }
            // Tried before the stray text warning, which would otherwise hide the shop that was
            // skipped. Once the step is lost, the strings after it get no stray text warning until
            // readShop clears the flag.
            if (outOfStep(s, afterShop))
                continue;
            if (!m_outOfStep)
                m_sink.warning(s.first.whole(), "shp-stray-text",
                               "text between shops that is not a \"#\" record: the server "
                               "skips it");
        }
    }

private:
    // A string between shops that holds the "#" line of the next shop (or
    // the "$" line) further down: the server skips it and, with it, that
    // shop, and reads the strings after it out of step until the file ends
    // inside one. The fault is a blank line before the "#" line, or a line
    // too many in the shop before (a doubled -1 ending a list). False when
    // the string holds no such line.
    bool outOfStep(const StringRead& s, bool afterShop)
    {
        // Looks for the first line after the string's own first one that starts a shop or the end.
        // For a blank line and then "#3001", at is 0, first is empty and next becomes "shop
        // #3001".
        std::size_t at = s.text.find('\n');
        while (at != s.text.npos && !startsShopOrEnd(s.text.substr(at + 1)))
            at = s.text.find('\n', at + 1);
        // Reported once per loss of step: later strings would swallow lines too, for the same
        // cause.
        if (at == s.text.npos || m_outOfStep)
            return false;
        const std::string_view first = s.text.substr(0, s.text.find('\n'));
        std::string_view swallowed = s.text.substr(at + 1);
        // Cut at a carriage return as well, so a file with CR LF ends puts none in the message.
        swallowed = swallowed.substr(0, swallowed.find_first_of("\r\n"));
        const std::string next =
            swallowed.starts_with("$") ? "the \"$\" line" : "shop " + std::string(swallowed);
        const bool blank = first.find_first_not_of(" \t\r") == first.npos;
        // Text that neither starts blank nor follows a shop is left to the stray text warning.
        if (!blank && !afterShop)
            return false;
        // The fault found here stands in place of the string's running on.
        m_sink.endRunOn();
        m_outOfStep = true;
        // The blank line goes first as the cause; m_lineTooMany is used only for a first line with
        // text right after a shop.
        if (blank)
            m_sink.outOfStep(s.first.whole(),
                             "a blank line before " + next +
                                 ": the server reads it and the line after it as one string, "
                                 "which does not start with \"#\", so it skips " +
                                 next + " and reads the lines after it as strings out of step");
        else if (afterShop && m_lineTooMany)
            m_sink.outOfStep(*m_lineTooMany,
                             "a second negative number after the end of a list: shop #" + m_vnum +
                                 " reads one line too many, so the server takes " + next +
                                 " for text between shops, skips it and reads the lines "
                                 "after it as strings out of step");
        else
            m_sink.outOfStep(s.first.whole(),
                             "a line after the end of shop #" + m_vnum +
                                 ": the server reads it "
                                 "and the lines down to " +
                                 next +
                                 " as one string, skips it and reads the lines after it as "
                                 "strings out of step");
        return true;
    }

    // The digit keeps a "#" in plain text from passing for a shop: "#30" does, "# 30" does not.
    static bool startsShopOrEnd(std::string_view line)
    {
        return line.starts_with("$") ||
               (line.size() > 1 && line[0] == '#' && line[1] >= '0' && line[1] <= '9');
    }

    // The line of the string that ends the file ("$~").
    static Span endLineOf(const StringRead& end)
    {
        return {end.first.lineStart, end.first.offset + end.first.text.size()};
    }

    // The shops read so far end at `at`.
    void closeShops(std::size_t at)
    {
        // m_open ends at the size, so a second call changes nothing until readShop adds a record.
        for (; m_open < m_facts.records.size(); ++m_open)
            m_facts.records[m_open].span.end = at;
    }

    // A number on a line of its own; false after a fatal error.
    bool numberLine(int& value, Place* place = nullptr)
    {
        return valueLine(value, place, &FieldScanner::number, "a number");
    }

    bool decimalLine(double& value, Place& place)
    {
        return valueLine(value, &place, &FieldScanner::decimal, "a decimal number");
    }

    // A value on a line of its own, read as `scanValue` reads it (`what` names it
    // in the message); a blank line reads as 0. False after a fatal error.
    template <class T>
    bool valueLine(T& value, Place* place, bool (FieldScanner::*scanValue)(T&),
                   std::string_view what)
    {
        const std::optional<Line> line = m_reader.getLine();
        if (!line) {
            m_sink.error(m_reader.endPlace(), "shp-number-form",
                         "the file ends inside shop #" + m_vnum, errorText());
            return false;
        }
        FieldScanner scan(line->text);
        scan.skipBlanks();
        // Nothing but blanks: the value is 0 and the read succeeds, so a blank line in a number
        // list becomes an entry 0 and does not end it.
        if (scan.position() == line->text.size()) {
            m_sink.warning(line->whole(), "shp-blank-line",
                           "a blank line in a shop: the server reads it as 0");
            value = 0;
            if (place)
                *place = line->whole();
            return true;
        }
        if (!(scan.*scanValue)(value)) {
            m_sink.error(line->whole(), "shp-number-form",
                         std::string(what) + " is needed here in shop #" + m_vnum +
                             (m_newLayout ? ""
                                          : " (no \"v3.0\" string comes before the shop, so "
                                            "the server reads the old layout: five product "
                                            "lines, five buy-type lines and one room line, "
                                            "with no -1 ends)"),
                         errorText());
            failedAt(m_reader, *line);
            return false;
        }
        if (place)
            *place = line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
        return true;
    }

    // Numbers, one a line: the dialog's list `name`, each naming a record in
    // `role`. The new layout ends the list with a negative number; the old
    // one has `oldCount` lines, of which the negative ones are left out.
    bool numberList(std::vector<Reference>& list, FieldName name, ReferenceRole role, int oldCount)
    {
        // In the new layout n sets no bound, and a negative number or a failed line ends the loop.
        // In the old one negative lines count too: 3001, -1, 3002, -1, -1 uses up the five product
        // lines and gives two entries, indexes 0 and 1.
        for (int n = 0; m_newLayout || n < oldCount; ++n) {
            Reference ref;
            if (!numberLine(ref.vnum, &ref.place))
                return false;
            if (ref.vnum < 0) {
                if (m_newLayout) {
                    m_reader.mark(spanOf(ref.place).begin, spanOf(ref.place).end,
                                  TextPart::ListEnd);
                    return true;
                }
                m_reader.mark(spanOf(ref.place).begin, spanOf(ref.place).end, TextPart::Numbers);
                continue;
            }
            // The size before push_back is the entry's index, so the field goes first.
            addField(name, ref.place, static_cast<int>(list.size()));
            addReference(m_facts, record(), role, ref.vnum, ref.place);
            list.push_back(ref);
        }
        return true;
    }

    // The shop being read, once startRecord has added it; readShop must not use it earlier.
    ParsedRecord& record() { return m_facts.records.back(); }

    // Index -1 marks a field that stands once in a shop, such as a profit or the keeper.
    void addField(FieldName name, const Place& place, int index = -1,
                  TextPart part = TextPart::Numbers)
    {
        keepField(m_facts, record(),
                  {name, index, spanOf(place), m_reader.bytes().substr(place.offset, place.length)},
                  part);
    }

    std::string errorText() const { return "Error in shop #" + m_vnum; }

    // False after a fatal error or the file's end; the shop and its record are already in the
    // facts then, with the fields read so far.
    bool readShop(const StringRead& start)
    {
        // Left over from the shop before, these would number the buy types wrongly, blame this
        // shop for that one's extra line and silence its reports.
        m_buyTypes = 0;
        m_lineTooMany.reset();
        m_outOfStep = false;
        m_number = leadingNumber(start.text.substr(1));
        m_vnum = std::to_string(m_number);
        ++m_facts.recordCount;
        ShopFacts& shop = m_facts.shops.emplace_back();
        shop.vnum = m_reader.dialect().vnums.kept(leadingNumber(start.text.substr(1)));
        shop.place = start.first.whole();
        shop.fixedLists = !m_newLayout;
        // The shop is already appended, so its index is the size less one.
        startRecord(m_facts.records, RecordType::Shop, shop.vnum, start.first).facts =
            m_facts.shops.size() - 1;
        FieldScanner number(start.first.text, 1);
        if (number.number(m_number)) {
            keepField(m_facts, record(), scannedField(FieldName::ShopNumber, start.first, number),
                      TextPart::RecordNumber);
            noteNumber(record(), start.first, number);
            m_reader.mark(start.first, 0, number.fieldEnd(), TextPart::RecordNumber);
        }

        m_sink.endRunOn();
        // The shop's number line with no "~": the string runs on over the
        // shop's first lines.
        if (start.text.find('\n') != start.text.npos)
            m_sink.runOnString(start.first.whole(), RunOn::IntoNextString);
        if (!numberList(shop.products, FieldName::Products, ReferenceRole::ShopProduct,
                        kOldProducts))
            return false;
        double sell = 0;
        double buy = 0;
        Place sellPlace;
        Place buyPlace;
        if (!decimalLine(sell, sellPlace))
            return false;
        addField(FieldName::SellProfit, sellPlace);
        if (!decimalLine(buy, buyPlace))
            return false;
        addField(FieldName::BuyProfit, buyPlace);
        // Waits until both are read: 0.5 to sell and 0.9 to buy warns, equal values do not.
        if (sell < buy)
            m_sink.warning(sellPlace, "shp-profit",
                           "the shop sells for less than it buys (" + decimalText(sell) +
                               " below " + decimalText(buy) + "): players make money");
        if (!readBuyTypes())
            return false;
        for (int n = 1; n <= kMessages; ++n) {
            const StringRead message =
                m_reader.readString("shop", m_number, LineReader::Shape::OneLine);
            if (!message.ok)
                return false;
            keepField(m_facts, record(), stringField(FieldName::Messages, message, n - 1), TextPart::Text);
            checkMessage(message, n);
        }
        std::array<int, 4> values{};
        std::array<Place, 4> places{};
        constexpr std::array<FieldName, 4> kNames{FieldName::Temper, FieldName::ShopFlags,
                                                  FieldName::Keeper, FieldName::WithWho};
        // File order: values[1] is the shop flags, values[2] the keeper, values[3] the with-who
        // flags, and the checks below rely on it.
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!numberLine(values[i], &places[i]))
                return false;
            addField(kNames[i], places[i]);
        }
        // Temper: 0 and 1 are the keeper's two reactions to a customer who
        // cannot pay; any other number (-1 by custom, 2 just as well) is none.
        int shopFlags = 0; // 1 fights back, 2 banks money, and the server's others
        // The numbers are bit positions. With 0 and 1 the mask is 3, so a value of 5 leaves bit 4
        // and warns.
        for (const NamedValue& flag : m_reader.dialect().vocabulary.shopFlags)
            shopFlags |= 1 << flag.number;
        if (values[1] & ~shopFlags)
            m_sink.warning(places[1], "shp-flags-unknown",
                           "shop flags " + std::to_string(values[1]) +
                               " hold bits other than 1 (fights back) and 2 (banks money)");
        shop.keeper = {values[2], places[2]};
        shop.hasKeeper = true;
        addReference(m_facts, record(), ReferenceRole::ShopKeeper, values[2], places[2]);
        // A shop's lines hold no name, so the digits of its keeper serve as one.
        record().name = m_reader.bytes().substr(places[2].offset, places[2].length);
        // 128 warns, and so does a negative number, whose high bits are set.
        if (values[3] & ~kWithWhoFlags)
            m_sink.warning(places[3], "shp-with-who-unknown",
                           "with-who flags " + std::to_string(values[3]) +
                               " hold bits other than 1 to 64");
        if (!numberList(shop.rooms, FieldName::Rooms, ReferenceRole::ShopRoom, kOldRooms))
            return false;
        for (int i = 0; i < 4; ++i) {
            int hour = 0;
            Place place;
            if (!numberLine(hour, &place))
                return false;
            addField(FieldName::Hours, place, i);
            // A negative hour right after the rooms' end: the end doubled.
            if (i == 0 && hour < 0 && m_newLayout)
                m_lineTooMany = place;
            if (hour < 0 || hour > kLastHour)
                m_sink.warning(place, "shp-hours-range",
                               "hour " + std::to_string(hour) + " is outside 0-28");
        }
        return true;
    }

    // The old layout's buy types: a type number a line, negative ones left out.
    bool readOldBuyTypes()
    {
        // n counts lines and m_buyTypes the types kept, so negative lines leave no gap in the
        // indexes.
        for (int n = 0; n < kOldBuyTypes; ++n) {
            int type = 0;
            Place place;
            if (!numberLine(type, &place))
                return false;
            if (type < 0) {
                m_reader.mark(spanOf(place).begin, spanOf(place).end, TextPart::Numbers);
                continue;
            }
            addField(FieldName::BuyTypes, place, m_buyTypes++);
            checkBuyType(type, place);
        }
        return true;
    }

    void checkBuyType(int type, const Place& place)
    {
        // The table has 24 entries and 0 is left out, so 1 to 23 pass. A blank line in the old
        // layout reads as 0 and warns here too.
        if (type < 1 || type >= static_cast<int>(kItemTypes.size()))
            m_sink.warning(place, "shp-buy-type-range",
                           "buy type " + std::to_string(type) + " is not an object type (1-23)");
    }

    // In the new layout takes numbers and type names, one a line, and ends at a negative number or
    // at a word it does not know. There, only the end of the file gives false.
    bool readBuyTypes()
    {
        if (!m_newLayout)
            return readOldBuyTypes();
        for (;;) {
            const std::optional<Line> line = m_reader.getLine();
            if (!line) {
                m_sink.error(m_reader.endPlace(), "shp-number-form",
                             "the file ends inside shop #" + m_vnum, errorText());
                return false;
            }
            FieldScanner scan(line->text);
            scan.skipBlanks();
            const std::string_view rest = line->text.substr(scan.position());
            // Skipped without a field, and the list goes on.
            if (rest.empty()) {
                m_sink.warning(line->whole(), "shp-blank-line",
                               "a blank line in a shop: the server reads it as 0");
                continue;
            }
            int type = 0;
            if (scan.number(type)) {
                if (type < 0) {
                    m_reader.mark(line->offset + scan.fieldStart(), line->offset + scan.fieldEnd(),
                                  TextPart::ListEnd);
                    return true;
                }
                addField(FieldName::BuyTypes,
                         line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart()),
                         m_buyTypes++);
                checkBuyType(type, line->place(rest));
                continue;
            }
            bool named = false;
            // Starts at 1, the lowest type number, and stops at the first name that fits.
            for (std::size_t t = 1; t < kItemTypes.size() && !named; ++t)
                named = startsWithName(rest, kItemTypes[t]);
            // The field drops blanks and a carriage return at the end of the line: "ARMOR " is
            // kept as "ARMOR".
            if (named)
                addField(FieldName::BuyTypes,
                         line->place(rest.substr(0, rest.find_last_not_of(" \t\r") + 1)),
                         m_buyTypes++, TextPart::Keyword);
            if (!named) {
                m_sink.warning(line->place(rest), "shp-buy-type-word",
                               "\"" + std::string(rest.substr(0, rest.find_first_of(" \t\r"))) +
                                   "\" is neither a type name nor a number: the buy list ends "
                                   "here and the next line is read as the first message");
                // True, because readShop goes on with the messages; the unknown word's line is
                // used up.
                return true;
            }
        }
    }

    // The server hands each message to printf: 1-5 take the player's name
    // (%s), 6 and 7 the name and an amount (%s, then %d).
    void checkMessage(const StringRead& message, int n)
    {
        const Place place = message.first.place(0, message.text.size());
        if (message.empty) {
            m_sink.warning(message.first.place(0, 1), "shp-message-empty",
                           "message " + std::to_string(n) +
                               " is empty: the shop hands nothing to printf when it is needed, "
                               "which is likely to crash the game");
            return;
        }
        std::string conversions;
        const std::string_view text = message.text;
        // Collects the character after a "%" and steps over both of a "%%": "%s: 10%% off, %d
        // coins" gives "sd". The bound leaves out a "%" at the very end.
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != '%')
                continue;
            ++i;
            if (text[i] != '%')
                conversions += text[i];
        }
        const std::string_view allowed = n <= 5 ? "s" : "sd";
        // Taken out first, for a warning of its own; the test below would report it as a wrong
        // format.
        if (n > 5 && conversions == "ds") {
            m_sink.warning(
                place, "shp-message-order",
                "message " + std::to_string(n) +
                    " has %d before %s: the amount and the name change places" +
                    (m_reader.dialect().logged.messageOrder ? " (the server logs it)" : ""));
            return;
        }
        // Fewer conversions than allowed are fine as long as they are a prefix: for message 6
        // nothing, "s" and "sd" pass, "d" alone does not.
        if (!allowed.starts_with(conversions))
            m_sink.warning(place, "shp-message-format",
                           "message " + std::to_string(n) + " holds the conversions \"" +
                               conversions + "\": it takes " +
                               (n <= 5 ? "at most one %s (the player's name)"
                                       : "a %s (the name), then a %d (the amount)"));
        else if (text.back() == '%')
            m_sink.warning(place, "shp-message-format",
                           "message " + std::to_string(n) + " ends with a lone %");
    }

    // References to the caller's objects, which must outlive this one; readShopFile uses a
    // temporary.
    LineReader& m_reader;
    DiagnosticSink& m_sink;
    FileFacts& m_facts;
    std::string m_vnum = "0";
    int m_number = 0;
    int m_buyTypes = 0;                 // buy types read in this shop
    bool m_newLayout = false;           // a "v3.0" string came before the shops
    bool m_afterShop = false;           // the last string ended a shop read to its end
    bool m_outOfStep = false;           // a string out of step was found since the last shop
    std::optional<Place> m_lineTooMany; // in the shop read last: a line that looks one too many
    std::size_t m_open = 0;             // the first record whose end is not known yet
};

} // namespace

void readShopFile(LineReader& reader, FileFacts& facts)
{
    ShopReader(reader, facts).read();
}

} // namespace tessary::world
