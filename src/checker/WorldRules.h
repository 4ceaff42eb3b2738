#pragma once

#include "world/FileCheck.h"
#include "world/WorldIndex.h"

#include <vector>

namespace tessary::check {

using world::CheckedFile;
using world::Diagnostic;
using world::Server;
using world::WorldIndex;

// What the set of files stands for.
struct WorldScope {
    bool wholeWorld = false; // a lib/world folder: the start rooms must exist
};

// The rules across files, over files given in the server's reading order
// (index order within each kind): vnum order and duplicates per kind, rooms
// inside their zones, and every number that names a record of a kind that is
// among the files. A diagnostic goes to the file it points into; those of the
// whole world go to `world`. `index` is the index over `files`.
void checkWorldRules(std::vector<CheckedFile>& files, const WorldIndex& index,
                     const WorldScope& scope, Server server, std::vector<Diagnostic>& world,
                     const std::string& worldName);

} // namespace tessary::check
