#pragma once

#include "world/FileFacts.h"
#include "world/LineReader.h"

#include <string_view>

namespace tessary::world {

// Reads a room file (".wld"): each room's name, description, flags line, exit
// and extra description blocks and its "S" line.
void readRoomFile(LineReader& reader, std::string_view fileName, FileFacts& facts);

} // namespace tessary::world
