#pragma once

#include "checker/FileFacts.h"
#include "checker/LineReader.h"

#include <string_view>

namespace tessary::check {

// Reads a shop file (".shp"): the "v3.0" header string, then shops "#n~" up
// to a string starting with "$".
void readShopFile(LineReader& reader, FileFacts& facts);

} // namespace tessary::check
