#pragma once

#include "world/Dialect.h"

namespace tessary::world {

// The descriptions of CircleMUD 3.0 (on a Unix-like host) and 3.1.
const Dialect& circle30();
const Dialect& circle31();

} // namespace tessary::world
