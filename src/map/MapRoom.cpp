#include "map/MapRoom.h"

#include "world/DiagnosticSink.h"
#include "world/Dialect.h"
#include "world/FlagField.h"
#include "world/ParsedFile.h"

#include <charconv>

namespace tessary::map {

namespace {

int numberOf(const world::Field* field, int otherwise)
{
    if (!field)
        return otherwise;
    int value = otherwise;
    const std::string_view text = field->text;
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+')
        ++begin;
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

std::uint64_t flagsOf(const world::Field* field, world::Server server)
{
    if (!field)
        return 0;
    // The flags as the server reads them; what it would warn about is not
    // the map's to say.
    std::vector<world::Diagnostic> ignored;
    world::DiagnosticSink sink({}, ignored);
    world::Line line;
    line.text = field->text;
    const world::Dialect& dialect = world::dialectOf(server);
    return world::readFlags(field->text, line, dialect.vocabulary.roomFlagField, dialect, sink);
}

// The start of the line that holds `offset`.
std::size_t lineStartOf(std::string_view bytes, std::size_t offset)
{
    if (offset > bytes.size())
        return offset;
    const std::size_t newline = bytes.rfind('\n', offset == 0 ? 0 : offset - 1);
    return newline == std::string_view::npos ? 0 : newline + 1;
}

// The "D" line of the exit whose description starts at `offset`: the line
// before it.
std::size_t exitLineOf(std::string_view bytes, std::size_t descriptionStart)
{
    const std::size_t start = lineStartOf(bytes, descriptionStart);
    return start == 0 ? 0 : lineStartOf(bytes, start - 1);
}

} // namespace

int oppositeOf(int direction)
{
    static constexpr int kOpposite[kDirectionCount] = {South, West, North, East, Down, Up};
    return direction >= 0 && direction < kDirectionCount ? kOpposite[direction] : direction;
}

const MapExit* MapRoom::exit(int direction) const
{
    for (const MapExit& e : exits)
        if (e.direction == direction)
            return &e;
    return nullptr;
}

MapRoom mapRoomOf(const world::ParsedRecord& record, std::string_view bytes, world::Server server)
{
    MapRoom room;
    room.vnum = record.vnum;
    room.name = std::string(record.name);
    room.sector = numberOf(record.field("sector"), 0);
    room.flags = flagsOf(record.field("flags"), server);
    for (const world::Field& field : record.fields) {
        if (field.name != "exit.room")
            continue;
        MapExit exit;
        exit.direction = field.index;
        exit.target = numberOf(&field, -1);
        exit.door = numberOf(record.field("exit.doorFlag", field.index), 0);
        exit.key = numberOf(record.field("exit.key", field.index), -1);
        if (const world::Field* keywords = record.field("exit.keywords", field.index)) {
            std::string_view text = keywords->text;
            while (!text.empty() && (text.back() == '~' || text.back() == '\r' ||
                                     text.back() == '\n' || text.back() == ' '))
                text.remove_suffix(1);
            exit.keywords = std::string(text);
        }
        if (const world::Field* description = record.field("exit.description", field.index))
            exit.line = exitLineOf(bytes, description->span.begin);
        // A second exit in a direction replaces the first.
        std::erase_if(room.exits,
                      [&](const MapExit& other) { return other.direction == exit.direction; });
        room.exits.push_back(exit);
    }
    return room;
}

std::vector<MapRoom> mapRoomsOf(std::string_view text, world::Server server)
{
    const world::ParsedFile file = world::parseFile(text, FileKind::World, server);
    std::vector<MapRoom> rooms;
    for (const world::ParsedRecord& record : file.records())
        if (record.type == world::RecordType::Room)
            rooms.push_back(mapRoomOf(record, text, server));
    return rooms;
}

} // namespace tessary::map
