#pragma once

#include "world/FileFacts.h"
#include "world/LineReader.h"
#include "world/ParsedRecord.h"
#include "world/RecordFields.h"

#include <functional>
#include <string>
#include <string_view>

namespace tessary::world {

// How a record's reader finished.
enum class RecordEnd {
    Done,      // the record was read; the next line starts the next one
    Failed,    // a fatal error: go on at the next "#" or "$" line
    FileEnded, // the file ended inside the record (already reported)
};

// The words for one kind of record file.
struct RecordKind {
    std::string_view code;       // code prefix: "room"
    std::string_view serverWord; // the server's word for the file's kind: "world"
    std::string_view what;       // in messages: "room"
    RecordType type;             // what its records are
};

inline constexpr RecordKind kRoomRecords{
    .code = "room", .serverWord = "world", .what = "room", .type = RecordType::Room};
inline constexpr RecordKind kMobileRecords{
    .code = "mob", .serverWord = "mob", .what = "mobile", .type = RecordType::Mobile};
inline constexpr RecordKind kObjectRecords{
    .code = "obj", .serverWord = "obj", .what = "object", .type = RecordType::Object};
inline constexpr RecordKind kTriggerRecords{
    .code = "trg", .serverWord = "trigger", .what = "trigger", .type = RecordType::Trigger};
inline constexpr RecordKind kQuestRecords{
    .code = "qst", .serverWord = "quest", .what = "quest", .type = RecordType::Quest};

// Reads a room, mobile or object file: records "#vnum" up to a line starting
// with "$". `body` reads one record after its "#" line; the record it fills
// in is the last of `facts.records`, which spans up to the next record's "#"
// line (or the "$" line, or the file's end).
void readRecordFile(LineReader& reader, std::string_view fileName, const RecordKind& kind,
                    FileFacts& facts, const std::function<RecordEnd(int vnum, const Line&)>& body);

// What the reader of one room, mobile or object keeps: the file's lines,
// where its problems go, what it learns of the file, and the number of the
// record it is in.
class RecordReader {
protected:
    RecordReader(LineReader& reader, FileFacts& facts)
        : m_reader(reader), m_sink(reader.sink()), m_facts(facts)
    {
    }

    std::string vnumText() const { return std::to_string(m_vnum); }
    const Dialect& dialect() const { return m_reader.dialect(); }
    // The record being read.
    ParsedRecord& record() { return m_facts.records.back(); }
    void addField(const Field& field, TextPart part = TextPart::Numbers)
    {
        keepField(m_facts, record(), field, part);
    }
    // After an "E" line: the extra description's keywords and text, the
    // `index`th of the record; false when the file ends inside them. `near`
    // names the record's kind in the messages ("room").
    bool readExtraDesc(std::string_view near, int index);
    // Whether `line` attaches a trigger ("T 1200") where the server has such
    // lines; if so it is read: its number kept, a malformed one warned of
    // (the server logs it and goes on).
    bool readTriggerLine(const Line& line);
    // The trigger lines that follow the record's end, up to the next line
    // that is none (given back).
    void readTriggerLines();

    LineReader& m_reader;
    DiagnosticSink& m_sink;
    FileFacts& m_facts;
    int m_vnum = 0;
    std::size_t m_triggers = 0;   // trigger lines of the record read so far
    std::size_t m_triggersOf = 0; // the record they are of (its count of records read)
};

// Reads a record file with a `Reader` (a RecordReader made from the line
// reader and the facts), whose read(vnum, line) reads one record.
template <class Reader>
void readRecordsWith(LineReader& reader, std::string_view fileName, const RecordKind& kind,
                     FileFacts& facts)
{
    Reader records(reader, facts);
    readRecordFile(reader, fileName, kind, facts,
                   [&records](int vnum, const Line& line) { return records.read(vnum, line); });
}

// A record stopped by a fatal error at `line`: when the line starts the next
// record (or the end), the next get_line returns it again.
RecordEnd failedAt(LineReader& reader, const Line& line);

// Notes a "$" line's "$" (and the "~" after it) as the file's end.
void markEndLine(LineReader& reader, const Line& line);

// The warning for text after the line that ends a file (noted as passed
// over). A zone file's "S"
// is by custom followed by a "$" line, which `endLineAllowed` lets pass.
void warnTextAfterEnd(LineReader& reader, bool endLineAllowed = false);

} // namespace tessary::world
