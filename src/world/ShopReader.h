#pragma once

#include "world/FileFacts.h"
#include "world/LineReader.h"

#include <string_view>

namespace tessary::world {

// Reads a shop file (".shp"): the "v3.0" header string, then shops "#n~" up
// to a string starting with "$".
void readShopFile(LineReader& reader, FileFacts& facts);

} // namespace tessary::world
