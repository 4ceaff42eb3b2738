#pragma once

#include "document/FileKinds.h"
#include "world/Diagnostic.h"
#include "world/FieldName.h"
#include "world/Server.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::check {

// A field of a record dialog: its name and index as the world readers name
// the fields (Gold, ExitRoom 2, Messages 0), and the text it holds.
struct DialogField {
    world::FieldName name = world::FieldName::VirtualNumber;
    int index = -1;
    std::string text;
};

// A problem of the record a dialog is about to insert.
struct RecordProblem {
    world::Diagnostic diagnostic;
    int field = -1; // the dialog field it comes from (its place in the list given); -1: none
};

struct RecordCheck {
    std::vector<RecordProblem> problems;
    // Whether the server would stop booting at the record.
    bool stopsBoot() const;
};

// Checks `record` (CR LF line ends, as the dialogs build it) as the document
// would hold it once inserted: with its line ends (`crLf`, else LF), in a file
// of `kind` of its own, loaded by `server`. Each problem is given the dialog
// field it comes from, out of `fields` (in the order the record holds them):
// the field whose text it points into or, for a problem with a whole line,
// the first field of that line (or one the line lost) whose text is empty or
// not one word; a "#" line that does not read is the first field's (the
// record's number). Room, mobile, object and shop records are checked; a record
// of another kind has no problems.
RecordCheck checkRecord(FileKind kind, std::string_view record, world::Server server, bool crLf,
                        std::span<const DialogField> fields);

} // namespace tessary::check
