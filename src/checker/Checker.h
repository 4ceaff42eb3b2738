#pragma once

#include "document/FileKinds.h"
#include "world/Diagnostic.h"
#include "world/Server.h"
#include "world/WorldFolder.h"

#include <filesystem>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::check {

// The checker speaks of what the world readers found in their terms.
using world::Diagnostic;
using world::Place;
using world::ReplacedFile;
using world::Server;
using world::serverFromName;
using world::serverName;
using world::Severity;

// A world file's bytes, checked as they are in memory.
struct SourceFile {
    std::string name; // shown in its diagnostics; the server's messages use its last part
    FileKind kind = FileKind::World;
    std::string_view bytes;
};

struct CheckResult {
    std::vector<Diagnostic> diagnostics; // sorted by file, then line, then column
    int errors = 0;
    int warnings = 0;
    // The error the server stops booting at: the first one in the order it
    // reads the world (zones, rooms, start rooms, mobiles, objects, shops).
    std::optional<Diagnostic> stop;
    // The check was stopped before it was done: nothing here is its verdict.
    bool stopped = false;
};

// One file on its own: every rule the file shows without the others.
CheckResult checkFile(const SourceFile& file, Server server = world::kDefaultServer);

// Several files, in the order the server would read them within each kind:
// each file's rules, and the rules across files for the kinds given (vnum
// order, rooms inside their zones, numbers naming records of a kind given).
CheckResult checkFiles(std::span<const SourceFile> files, Server server = world::kDefaultServer);

// A lib/world folder: its index files (wld, mob, obj, zon, shp), every file
// they list, and the rules of the whole world, start rooms included. A file
// named in `replaced` is read from its bytes, not from the disk. Safe to run on
// any thread: nothing is shared between calls. A check whose `stop` is
// requested reads no further file and gives an empty result, `stopped`.
CheckResult checkWorldFolder(const std::filesystem::path& folder,
                             Server server = world::kDefaultServer,
                             std::span<const ReplacedFile> replaced = {},
                             std::stop_token stop = {});

// Whether `folder` has one of the kind folders of a lib/world folder.
bool isWorldFolder(const std::filesystem::path& folder);

// The lib/world folder that a chosen folder stands for: the folder itself, or
// the world folder inside it (a lib folder); none when it is neither.
std::optional<std::filesystem::path> worldFolderAt(const std::filesystem::path& folder);

} // namespace tessary::check
