#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tessary::world {

enum class Severity {
    Error,   // the server stops booting
    Warning, // the server boots, but loads the record wrongly or complains
};

// A span of a file's bytes: lines split at LF (a CR before the LF belongs to
// the line end), line and column 1-based, the column counted in bytes.
struct Place {
    std::size_t offset = 0; // first byte of the span
    std::size_t length = 0; // bytes in the span
    int line = 1;
    int column = 1;
};

// A second place that explains a diagnostic: where the server's read fails
// when the fault lies earlier, say.
struct RelatedNote {
    Place place;
    std::string message;
};

// One problem found in a world file.
struct Diagnostic {
    std::string file; // the file's name as the caller gave it
    Place place;
    Severity severity = Severity::Warning;
    std::string code;                 // short and stable, prefixed by kind: "room-expect-des"
    std::string message;              // what is wrong, in plain words
    std::string serverText;           // for errors: what the server logs before it stops
    std::vector<RelatedNote> related; // other places in the same file, each with its note
    // Where the server's reading comes upon the fault when that is later than
    // `place` (3.1 compares a zone's command count only after its commands):
    // the boot stops at the error it comes upon first.
    std::optional<std::size_t> noticedAt;
};

} // namespace tessary::world
