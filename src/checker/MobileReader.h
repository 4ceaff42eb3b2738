#pragma once

#include "checker/FileFacts.h"
#include "checker/LineReader.h"

#include <string_view>

namespace tessary::check {

// Reads a mobile file (".mob"): type S and type E mobiles.
void readMobileFile(LineReader& reader, std::string_view fileName, FileFacts& facts);

} // namespace tessary::check
