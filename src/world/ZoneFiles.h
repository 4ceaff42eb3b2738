#pragma once

#include "world/WorldFolder.h"

#include <filesystem>
#include <vector>

namespace tessary::world {

// The zones of `folder`, each once, ascending: each zone file listed by the
// number on its "#" line (a zone renumbered keeps its files' names: 31.zon
// holding "#131" is zone 131), and a file no zone file shares a name with
// by the number its name is ("30.wld" is of zone 30).
std::vector<int> zoneNumbers(const WorldFolder& folder);

// The files of zone `zone` that the index files list and that exist: its
// rooms, mobiles, objects, shops and reset table, in that order, the files
// named as its zone file is. A name listed in one case finds the file in
// another ("30.WLD" finds 30.wld).
std::vector<std::filesystem::path> zoneFiles(const WorldFolder& folder, int zone);

} // namespace tessary::world
