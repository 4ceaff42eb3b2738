#pragma once

#include "document/FileKinds.h"
#include "world/Diagnostic.h"
#include "world/FileFacts.h"
#include "world/Server.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessary::world {

// One file as read by its kind's reader: its diagnostics and the facts the
// rules across files need.
struct CheckedFile {
    std::string name;
    FileKind kind = FileKind::World;
    int order = 0; // its place among the files of its kind (index order)
    std::string_view bytes;
    FileFacts facts;
    std::vector<Diagnostic> diagnostics;
};

// Reads `file.bytes` by the rules of `file.kind` for `server`, filling in its
// diagnostics and facts.
void readFile(CheckedFile& file, Server server);

} // namespace tessary::world
