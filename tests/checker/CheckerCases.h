#pragma once

// The checker's cases under tests/data/checker: a folder per case, holding
// world files or a lib/world folder named "world".
#include "checker/DiagnosticFormat.h"

#include <filesystem>
#include <string>

namespace tessary::check::test {

std::filesystem::path casesFolder();

// The case checked as tessary-check checks it: its world folder as a whole,
// or its files together.
CheckedSet checkCase(const std::filesystem::path& dir, Server server);

} // namespace tessary::check::test
