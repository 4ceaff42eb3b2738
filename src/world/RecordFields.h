#pragma once

#include "world/FieldScanner.h"
#include "world/FileFacts.h"
#include "world/LineReader.h"
#include "world/ParsedRecord.h"
#include "world/TextParts.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tessary::world {

// How the readers note the fields and references of the record they read.

inline Span spanOf(const Place& place)
{
    return {place.offset, place.offset + place.length};
}

// The field `scan` read last on `line`.
inline Field scannedField(FieldName name, const Line& line, const FieldScanner& scan,
                          int index = -1)
{
    const std::size_t from = scan.fieldStart();
    const std::size_t to = scan.fieldEnd();
    return {name, index, {line.offset + from, line.offset + to}, line.text.substr(from, to - from)};
}

// A field over the part `part` of a line's text.
inline Field partField(FieldName name, const Line& line, std::string_view part, int index = -1)
{
    const Place place = line.place(part);
    return {name, index, spanOf(place), part};
}

// A text string up to its "~".
inline Field stringField(FieldName name, const StringRead& read, int index = -1)
{
    return {name, index, {read.begin, read.tilde}, read.text};
}

// Keeps `field` in `record` when the file's fields are kept, and notes it as
// `part` of the text when the parts are noted.
inline void keepField(const FileFacts& facts, ParsedRecord& record, const Field& field,
                      TextPart part = TextPart::Numbers)
{
    if (facts.parts)
        facts.parts->mark(field.span, part);
    if (facts.keepFields)
        record.fields.push_back(field);
}

// Keeps a reference in `record` when the file's references are kept;
// `index` is its place in a list of the record's (an exit's direction).
inline void addReference(const FileFacts& facts, ParsedRecord& record, ReferenceRole role, int vnum,
                         const Place& place, int index = -1)
{
    if (facts.keepReferences)
        record.references.push_back({role, static_cast<std::int8_t>(index), vnum, spanOf(place)});
}

// Notes where `record`'s own number stands on its "#" line `line`: the field
// `scan` read last.
inline void noteNumber(ParsedRecord& record, const Line& line, const FieldScanner& scan)
{
    const std::size_t from = line.offset - line.lineStart + scan.fieldStart();
    const std::size_t length = scan.fieldEnd() - scan.fieldStart();
    if (from > UINT8_MAX || length > UINT16_MAX)
        return;
    record.numberFrom = static_cast<std::uint8_t>(from);
    record.numberLength = static_cast<std::uint16_t>(length);
}

// A new record of `type` whose "#" line is `line`, starting at that line.
inline ParsedRecord& startRecord(std::vector<ParsedRecord>& records, RecordType type, int vnum,
                                 const Line& line)
{
    ParsedRecord& record = records.emplace_back();
    record.type = type;
    record.vnum = vnum;
    record.span = {line.lineStart, line.lineStart};
    record.hashLine = {line.lineStart, line.offset + line.text.size()};
    return record;
}

} // namespace tessary::world
