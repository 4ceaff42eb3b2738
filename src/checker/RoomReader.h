#pragma once

#include "checker/FileFacts.h"
#include "checker/LineReader.h"

#include <string_view>

namespace tessary::check {

// Reads a room file (".wld"): each room's name, description, flags line, exit
// and extra description blocks and its "S" line.
void readRoomFile(LineReader& reader, std::string_view fileName, FileFacts& facts);

} // namespace tessary::check
