#pragma once

#include "lsp/LanguageServer.h"
#include "lsp/MessageStream.h"

#include <istream>
#include <optional>
#include <ostream>

namespace tessary::lsp {

// What a message read from the client holds: its JSON, or the error response
// to one that cannot be read (a body that is not JSON, a header part that
// cannot be read, a body over the longest read). Neither at the end.
struct Received {
    std::optional<Json> message;
    std::optional<Json> refusal;
};
Received receive(const Frame& frame);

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
