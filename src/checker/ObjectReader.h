#pragma once

#include "checker/FileFacts.h"
#include "checker/LineReader.h"

#include <string_view>

namespace tessary::check {

// Reads an object file (".obj"): strings, three numeric lines, E and A blocks.
void readObjectFile(LineReader& reader, std::string_view fileName, FileFacts& facts);

} // namespace tessary::check
