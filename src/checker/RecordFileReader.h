#pragma once

#include "checker/FileFacts.h"
#include "checker/LineReader.h"

#include <functional>
#include <string_view>

namespace tessary::check {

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
};

inline constexpr RecordKind kRoomRecords{.code = "room", .serverWord = "world", .what = "room"};
inline constexpr RecordKind kMobileRecords{.code = "mob", .serverWord = "mob", .what = "mobile"};
inline constexpr RecordKind kObjectRecords{.code = "obj", .serverWord = "obj", .what = "object"};

// Reads a room, mobile or object file: records "#vnum" up to a line starting
// with "$". `body` reads one record after its "#" line.
void readRecordFile(LineReader& reader, std::string_view fileName, const RecordKind& kind,
                    FileFacts& facts, const std::function<RecordEnd(int vnum, const Line&)>& body);

// A record stopped by a fatal error at `line`: when the line starts the next
// record (or the end), the next get_line returns it again.
RecordEnd failedAt(LineReader& reader, const Line& line);

// The warning for text after the line that ends a file. A zone file's "S"
// is by custom followed by a "$" line, which `endLineAllowed` lets pass.
void warnTextAfterEnd(LineReader& reader, bool endLineAllowed = false);

} // namespace tessary::check
