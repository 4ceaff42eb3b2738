#pragma once

#include "world/FileFacts.h"
#include "world/LineReader.h"

#include <string_view>

namespace tessary::world {

// Reads a mobile file (".mob"): type S and type E mobiles.
void readMobileFile(LineReader& reader, std::string_view fileName, FileFacts& facts);

} // namespace tessary::world
