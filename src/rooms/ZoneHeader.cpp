/*
 * Turns a zone's header between its lines in the file, ZoneHeaderFields and the values an edit
 * compares, and derives a default name and top room from the zone number. Writing, comparing and
 * the default all pass the top room through boundedTopRoom, so the three agree on its limit.
 */
#include "rooms/ZoneHeader.h"

#include "common/Decimal.h"
#include "common/RecordText.h"

#include <algorithm>

namespace tessary {

namespace {

// The server holds room numbers in 16 bits: a top room above 32767 would be
// read as a negative number, and every room of the zone would be outside it.
const Decimal kHighestRoom = Decimal::of("32767");

} // namespace

std::string boundedTopRoom(std::string_view topRoomNumber)
{
    // Compares the leading number but returns the text untouched when it is within the limit:
    // "3099" stays as typed, "40000" becomes "32767".
    if (Decimal::leadingNumber(topRoomNumber) > kHighestRoom)
        return kHighestRoom.text();
    return std::string(topRoomNumber);
}

std::string zoneHeader(const ZoneHeaderFields& f)
{
    return RecordText{}
        .line("#" + f.virtualNumber)
        .textField(f.zoneName)
        .line(boundedTopRoom(f.topRoomNumber) + " " + f.lifeSpan + " " + f.resetMode)
        .raw(f.after)
        .text();
}

RecordValues zoneHeaderValues(const ZoneHeaderFields& f)
{
    // Uses the bounded top room, as zoneHeader does, so that the value compared is the one that
    // would be written.
    return {.fields = {{.name = "virtualNumber", .text = f.virtualNumber},
                       {.name = "zoneName", .text = f.zoneName},
                       {.name = "topRoomNumber", .text = boundedTopRoom(f.topRoomNumber)},
                       {.name = "lifeSpan", .text = f.lifeSpan},
                       {.name = "resetMode", .text = f.resetMode}},
            .blocks = {}};
}

ZoneHeaderFields zoneHeaderFieldsOf(const world::ParsedRecord& record, std::string_view bytes)
{
    const auto text = [&record](world::FieldName name) {
        const world::Field* field = record.field(name);
        return field ? std::string(field->text) : std::string();
    };
    // Filled by position, so the order here must follow the members of ZoneHeaderFields.
    ZoneHeaderFields f{text(world::FieldName::VirtualNumber), text(world::FieldName::ZoneName),
                       text(world::FieldName::TopRoomNumber), text(world::FieldName::LifeSpan),
                       text(world::FieldName::ResetMode)};
    // Becomes the start of the line after the last field; the bytes from there to the record's end
    // are kept.
    std::size_t end = 0;
    for (const world::Field& field : record.fields)
        end = std::max(end, nextLineStart(bytes, field.span.end));
    if (end < record.span.end)
        f.after = bytes.substr(end, record.span.end - end);
    return f;
}

std::string defaultZoneName(std::string_view virtualNumber)
{
    return "Zone " + std::string(virtualNumber);
}

std::string defaultTopRoom(std::string_view virtualNumber)
{
    // Zone "30" gives "3099"; zone "327" would give 32799 and is held at "32767".
    return boundedTopRoom(Decimal::leadingNumber(virtualNumber).timesHundredPlus99().text());
}

} // namespace tessary
