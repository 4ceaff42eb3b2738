#pragma once

#include <ostream>
#include <span>
#include <string>

namespace tessary::renumber {

// tessary-world renumber (--zone|--room|--mobile|--object|--shop) N --to M
//                        [--server 3.0|3.1] [--dry-run] PATH
// Gives the record or zone numbered N in the lib/world folder PATH the
// number M, with every reference to it, and rewrites the files in place, all
// or none; --dry-run prints the change as a unified diff instead. Returns the
// exit status: 0 done, 1 refused (the conflicts on `err`), 2 bad usage, a
// path that cannot be read or a file that cannot be written.
int runRenumberCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace tessary::renumber
