#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tessary::lsp {

// The base protocol: each message is a header part ("Content-Length: N",
// other fields allowed), an empty line, and N bytes of JSON. Lines end in
// CR LF; a lone LF is taken as well.
class MessageReader {
public:
    explicit MessageReader(std::istream& in) : m_in(in) {}

    // The next message's body; none at the end of the input or at a length
    // that is not a number (the stream cannot be read on after either). A
    // header with no length is passed over.
    std::optional<std::string> next();

private:
    std::istream& m_in;
};

// Writes one message with its header, and flushes it.
void writeMessage(std::ostream& out, std::string_view body);

} // namespace tessary::lsp
