#pragma once

#include "world/ParsedFile.h"

namespace tessary::world {

// The checker's name for a parsed file.
using CheckedFile = ParsedFile;

} // namespace tessary::world
