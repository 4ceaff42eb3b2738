/*
 * Turns a room between three forms: the bytes of its record, the RoomFields a dialog edits, and
 * the RecordValues an edit of an existing room compares. roomFieldsOf reads and roomRecord writes;
 * what the dialog has no control for travels between them in keptFlags, keptBlocks and after. Row
 * i of exitDirections belongs to place i of the exits array, while the number written after "D" is
 * that row's value. hasExit decides in reading, writing and comparing alike which exits count.
 */
#include "rooms/RoomRecord.h"

#include "world/FormatTables.h"

#include "common/Decimal.h"
#include "common/RecordText.h"
#include "rooms/ExitPickTables.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tessary {

ExitDetails handedOverDetails(std::string description, std::string keywords, std::string doorFlag,
                              std::string key)
{
    // Starts with "0" and "-1" in place, so an empty text leaves the start value standing: door
    // flag "1", no key and room "3005" are later written as "1 -1 3005".
    ExitDetails details;
    details.description = std::move(description);
    details.keywords = std::move(keywords);
    if (!doorFlag.empty())
        details.doorFlag = std::move(doorFlag);
    if (!key.empty())
        details.key = std::move(key);
    return details;
}

ExitDetails wayBackDetails(const ExitDetails& details, bool copyTexts)
{
    ExitDetails back = details;
    if (!copyTexts) {
        back.description.clear();
        back.keywords.clear();
    }
    return back;
}

std::span<const PickChoice> exitDirections()
{
    // The Exits pick list offers the directions in the room record's order.
    const std::vector<PickChoice>& choices = exitsTable().choices;
    // A view of the table's first rows, not a copy: the table must hold at least kExitCount
    // choices, and reordering them changes which exit each place of RoomFields::exits means.
    return {choices.data(), kExitCount};
}

const FlagTable& roomFlagsTable()
{
    // One box for each flag a builder sets, Flag1 to Flag11 in bit order.
    static constexpr std::array<std::string_view, 11> kNames{"Flag1", "Flag2",  "Flag3", "Flag4",
                                                             "Flag5", "Flag6",  "Flag7", "Flag8",
                                                             "Flag9", "Flag10", "Flag11"};
    static const FlagTable table{
        .name = "RoomFlags",
        .caption = "",
        .boxes =
            [] {
                std::vector<FlagBox> boxes;
                const auto flags = world::circleVocabulary().roomFlags;
                // The shorter list ends the loop, so a flag past the eleventh gets no box. Names
                // and flags pair by place, so neither list can be reordered alone.
                for (std::size_t i = 0; i < flags.size() && i < kNames.size(); ++i)
                    boxes.push_back(
                        {.name = kNames[i], .caption = flags[i].name, .flag = flags[i].bit});
                return boxes;
            }(),
        .columnSizes = {11},
        .form = FlagForm::Letter,
    };
    return table;
}

const std::vector<PickChoice>& sectorTypes()
{
    static const std::vector<PickChoice> sectors = [] {
        std::vector<PickChoice> choices;
        for (const world::Sector& sector : world::circleVocabulary().sectors)
            choices.push_back({.caption = sector.name, .value = sector.number});
        return choices;
    }();
    return sectors;
}

const OptionLayout kSectorLayout{
    .namePrefix = "Sector", .firstNumber = 0, .fill = Fill::DownColumns, .lineSizes = {5, 5}};

namespace {

// Only zero is refused, so -1 counts as an exit; a destination that begins with no number reads as
// 0 and does not.
bool hasExit(const RoomExit& exit)
{
    // A destination that reads as 0 (also one typed but not yet normalised) is no exit.
    return !Decimal::leadingNumber(exit.room).isZero();
}

} // namespace

// Direction 2 with no description, keywords "gate", door flag "1", key "-1" and room "3005" gives
// the lines "D2", "~", "gate~" and "1 -1 3005". Callers test hasExit first, as nothing here does.
std::string exitBlock(int direction, const RoomExit& exit)
{
    RecordText block;
    block.line("D" + std::to_string(direction))
        .description(exit.details.description, RecordText::Empty::TildeAlone)
        .textField(exit.details.keywords)
        .line(exit.details.doorFlag + " " + exit.details.key + " " + exit.room);
    return block.text();
}

std::string roomRecord(const RoomFields& f)
{
    RecordText record;
    // Ticked and kept flags are written together, so a flag without a box survives an edit.
    record.line("#" + f.virtualNumber)
        .textField(f.shortDesc)
        .description(f.longDesc)
        .line(f.zoneNumber + " " + flagText(roomFlagsTable(), f.flags, f.keptFlags) + " " +
              std::to_string(f.sector));

    const auto directions = exitDirections();
    for (std::size_t i = 0; i < kExitCount; ++i) {
        const RoomExit& exit = f.exits[i];
        if (!hasExit(exit))
            continue;
        record.raw(exitBlock(directions[i].value, exit));
    }
    // The kept texts were cut from the old record with their own line ends, so they go in raw. The
    // blocks must come before "S", which closes the room.
    return record.raw(f.keptBlocks).line("S").raw(f.after).text();
}

// Looks up the single fields by name, then walks all fields in order to sort the blocks into exits
// the dialog shows and blocks kept as bytes.
RoomFields roomFieldsOf(const world::ParsedRecord& record, std::string_view bytes)
{
    const auto text = [&record](world::FieldName name, int index = -1) {
        const world::Field* field = record.field(name, index);
        return field ? std::string(field->text) : std::string();
    };
    RoomFields f;
    f.virtualNumber = text(world::FieldName::VirtualNumber);
    f.shortDesc = text(world::FieldName::ShortDesc);
    // Takes off the line end before the "~", which roomRecord puts back when it writes the
    // description.
    f.longDesc = withoutFinalLineEnd(text(world::FieldName::LongDesc));
    f.zoneNumber = text(world::FieldName::ZoneNumber);
    SplitFlags flags = splitFlags(roomFlagsTable(), text(world::FieldName::Flags));
    f.flags = std::move(flags.checked);
    f.keptFlags = std::move(flags.kept);
    const std::string sector = text(world::FieldName::Sector);
    // from_chars leaves its target alone when the text has no number or one too large for an int,
    // so the sector then stays 0.
    std::from_chars(sector.data(), sector.data() + sector.size(), f.sector);

    // The blocks after the flags line: each exit from its "D" line to the
    // line of its numbers, each extra description from its "E" line to the
    // "~" of its text.
    std::size_t end = 0;
    // Begins after the flags line, so that a room without blocks has `end` at its "S" line.
    if (const world::Field* flagsLine = record.field(world::FieldName::Sector))
        end = nextLineStart(bytes, flagsLine->span.end);
    std::array<bool, kExitCount> shown{};
    const auto directions = exitDirections();
    // The field named `name` that follows the field at `at`, of the same block.
    const auto following = [&record](std::size_t at, world::FieldName name) {
        // Two blocks can share an index, such as two exits in one direction. Searching forward
        // from `at` takes the nearest match, which belongs to the same block.
        const int index = record.fields[at].index;
        for (std::size_t i = at + 1; i < record.fields.size(); ++i)
            if (record.fields[i].name == name && record.fields[i].index == index)
                return &record.fields[i];
        return static_cast<const world::Field*>(nullptr);
    };
    for (std::size_t at = 0; at < record.fields.size(); ++at) {
        const world::Field& field = record.fields[at];
        std::size_t from = 0;
        std::size_t to = 0;
        bool kept = true;
        if (field.name == world::FieldName::ExitDescription) {
            const world::Field* keywords = following(at, world::FieldName::ExitKeywords);
            const world::Field* door = following(at, world::FieldName::ExitDoorFlag);
            const world::Field* key = following(at, world::FieldName::ExitKey);
            const world::Field* room = following(at, world::FieldName::ExitRoom);
            if (!keywords || !door || !key || !room)
                continue;
            // The description begins on the line after "D", so the byte before it is still part of
            // the "D" line, where the block starts.
            from = lineStartOf(bytes, field.span.begin - 1);
            to = nextLineStart(bytes, room->span.end);
            std::size_t direction = kExitCount;
            for (std::size_t i = 0; i < kExitCount; ++i)
                if (directions[i].value == field.index)
                    direction = i;
            RoomExit exit{std::string(room->text),
                          {std::string(withoutFinalLineEnd(field.text)),
                           std::string(keywords->text), std::string(door->text),
                           std::string(key->text)}};
            // The dialog shows one exit a direction, and writes none to room 0.
            if (direction < kExitCount && !shown[direction] && hasExit(exit)) {
                // The first exit in a direction takes the place: with two "D0" blocks, to 3001 and
                // then 3002, the dialog shows 3001 and the other goes to keptBlocks, written after
                // the shown exits.
                shown[direction] = true;
                f.exits[direction] = std::move(exit);
                kept = false;
            }
        } else if (field.name == world::FieldName::ExtraDescKeywords) {
            const world::Field* description = following(at, world::FieldName::ExtraDescDescription);
            if (!description)
                continue;
            from = lineStartOf(bytes, field.span.begin - 1);
            to = nextLineStart(bytes, description->span.end);
        } else {
            continue;
        }
        if (kept)
            f.keptBlocks += bytes.substr(from, to - from);
        // Shown blocks move `end` on as well as kept ones, so after the last block it stands at
        // the "S" line.
        end = std::max(end, to);
    }
    // Then the "S" line, and what follows it up to the next record.
    const std::size_t afterEnd = nextLineStart(bytes, end);
    // A record that ends with its "S" line leaves `after` empty; the test also keeps the unsigned
    // subtraction from wrapping round.
    if (afterEnd < record.span.end)
        f.after = bytes.substr(afterEnd, record.span.end - afterEnd);
    return f;
}

// The texts must have the form roomRecord writes, or an untouched field would compare as changed;
// hence descriptionBytes and flagText here too. Exits that hasExit refuses give no block.
RecordValues roomValues(const RoomFields& f)
{
    static constexpr std::string_view kExitsAfter[] = {"sector"};
    RecordValues values;
    values.fields = {
        {.name = "virtualNumber", .text = f.virtualNumber},
        {.name = "shortDesc", .text = f.shortDesc},
        {.name = "longDesc", .text = descriptionBytes(f.longDesc)},
        {.name = "zoneNumber", .text = f.zoneNumber},
        {.name = "flags", .text = flagText(roomFlagsTable(), f.flags, f.keptFlags), .flags = true},
        {.name = "sector", .text = std::to_string(f.sector)},
    };
    const auto directions = exitDirections();
    for (std::size_t i = 0; i < kExitCount; ++i) {
        const RoomExit& exit = f.exits[i];
        if (!hasExit(exit))
            continue;
        const int direction = directions[i].value;
        // The exit carries two numbers: `identity` is its row in the dialog's order, `parsedIndex`
        // the direction number by which the parser indexes exit fields.
        values.blocks.push_back({
            .kind = "exit",
            .identity = static_cast<int>(i),
            .parsedIndex = direction,
            .headerLine = true,
            .firstAfter = kExitsAfter,
            .fields = {{.name = "exit.description",
                        .index = direction,
                        .text = descriptionBytes(exit.details.description, EmptyText::TildeAlone)},
                       {.name = "exit.keywords", .index = direction, .text = exit.details.keywords},
                       {.name = "exit.doorFlag", .index = direction, .text = exit.details.doorFlag},
                       {.name = "exit.key", .index = direction, .text = exit.details.key},
                       {.name = "exit.room", .index = direction, .text = exit.room}},
            .text = exitBlock(direction, exit),
        });
    }
    return values;
}

std::string zoneOfRoom(std::string_view virtualNumber)
{
    // "3054" gives "30" and "99" gives "0", as does text that begins with no number.
    return Decimal::leadingNumber(virtualNumber).dividedBy100Floor().text();
}

const RoomNumberBounds& roomNumberBounds()
{
    // A bound's second text is what replaces a value outside it; without one the limit itself
    // does. So door flag "3" becomes "0", not "2", while exit room "-5" becomes "-1".
    static const RoomNumberBounds bounds{
        .virtualNumber = {Bound::below("0")},
        .zoneNumber = {Bound::below("0")},
        .exitRoom = {Bound::below("-1")},
        .doorFlag = {Bound::below("0"), Bound::above("2", "0")},
    };
    return bounds;
}

} // namespace tessary
