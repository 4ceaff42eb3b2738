#pragma once

#include "renumber/Renumbering.h"

#include <span>
#include <string>
#include <string_view>

namespace tessary::renumber {

// The change `edits` (ascending, apart) make to `bytes`, as a unified diff
// of lines with `context` lines around each change, under the headers
// "--- a/<name>" and "+++ b/<name>". Empty when nothing changes.
std::string unifiedDiff(std::string_view name, std::string_view bytes, std::span<const Edit> edits,
                        int context = 3);

} // namespace tessary::renumber
