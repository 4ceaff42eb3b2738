#pragma once

#include "world/WorldFolder.h"

#include <filesystem>
#include <vector>

namespace tessary::world {

// The zone numbers the index files of `folder` name files by ("30.wld" is of
// zone 30), each once, ascending.
std::vector<int> zoneNumbers(const WorldFolder& folder);

// The files of zone `zone` that the index files list and that exist: its
// rooms, mobiles, objects, shops and reset table, in that order. A name
// listed in one case finds the file in another ("30.WLD" finds 30.wld).
std::vector<std::filesystem::path> zoneFiles(const WorldFolder& folder, int zone);

} // namespace tessary::world
