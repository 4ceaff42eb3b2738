#pragma once

#include "world/FormatTables.h"
#include "world/LineReader.h"

#include <cstdint>
#include <string_view>

namespace tessary::world {

// Reads a flag field as the server does (digits only: a number; otherwise
// "a"-"z" bits 0-25 and "A"-"Z" bits 26-51, or "A"-"F" 26-31 where letters
// stop at "F", other characters dropped) and warns about what it loses or
// does not know. `part` is the field's place in a flag set written in
// several fields: field n holds bits 32n and up. Returns the bits kept.
std::uint64_t readFlags(std::string_view field, const Line& line, const FlagFieldInfo& info,
                        const Dialect& dialect, DiagnosticSink& sink, int part = 0);

} // namespace tessary::world
