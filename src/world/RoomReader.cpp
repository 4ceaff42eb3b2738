/*
 * Reads the rooms of a world file into FileFacts. readRoomFile hands the file to readRecordsWith,
 * which uses RoomReader for the records. Its read method takes a room's lines in file order: two
 * strings, the flags line, then D and E blocks until an S line. On the way it keeps fields,
 * references and exits in the facts and reports faults to the sink. The RecordEnd it returns tells
 * whether the room read to its end, failed, or met the end of the file.
 */
#include "world/RoomReader.h"

#include "world/DiagnosticSink.h"
#include "world/FieldScanner.h"
#include "world/FlagField.h"
#include "world/FormatTables.h"
#include "world/RecordFields.h"
#include "world/RecordFileReader.h"

#include <array>
#include <string>

namespace tessary::world {

namespace {

constexpr std::string_view kNear = "room";

// The room's strings of one line: its name and an exit's keywords.
LineReader::Shape shapeOf(FieldName field)
{
    return field == FieldName::ShortDesc || field == FieldName::ExitKeywords
               ? LineReader::Shape::OneLine
               : LineReader::Shape::Text;
}

class RoomReader : RecordReader {
public:
    RoomReader(LineReader& reader, FileFacts& facts) : RecordReader(reader, facts) {}

    // Returns Done when the S line and what readTriggerLines takes after it are read. The room is
    // in the facts from the start, so one that breaks off keeps what was read before the fault.
    RecordEnd read(int vnum, const Line& hashLine)
    {
        m_vnum = vnum;
        // Taken before the append, so the index is that of the entry emplace_back adds on the next
        // line; swapped, it would point one too far.
        record().facts = m_facts.rooms.size();
        RoomFacts& room = m_facts.rooms.emplace_back();
        room.vnum = vnum;
        // The number as written after the "#", kept beside the vnum the caller passes: one
        // server's zone walk compares the written number, the other's the vnum.
        room.number = leadingNumber(hashLine.text.substr(1));
        room.place = hashLine.whole();
        int extraDescs = 0;
        for (const FieldName name : {FieldName::ShortDesc, FieldName::LongDesc}) {
            const StringRead text = m_reader.readString(kNear, m_vnum, shapeOf(name));
            if (!text.ok)
                return RecordEnd::FileEnded;
            addField(stringField(name, text), TextPart::Text);
            if (name == FieldName::ShortDesc)
                record().name = text.text;
        }
        // False stands for two cases, a file that ended and a line that did not read; atEnd tells
        // them apart for the caller.
        if (!readFlagsLine(room))
            return m_reader.atEnd() ? RecordEnd::FileEnded : RecordEnd::Failed;

        for (;;) {
            const std::optional<Line> line = m_reader.getLine();
            if (!line) {
                m_sink.error(m_reader.endPlace(), "room-expect-des",
                             "the file ends inside the room: a D, E or S line is missing",
                             expectingDes());
                return RecordEnd::FileEnded;
            }
            switch (line->text.front()) {
            case 'S':
                m_reader.mark(*line, 0, 1, TextPart::Marker);
                readTriggerLines();
                return RecordEnd::Done;
            case 'E':
                m_reader.mark(*line, 0, 1, TextPart::Marker);
                if (!readExtraDesc(kNear, extraDescs++))
                    return RecordEnd::FileEnded;
                break;
            case 'D':
                // Done from an exit ends the block, not the room, so the loop goes on; any other
                // end closes the room as well.
                if (const RecordEnd end = readExit(*line, room); end != RecordEnd::Done)
                    return end;
                break;
            default:
                m_sink.error(line->whole(), "room-expect-des",
                             line->text == "\r"
                                 ? "a blank line with a CR LF end: the " +
                                       std::string(dialect().name) +
                                       " server reads the line \"\\r\", not a D, E or S line"
                                 : std::string("a room goes on with a D (exit), E (extra "
                                               "description) or S (end) line"),
                             expectingDes());
                return failedAt(m_reader, *line);
            }
        }
    }

private:
    std::string expectingDes() const
    {
        return "Format error in room #" + vnumText() + " (expecting D/E/S)";
    }

    // Reads the line with zone, flag words and sector. The layout and the word count pick the
    // field names, then the scanner takes the fields left to right. False means the read is over
    // for this room, with the error already reported.
    bool readFlagsLine(RoomFacts& room)
    {
        const auto server = [this] {
            return "Format error in roomflags/sector type of room #" + vnumText();
        };
        const std::optional<Line> line = m_reader.getLine();
        if (!line) {
            m_sink.error(m_reader.endPlace(), "room-flags-form",
                         "the file ends where the room's \"zone flags sector\" line should be",
                         server());
            return false;
        }
        // The line's layout: the dialect's, or an older one it converts.
        const LineLayout& layout = dialect().record(FileKind::World)->lines.front();
        const int count = wordCount(line->text);
        const bool converted = layout.converted(count);
        const std::span<const LayoutField> names =
            converted ? layout.convertedFields : layout.fields;
        // Zone and sector are the two that are not flags: three names leave one flag word, six
        // leave four, as many as the array below holds.
        const int flagFields = static_cast<int>(names.size()) - 2;
        FieldScanner scan(line->text);
        int zone = 0;
        std::array<std::string_view, 4> flags;
        int sector = 0;
        // Each field is kept as soon as it reads.
        std::size_t at = 0;
        // Moves on to the next name only after a field that read, so names and values stay paired.
        // For a layout of three, "12 8" keeps zone and flags and fails at the sector.
        const auto kept = [&](bool read) {
            if (read) {
                const LayoutField& field = names[at++];
                addField(scannedField(field.name, *line, scan, field.index));
            }
            return read;
        };
        bool read = kept(scan.number(zone));
        for (int i = 0; read && i < flagFields; ++i)
            read = kept(scan.word(flags[static_cast<std::size_t>(i)]));
        read = read && kept(scan.number(sector));
        // Two ways to fail: a field that does not read, or fewer words than the layout's least on
        // a line that is not in the older form.
        if (!read || (!converted && count < layout.least)) {
            m_sink.error(line->whole(), "room-flags-form",
                         layout.least == 3
                             ? std::string("the line after the description needs three fields: "
                                           "zone, flags, sector")
                             : "the line after the description needs " +
                                   std::to_string(layout.least) +
                                   " fields: zone, the flags in " +
                                   std::to_string(layout.least - 2) +
                                   " fields, sector (or the older three: zone, flags, sector)",
                         server());
            failedAt(m_reader, *line);
            // The room fails, yet gets the bits of its first flag word and the sector as far as
            // they were read, 0 where the scan stopped earlier.
            room.flags = quietFlags(flags[0], *line);
            room.sector = sector;
            return false;
        }
        room.converted = converted;
        if (converted)
            m_sink.warning(line->whole(), "room-flags-converted",
                           "a 3.x flags line: the server logs \"Converting room #" + vnumText() +
                               " to 128bits..\", converts this record to its 128-bit layout "
                               "and rewrites the file");
        // The flags the rules look at are the first field's (bits 0-31).
        for (int i = 0; i < flagFields; ++i) {
            const std::uint64_t bits = readFlags(flags[static_cast<std::size_t>(i)], *line,
                                                 dialect().vocabulary.roomFlagField, dialect(),
                                                 m_sink, i);
            if (i == 0)
                room.flags = bits;
        }
        room.sector = sector;
        // The sector was the last field scanned, so the scanner still holds its start and end;
        // another scan before this would move the warning. With ten sector names, 10 warns and 9
        // does not.
        if (sector < 0 || sector >= static_cast<int>(dialect().vocabulary.sectors.size()))
            m_sink.warning(line->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart()),
                           "room-sector-range",
                           "sector " + std::to_string(sector) +
                               " is not a sector type (0-9): the server takes it unchecked");
        return true;
    }

    // The bits of a flag field on a line that did not read, without the
    // warnings: the line's error is what counts.
    std::uint64_t quietFlags(std::string_view flags, const Line& line) const
    {
        if (flags.empty())
            return 0;
        // A sink of its own with a local vector takes the warnings, which go when the method
        // returns.
        std::vector<Diagnostic> ignored;
        DiagnosticSink quiet({}, ignored);
        return readFlags(flags, line, dialect().vocabulary.roomFlagField, dialect(), quiet);
    }

    // Reads one D block: the direction, two strings, then the line with door flag, key and
    // destination. The exit joins the room only at the end, so a block that breaks off adds no
    // exit and no reference, though its fields so far stay.
    RecordEnd readExit(const Line& line, RoomFacts& room)
    {
        const int direction = leadingNumber(line.text.substr(1));
        std::size_t letters = 1; // "D" and the direction's digits
        while (letters < line.text.size() && line.text[letters] >= '0' && line.text[letters] <= '9')
            ++letters;
        m_reader.mark(line, 0, letters, TextPart::Marker);
        // Both ends of the range count, and the last test lets a dialect switch the check off with
        // a negative start. Unlike the direction check below, this one ends the record.
        if (direction >= dialect().disabledExitsFrom && direction <= dialect().disabledExitsTo &&
            dialect().disabledExitsFrom >= 0) {
            m_sink.error(line.whole(), "room-exit-diagonal",
                         "D" + std::to_string(direction) + " is a diagonal exit (D" +
                             std::to_string(dialect().disabledExitsFrom) + "-D" +
                             std::to_string(dialect().disabledExitsTo) +
                             "), which the server reads only with its diagonal_dirs setting on "
                             "(off by default): it logs \"Diagonal direction disabled\" and "
                             "stops",
                         expectingDes());
            return failedAt(m_reader, line);
        }
        if (direction < 0 || direction >= static_cast<int>(dialect().vocabulary.directions.size()))
            m_sink.warning(line.whole(), "room-exit-direction",
                           "D" + std::to_string(direction) +
                               " is not a direction (D0-D5): the server writes past the "
                               "room's six exits and corrupts it");
        // Runs before the new exit is added, so it meets earlier blocks only. The new exit is
        // still appended, and both stay in room.exits.
        for (const ExitFacts& exit : room.exits)
            if (exit.direction == direction) {
                m_sink.warning(line.whole(), "room-exit-duplicate",
                               "a second D" + std::to_string(direction) +
                                   " block in the room: it replaces the first one");
                break;
            }
        // Overwritten by both strings, so the keywords must come last in the list.
        std::string_view keywords;
        for (const FieldName name : {FieldName::ExitDescription, FieldName::ExitKeywords}) {
            const StringRead text = m_reader.readString(kNear, m_vnum, shapeOf(name));
            if (!text.ok)
                return RecordEnd::FileEnded;
            addField(stringField(name, text, direction), TextPart::Text);
            keywords = text.text;
        }

        const auto server = [this, direction] {
            return "Format error, room #" + vnumText() + ", direction D" +
                   std::to_string(direction);
        };
        const std::optional<Line> numbers = m_reader.getLine();
        if (!numbers) {
            m_sink.error(m_reader.endPlace(), "room-exit-form",
                         "the file ends where the exit's \"door key destination\" line should be",
                         server());
            return RecordEnd::FileEnded;
        }
        FieldScanner scan(numbers->text);
        ExitFacts exit;
        exit.direction = direction;
        exit.line = line.lineStart;
        exit.keywords = keywords;
        if (!scan.number(exit.door)) {
            m_sink.error(numbers->whole(), "room-exit-form",
                         "the exit needs three numbers: door flag, key, destination", server());
            return failedAt(m_reader, *numbers);
        }
        // Kept for the door warning, which comes after two more scans have moved the scanner on.
        const Place doorPlace =
            numbers->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
        addField(scannedField(FieldName::ExitDoorFlag, *numbers, scan, direction));
        if (!scan.number(exit.key.vnum)) {
            m_sink.error(numbers->whole(), "room-exit-form",
                         "the exit needs three numbers: door flag, key, destination", server());
            return failedAt(m_reader, *numbers);
        }
        exit.key.place = numbers->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
        addField(scannedField(FieldName::ExitKey, *numbers, scan, direction));
        // After "1 3054" the door and key fields stay, but the missing destination fails the exit.
        if (!scan.number(exit.destination.vnum)) {
            m_sink.error(numbers->whole(), "room-exit-form",
                         "the exit needs three numbers: door flag, key, destination", server());
            return failedAt(m_reader, *numbers);
        }
        exit.destination.place =
            numbers->place(scan.fieldStart(), scan.fieldEnd() - scan.fieldStart());
        addField(scannedField(FieldName::ExitRoom, *numbers, scan, direction));
        // -1 leads nowhere; a key of -1 or 0 is no key.
        if (exit.destination.vnum != -1)
            addReference(m_facts, record(), ReferenceRole::ExitRoom, exit.destination.vnum,
                         exit.destination.place, direction);
        // So "0 -1 3001" adds one reference, to room 3001, and "1 0 -1" adds none.
        if (exit.key.vnum != -1 && exit.key.vnum != 0)
            addReference(m_facts, record(), ReferenceRole::ExitKey, exit.key.vnum, exit.key.place,
                         direction);
        // Takes the last door kind as the highest number, so the list must be in rising order. The
        // exit is kept despite the warning.
        if (exit.door < 0 || exit.door > dialect().vocabulary.doorKinds.back().number)
            m_sink.warning(doorPlace, "room-exit-door",
                           "door flag " + std::to_string(exit.door) +
                               " is neither 0, 1 (door) nor 2 (pickproof door): the server "
                               "makes it an exit with no door");
        room.exits.push_back(exit);
        return RecordEnd::Done;
    }
};

} // namespace

void readRoomFile(LineReader& reader, std::string_view fileName, FileFacts& facts)
{
    readRecordsWith<RoomReader>(reader, fileName, kRoomRecords, facts);
}

} // namespace tessary::world
