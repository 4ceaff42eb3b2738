#pragma once

#include "world/Dialect.h"

namespace tessary::world {

// The description of tbaMUD: CircleMUD 3.1's reading, grown by 128-bit flags
// in four fields, builders and flags in the zone header, the T and V zone
// commands, trigger attachments, strings that end only at a line-final "~"
// and unsigned 16-bit record numbers.
const Dialect& tba();

} // namespace tessary::world
