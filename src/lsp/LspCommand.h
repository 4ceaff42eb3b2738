#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace tessary::lsp {

// tessary-lsp [--server 3.0|3.1] [--stdio]
// tessary-lsp --help | --version
// Serves the Language Server Protocol over `in` and `out` until the client's
// exit. Returns the exit status: 0 after the client's shutdown and exit, 1
// when the input ends without them, 2 bad usage.
int runLspCommand(std::span<const std::string> args, std::istream& in, std::ostream& out,
                  std::ostream& err);

} // namespace tessary::lsp
