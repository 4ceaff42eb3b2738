#pragma once

#include "document/FileKinds.h"
#include "world/Diagnostic.h"
#include "world/FileFacts.h"
#include "world/ParsedRecord.h"
#include "world/Server.h"
#include "world/TextParts.h"

namespace tessary::world {
struct Dialect;
}

#include <string>
#include <string_view>
#include <vector>

namespace tessary::world {

// One world file as its kind's reader read it: every record in file order
// (with its fields and references), the file's diagnostics, and the facts the
// rules across files need. Spans and text views point into `bytes`, which the
// caller keeps alive.
struct ParsedFile {
    std::string name; // shown in its diagnostics; the server's messages use its last part
    FileKind kind = FileKind::World;
    int order = 0; // its place among the files of its kind (index order)
    std::string_view bytes;
    FileFacts facts;
    std::vector<Diagnostic> diagnostics;

    const std::vector<ParsedRecord>& records() const { return facts.records; }
};

// Reads `bytes` as a file of `kind` the way `server` loads it. `name` names
// the file in its diagnostics.
ParsedFile parseFile(std::string_view bytes, FileKind kind, Server server, std::string name = {});
// The same by a description of its own (a variant of a server's, say).
ParsedFile parseFile(std::string_view bytes, FileKind kind, const Dialect& dialect,
                     std::string name = {});

// Reads `file.bytes` by the rules of `file.kind` for `server`, filling in its
// records, diagnostics and facts; what each part of the text is goes to
// `parts` when it is given.
void readFile(ParsedFile& file, Server server, PartSink* parts = nullptr);
void readFile(ParsedFile& file, const Dialect& dialect, PartSink* parts = nullptr);

} // namespace tessary::world
