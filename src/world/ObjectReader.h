#pragma once

#include "world/FileFacts.h"
#include "world/LineReader.h"

#include <string_view>

namespace tessary::world {

// Reads an object file (".obj"): strings, three numeric lines, E and A blocks.
void readObjectFile(LineReader& reader, std::string_view fileName, FileFacts& facts);

} // namespace tessary::world
