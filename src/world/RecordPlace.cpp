#include "world/RecordPlace.h"

#include "world/ParsedFile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tessary::world {

namespace {

// The records of a file's own kind: what each is called and what it is.
struct OwnRecord {
    FileKind kind;
    InsertedRecord inserted;
    RecordType type;
    std::string_view word;
};

constexpr std::array<OwnRecord, 4> kOwnRecords{{
    {FileKind::World, InsertedRecord::Room, RecordType::Room, "room"},
    {FileKind::Mobile, InsertedRecord::Mobile, RecordType::Mobile, "mobile"},
    {FileKind::Object, InsertedRecord::Object, RecordType::Object, "object"},
    {FileKind::Shop, InsertedRecord::Shop, RecordType::Shop, "shop"},
}};

const OwnRecord* ownRecordOf(RecordType type)
{
    for (const OwnRecord& own : kOwnRecords)
        if (own.type == type)
            return &own;
    return nullptr;
}

// The fields after which a block of a room or an object may start: the end
// of the line holding each (the numbers before the blocks, and each block's
// last line).
constexpr std::array<FieldName, 5> kBlockEnds{
    FieldName::Sector,               // a room's "zone flags sector" line
    FieldName::ExitRoom,             // a D block's "door key destination" line
    FieldName::ExtraDescDescription, // an E block's description "~"
    FieldName::RentDay,              // an object's third numeric line
    FieldName::AffectValue,          // an A block's "location modifier" line
};

// Just past the line end at or after `at` (the text's end when its last line
// has none).
std::size_t afterLineOf(std::string_view text, std::size_t at)
{
    const std::size_t end = text.find('\n', at);
    return end == std::string_view::npos ? text.size() : end + 1;
}

// The 1-based line that `offset` stands on.
std::size_t lineNumberOf(std::string_view text, std::size_t offset)
{
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// The caret's place when it is one of `places` (in ascending order); else the
// first after it; else the last.
std::size_t choose(const std::vector<std::size_t>& places, std::size_t caret)
{
    const auto after = std::lower_bound(places.begin(), places.end(), caret);
    return after != places.end() ? *after : places.back();
}

std::string recordName(const ParsedRecord& record)
{
    const OwnRecord* own = ownRecordOf(record.type);
    return std::string(own ? own->word : "record") + " " + std::to_string(record.vnum);
}

RecordPlace nowhere(std::size_t caret, std::string why)
{
    return {.offset = caret, .atCaret = true, .lineEndFirst = false, .description = std::move(why)};
}

// A room, mobile, object or shop: at the start of a record, or before the
// file's end line (the text's end while it has none).
RecordPlace placeOwnRecord(const ParsedFile& file, std::string_view text, std::size_t caret)
{
    std::vector<std::size_t> places;
    for (const ParsedRecord& record : file.records())
        places.push_back(record.span.begin);
    const std::size_t end = file.facts.endLine ? file.facts.endLine->begin : text.size();
    places.push_back(end);
    std::sort(places.begin(), places.end());

    RecordPlace place;
    place.offset = choose(places, caret);
    place.atCaret = place.offset == caret;
    const ParsedRecord* before = nullptr;
    const ParsedRecord* next = nullptr;
    for (const ParsedRecord& record : file.records()) {
        if (record.span.begin < place.offset)
            before = &record;
        else if (!next)
            next = &record;
    }
    std::string where;
    if (before)
        where = "after " + recordName(*before) + ", ";
    if (next)
        where += "before " + recordName(*next);
    else
        where += file.facts.endLine ? "before the end of the file" : "at the end of the file";
    place.description = "Added " + where;
    return place;
}

// A zone command: at the start of a command line or of the "S" line, or
// right after the zone's header.
RecordPlace placeZoneCommand(const ParsedFile& file, std::string_view text, std::size_t caret)
{
    const std::vector<ParsedRecord>& records = file.records();
    if (records.empty() || records.front().type != RecordType::Zone)
        return nowhere(caret, "The zone has no \"#\" line yet: the command went in at the caret");
    const Field* headerEnd = records.front().field(FieldName::ResetMode);
    if (!headerEnd)
        return nowhere(caret, "The zone has no header line yet: the command went in at the caret");

    std::vector<std::size_t> places{afterLineOf(text, headerEnd->span.end)};
    const ParsedRecord* last = nullptr;
    for (const ParsedRecord& record : records)
        if (record.type == RecordType::ZoneCommand) {
            places.push_back(record.hashLine.begin);
            last = &record;
        }
    if (file.facts.endLine)
        places.push_back(file.facts.endLine->begin);
    else
        places.push_back(last ? afterLineOf(text, last->hashLine.end) : places.front());
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());

    RecordPlace place;
    place.offset = choose(places, caret);
    place.atCaret = place.offset == caret;
    const ParsedRecord* before = nullptr;
    const ParsedRecord* next = nullptr;
    for (const ParsedRecord& record : records) {
        if (record.type != RecordType::ZoneCommand)
            continue;
        if (record.hashLine.begin < place.offset)
            before = &record;
        else if (!next)
            next = &record;
    }
    std::string where = before ? "after the command on line " +
                                     std::to_string(lineNumberOf(text, before->hashLine.begin))
                               : std::string("after the zone's header");
    if (next)
        where += ", before the command on line " +
                 std::to_string(lineNumberOf(text, next->hashLine.begin));
    else if (file.facts.endLine)
        where += ", before the \"S\" that ends the commands";
    place.description = "Added " + where;
    return place;
}

// An extra description: inside the room or object it belongs to, between
// its blocks.
RecordPlace placeExtraDescription(const ParsedFile& file, std::string_view text, std::size_t caret)
{
    const ParsedRecord* owner = nullptr;
    for (const ParsedRecord& record : file.records()) {
        if (record.type != RecordType::Room && record.type != RecordType::Object)
            continue;
        if (!owner || record.span.begin < caret)
            owner = &record;
        if (record.span.begin >= caret)
            break;
    }
    if (!owner)
        return nowhere(caret, "No room or object here to hold the extra description: it went "
                              "in at the caret");

    std::vector<std::size_t> places;
    for (const Field& field : owner->fields)
        if (std::find(kBlockEnds.begin(), kBlockEnds.end(), field.name) != kBlockEnds.end())
            places.push_back(afterLineOf(text, field.span.end));
    if (places.empty())
        return nowhere(caret, "The " + recordName(*owner) +
                                  " is not complete: the extra description went in at the "
                                  "caret");
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());

    RecordPlace place;
    place.offset = choose(places, caret);
    place.atCaret = place.offset == caret;
    place.description = "Added to " + recordName(*owner);
    if (place.offset == places.back())
        place.description +=
            owner->type == RecordType::Room ? ", before its \"S\" line" : ", at its end";
    return place;
}

} // namespace

InsertedRecord insertedRecordOf(FileKind kind, std::string_view record)
{
    if (kind == FileKind::Zone)
        return InsertedRecord::ZoneCommand;
    const std::string_view first = record.substr(0, record.find_first_of("\r\n"));
    if (first == "E")
        return InsertedRecord::ExtraDescription;
    for (const OwnRecord& own : kOwnRecords)
        if (own.kind == kind)
            return own.inserted;
    return InsertedRecord::Room;
}

RecordPlace placeRecord(std::string_view text, FileKind kind, InsertedRecord what,
                        std::size_t caret, Server server)
{
    caret = std::min(caret, text.size());
    const ParsedFile file = parseFile(text, kind, server);
    RecordPlace place;
    switch (what) {
    case InsertedRecord::ZoneCommand:
        place = kind == FileKind::Zone
                    ? placeZoneCommand(file, text, caret)
                    : nowhere(caret, "A zone command belongs in a zone file: it went in at the "
                                     "caret");
        break;
    case InsertedRecord::ExtraDescription:
        place = placeExtraDescription(file, text, caret);
        break;
    case InsertedRecord::Room:
    case InsertedRecord::Mobile:
    case InsertedRecord::Object:
    case InsertedRecord::Shop:
        place = placeOwnRecord(file, text, caret);
        break;
    }
    place.lineEndFirst = place.offset == text.size() && !text.empty() && text.back() != '\n';
    return place;
}

std::size_t numberedPlace(const LiveRecords& records, RecordType type, int vnum)
{
    std::optional<std::size_t> place;
    records.visit([&](const LiveRecord& record, std::ptrdiff_t shift) {
        if (record.type == type && record.vnum > vnum)
            place =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(record.span.begin) + shift);
        return !place;
    });
    return place.value_or(records.length());
}

std::size_t exitPlace(const ParsedRecord& room, std::string_view bytes)
{
    std::size_t after = 0;
    for (const Field& field : room.fields)
        if (field.name == FieldName::Sector || field.name == FieldName::ExitRoom)
            after = std::max(after, field.span.end);
    return after == 0 ? room.span.begin : afterLineOf(bytes, after);
}

std::vector<std::optional<std::size_t>> placeExits(const LiveRecords& records,
                                                   std::span<const int> rooms, Span replaced,
                                                   Server server, const LiveRecords::TextOf& textOf)
{
    std::vector<std::optional<std::size_t>> places(rooms.size());
    if (rooms.empty() || records.kind() != FileKind::World)
        return places;
    // The first room of each number is the one its exits go into.
    std::vector<char> found(rooms.size(), 0);
    for (const LiveRecord& room : records.records()) {
        if (room.type != RecordType::Room)
            continue;
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            if (rooms[i] != room.vnum || found[i])
                continue;
            found[i] = 1;
            // A room the record takes the place of (or goes into) is not kept.
            if (room.span.end > replaced.begin && room.span.begin < replaced.end)
                continue;
            if (room.span.begin < replaced.begin && replaced.begin < room.span.end)
                continue;
            const std::string text = textOf(room.span.begin, room.span.end);
            const ParsedFile parsed = parseFile(text, FileKind::World, server);
            if (!parsed.records().empty())
                places[i] = room.span.begin + exitPlace(parsed.records().front(), text);
        }
    }
    return places;
}

} // namespace tessary::world
