#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tessary::check {

// tessary-check [--server 3.0|3.1|tba] [--format text|json] [--werror] PATH...
// tessary-check --help | --version
// A PATH is a world file (its kind told by its extension) or a lib/world
// folder. The files given are checked together, each folder as a world of its
// own. Returns the exit status: 0 no error, 1 errors (or warnings with
// --werror), 2 bad usage or a path that cannot be read.
int runCheckCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace tessary::check
