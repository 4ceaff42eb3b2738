#pragma once

#include "world/FormatTables.h"
#include "world/LineReader.h"

#include <cstdint>
#include <string_view>

namespace tessary::world {

// Reads a flag field as the server does (digits only: a number; otherwise
// "a"-"z" bits 0-25 and "A"-"Z" bits 26-51, other characters dropped) and
// warns about what it loses or does not know. Returns the bits kept.
std::uint64_t readFlags(std::string_view field, const Line& line, const FlagFieldInfo& info,
                        const Dialect& dialect, DiagnosticSink& sink);

} // namespace tessary::world
