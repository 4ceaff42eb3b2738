// Fuzz target for the language server's framing and dispatch: the input is
// the byte stream a client sends, read message by message and handed to a
// server as its loop does (without the reader's thread). Properties:
// - the reader ends (every frame it returns moves it on or is the end) and
//   never holds a body over its limit;
// - every answer is an object with "jsonrpc": "2.0" whose id, when it has
//   one, is a string, a number or null, and it can be written out;
// - an answer is sent for each frame that is not a JSON object with a valid
//   id (or a notification or response needing none).
#include "lsp/LanguageServer.h"
#include "lsp/MessageStream.h"
#include "lsp/ServerLoop.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace tessary::lsp;

namespace {

// Small enough for the fuzzer to reach, so that passing over a long body is
// tried as well.
constexpr std::uint64_t kLimit = 256;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void checkAnswer(const Json& answer)
{
    if (!answer.is_object() || !answer.contains("jsonrpc") || answer["jsonrpc"] != "2.0")
        fail("an answer is not a JSON-RPC 2.0 message");
    if (answer.contains("id")) {
        const Json& id = answer["id"];
        if (!id.is_string() && !id.is_number() && !id.is_null())
            fail("an answer echoes an id that is not a string, a number or null");
        if (answer.contains("result") == answer.contains("error"))
            fail("a response has both or neither of result and error");
    }
    (void)answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    MessageReader reader(in, kLimit);
    LanguageServer server("fuzz");
    std::size_t frames = 0;
    for (Frame frame = reader.read(); frame.kind != Frame::Kind::End; frame = reader.read()) {
        if (++frames > size + 1)
            fail("the reader returns more frames than the input has bytes");
        if (frame.body.size() > kLimit)
            fail("a body over the limit is held");
        const Received received = receive(frame);
        if (frame.kind != Frame::Kind::Body && !received.refusal)
            fail("a frame that cannot be read is not answered");
        if (received.refusal) {
            checkAnswer(*received.refusal);
            continue;
        }
        for (const Json& answer : server.handle(*received.message))
            checkAnswer(answer);
        if (server.exited())
            break;
    }
    for (const Json& published : server.idle())
        checkAnswer(published);
    return 0;
}
