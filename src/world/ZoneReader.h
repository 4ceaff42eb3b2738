#pragma once

#include "world/FileFacts.h"
#include "world/LineReader.h"

#include <string_view>

namespace tessary::world {

// Reads a zone file (".zon"): "#zone", the name, the header line and the
// reset commands up to "S".
void readZoneFile(LineReader& reader, std::string_view fileName, FileFacts& facts);

} // namespace tessary::world
