#pragma once

#include "document/FileKinds.h"
#include "world/LiveRecords.h"
#include "world/ParsedRecord.h"
#include "world/Server.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::world {

// What the Add commands put into a file.
enum class InsertedRecord { Room, Mobile, Object, Shop, ZoneCommand, ExtraDescription };

// What a record's text is in a file of `kind`: a zone file takes zone
// commands, a block whose first line is "E" is an extra description, anything
// else is the kind's own record.
InsertedRecord insertedRecordOf(FileKind kind, std::string_view record);

// Where a record goes into a text.
struct RecordPlace {
    std::size_t offset = 0; // where the record goes in
    // The caret stood where the server reads such a record: it goes in there.
    bool atCaret = true;
    // The place is the end of a last line that has no line end: one goes in
    // before the record.
    bool lineEndFirst = false;
    // Where it went, for the builder: "Added after room 4502, before the end
    // of the file". When nothing in the text can hold the record (an extra
    // description in a file with no room or object), it goes in at the caret
    // and this says why.
    std::string description;
};

// The place for a record of `what` in `text` (a file of `kind` loaded by
// `server`, one byte a character, as the editor holds it) with the caret at
// `caret`. The caret's own place when the server reads such a record there:
// between two records of the file's kind or at the start of one (a room,
// mobile, object or shop); inside a room or an object, after its numbers
// and before its end, between its blocks (an extra description); between the
// zone's header and its "S", at the start of a command line (a zone
// command). Anywhere else the nearest such place after the caret, or when
// there is none the last one, before the line that ends the file (or the
// room, or the commands).
//
// An extra description belongs to the room or object the caret is in; at
// the start of one or past the last, to the one before the caret, so that
// one added right after its room goes into that room.
RecordPlace placeRecord(std::string_view text, FileKind kind, InsertedRecord what,
                        std::size_t caret, Server server);

// Where a record of `type` numbered `vnum` belongs among `records` (a text
// of `length` characters) for the numbers to ascend as the server's binary
// search needs them: the start of the first record of its type numbered
// above it; past the text's end when there is none. placeRecord, given this
// as the caret, finds the place the record goes in at.
std::size_t numberedPlace(const LiveRecords& records, RecordType type, int vnum);

// Where another exit block goes into the room `room` read from `bytes`: the
// start of the line after its last exit's numbers, or after its flags line
// when it has no exit; so before its extra descriptions and its "S".
std::size_t exitPlace(const ParsedRecord& room, std::string_view bytes);

// Where an exit block goes into each room of an edited text (`records`, the
// text's characters read through `textOf`) that `rooms` names, one place for
// each, as places in the text; none for a room the text does not hold, or
// one that meets `replaced` (the characters a record is put in place of: an
// empty span for an insertion at its place), whose text is going.
std::vector<std::optional<std::size_t>> placeExits(const LiveRecords& records,
                                                   std::span<const int> rooms, Span replaced,
                                                   Server server,
                                                   const LiveRecords::TextOf& textOf);

} // namespace tessary::world
