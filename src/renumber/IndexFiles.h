#pragma once

#include "renumber/Renumbering.h"
#include "world/WorldFolder.h"

#include <deque>
#include <string>
#include <vector>

namespace tessary::renumber {

// The index files of a world folder as they stand on the disk, with the
// spans of the names they list, for a renumbering to move a file in its
// index; `keep` holds their bytes. An index that reads otherwise than when
// the folder was read is left out.
std::vector<IndexText> readIndexTexts(const world::WorldFolder& folder,
                                      std::deque<std::string>& keep);

} // namespace tessary::renumber
