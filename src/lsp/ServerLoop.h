#pragma once

#include "lsp/LanguageServer.h"

#include <istream>
#include <ostream>

namespace tessary::lsp {

// Runs `server` over a client's stream until the exit notification or the
// end of the input, and returns the process's exit status (the server's, or
// 1 when the input ended without an exit).
//
// The messages are read on a thread of their own, so that the round of
// diagnostics waits until no message is left: a burst of keystrokes is
// checked once, after its last change. A message that comes in while a world
// is checked stops that check; it is run again once no message waits.
int runServerLoop(LanguageServer& server, std::istream& in, std::ostream& out);

} // namespace tessary::lsp
