/*
 * Converts a shop between its record text, ShopFields and the values an edit compares, and holds
 * the rules for the dialog's numbers and list entries. shopRecord and shopFieldsOf mirror each
 * other, so a field added to one needs its place in the other and in shopValues. listPlace and
 * buyTypeName both compare through canonicalEntry, which makes them blind to case.
 */
#include "shops/ShopRecord.h"

#include "common/RecordText.h"
#include "objects/ObjectRecord.h"

#include <algorithm>
#include <cctype>

namespace tessary {

std::string shopRecord(const ShopFields& f)
{
    RecordText record;
    record.textField("#" + f.shopNumber);
    for (const std::string& product : f.products)
        record.line(product);
    record.line("-1").line(f.sellProfit).line(f.buyProfit);
    for (const std::string& type : f.buyTypes)
        record.line(type);
    record.line("-1");
    for (const std::string& message : f.messages)
        record.textField(message);
    record.line(f.temper).line(f.shopFlags).line(f.keeper).line(f.withWho);
    for (const std::string& room : f.rooms)
        record.line(room);
    record.line("-1");
    for (const std::string& hour : f.hours)
        record.line(hour);
    return record.raw(f.after).text();
}

ShopFields shopFieldsOf(const world::ParsedRecord& record, std::string_view bytes)
{
    ShopFields f;
    // Becomes the furthest line start behind any field read, which is where the text for after
    // begins.
    std::size_t end = 0;
    for (const world::Field& field : record.fields) {
        const std::string text(field.text);
        // A negative index is raised to 0 before the cast, since -1 would turn into a huge
        // std::size_t. Too high an index fails the size tests below and its text is dropped.
        const auto index = static_cast<std::size_t>(std::max(field.index, 0));
        if (field.name == world::FieldName::ShopNumber)
            f.shopNumber = text;
        else if (field.name == world::FieldName::Products)
            f.products.push_back(text);
        else if (field.name == world::FieldName::SellProfit)
            f.sellProfit = text;
        else if (field.name == world::FieldName::BuyProfit)
            f.buyProfit = text;
        else if (field.name == world::FieldName::BuyTypes)
            f.buyTypes.push_back(text);
        else if (field.name == world::FieldName::Messages && index < f.messages.size())
            f.messages[index] = text;
        else if (field.name == world::FieldName::Temper)
            f.temper = text;
        else if (field.name == world::FieldName::ShopFlags)
            f.shopFlags = text;
        else if (field.name == world::FieldName::Keeper)
            f.keeper = text;
        else if (field.name == world::FieldName::WithWho)
            f.withWho = text;
        else if (field.name == world::FieldName::Rooms)
            f.rooms.push_back(text);
        else if (field.name == world::FieldName::Hours && index < f.hours.size())
            f.hours[index] = text;
        // Fields that matched no branch count here too, so their text does not end up in after.
        // Taking the maximum makes the order of the fields irrelevant.
        end = std::max(end, nextLineStart(bytes, field.span.end));
    }
    // With end at 120 and the record ending at 150, after gets the 30 bytes from 120 on. When
    // nothing is left it stays empty, and the test keeps the length from dropping below zero.
    if (end < record.span.end)
        f.after = bytes.substr(end, record.span.end - end);
    return f;
}

RecordValues shopValues(const ShopFields& f)
{
    // Each array names the field that shopRecord writes right before the list. They are static
    // because they are passed on as spans, which do not own the names, and the returned blocks
    // outlive this call.
    static constexpr std::string_view kProductsAfter[] = {"shopNumber"};
    static constexpr std::string_view kBuyTypesAfter[] = {"buyProfit"};
    static constexpr std::string_view kRoomsAfter[] = {"withWho"};
    RecordValues values;
    values.fields = {{.name = "shopNumber", .text = f.shopNumber},
                     {.name = "sellProfit", .text = f.sellProfit},
                     {.name = "buyProfit", .text = f.buyProfit}};
    for (std::size_t m = 0; m < f.messages.size(); ++m)
        values.fields.push_back(
            {.name = "messages", .index = static_cast<int>(m), .text = f.messages[m]});
    values.fields.push_back({.name = "temper", .text = f.temper});
    values.fields.push_back({.name = "shopFlags", .text = f.shopFlags});
    values.fields.push_back({.name = "keeper", .text = f.keeper});
    values.fields.push_back({.name = "withWho", .text = f.withWho});
    for (std::size_t h = 0; h < f.hours.size(); ++h)
        values.fields.push_back({.name = "hours", .index = static_cast<int>(h), .text = f.hours[h]});
    // Makes one block per entry, its text being the entry's whole line as shopRecord writes it. An
    // empty list adds no block, and the closing -1 is not among the values.
    const auto list = [&values](std::string_view kind, const std::vector<std::string>& entries,
                                std::span<const std::string_view> after) {
        for (const std::string& entry : entries)
            values.blocks.push_back({.kind = kind,
                                     .firstAfter = after,
                                     .fields = {{.name = kind, .text = entry}},
                                     .text = RecordText{}.line(entry).text()});
    };
    list("products", f.products, kProductsAfter);
    list("buyTypes", f.buyTypes, kBuyTypesAfter);
    list("rooms", f.rooms, kRoomsAfter);
    return values;
}

bool sameListLengths(const ShopFields& before, const ShopFields& after)
{
    // Only the counts matter: 10, 20 against 30, 40 passes, while 10, 20 against 10 does not.
    // Messages and hours are arrays of fixed size and need no test.
    return before.products.size() == after.products.size() &&
           before.buyTypes.size() == after.buyTypes.size() &&
           before.rooms.size() == after.rooms.size();
}

Bounds shopVnumBounds()
{
    return {Bound::below("0")};
}

Bounds profitBounds()
{
    return {Bound::below("0.01")};
}

Bounds temperBounds()
{
    return {Bound::below("-1")};
}

Bounds shopFlagsBounds()
{
    return {Bound::below("0")};
}

Bounds shopHourBounds()
{
    // 28 passes unchanged: a closing hour the day never reaches.
    return {Bound::below("0"), Bound::above("24").except_("28")};
}

namespace {

// The shopkeeper's tempers: what he does to a player who cannot pay.
struct Temper {
    std::string_view value;
    std::string_view legend;
};

// temperLegend shows the entries in this order.
const Temper kTempers[] = {{.value = "-1", .legend = "Just Message"},
                           {.value = "0", .legend = "Pukes On Player"},
                           {.value = "1", .legend = "Smokes Joint"}};

// Names the server does not know but that stand for one of its types.
struct TypeAlias {
    std::string_view alias;
    std::string_view serverName;
};

const TypeAlias kTypeAliases[] = {{.alias = "DRINKCON", .serverName = "LIQ CONTAINER"}};

} // namespace

std::vector<std::string> temperLegend()
{
    std::vector<std::string> lines;
    for (const Temper& t : kTempers) {
        std::string value(t.value);
        // Pads to two characters so that 0 and 1 line up under -1. The test also keeps the
        // unsigned subtraction from wrapping for longer values.
        if (value.size() < 2)
            value.insert(0, 2 - value.size(), ' ');
        lines.push_back(value + " - " + std::string(t.legend));
    }
    return lines;
}

std::string canonicalEntry(std::string_view text)
{
    std::string out(text);
    // Works byte by byte. The cast to unsigned char is needed because std::toupper is undefined
    // for negative values other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::size_t> listPlace(const std::vector<std::string>& entries,
                                     std::string_view entry)
{
    const std::string key = canonicalEntry(entry);
    // The size stands both for "no place found yet" and for the end of the list, so an entry
    // greater than the others is appended and an empty list gives 0.
    std::size_t place = entries.size();
    // Goes on after a place is found, because a list in the record's order may hold the duplicate
    // further down: for 20 in 10, 30, 20 the place is 1 at first, then the last entry gives
    // nothing.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string other = canonicalEntry(entries[i]);
        if (other == key)
            return std::nullopt;
        if (place == entries.size() && key < other)
            place = i;
    }
    return place;
}

std::optional<std::string> buyTypeName(std::string_view typed)
{
    // Only the typed text is put in upper case, so the names in both tables have to be upper case
    // to match. Blanks are not trimmed: "light" is found, " light" is not.
    const std::string name = canonicalEntry(typed);
    for (const ObjectType& type : objectTypes())
        if (type.serverName == name)
            return name;
    for (const TypeAlias& alias : kTypeAliases)
        if (alias.alias == name)
            return std::string(alias.serverName);
    return std::nullopt;
}

} // namespace tessary
