#pragma once

#include "document/DocumentRules.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tessary::lsp {

// The longest message body read, in bytes: that of the largest document the
// editor opens. A longer one is answered, and its body passed over in pieces
// without being held.
inline constexpr std::uint64_t kLongestMessage = kLargestDocument;

// The longest header line read; the rest of a longer one is passed over.
inline constexpr std::size_t kLongestHeaderLine = 4096;

// One message of the base protocol as read from the stream.
struct Frame {
    enum class Kind {
        Body,      // `body` holds the message's bytes
        TooLong,   // its length is over the limit: `length` says it
        BadHeader, // its header part cannot be read: `problem` says why
        End,       // the input has ended
    };
    Kind kind = Kind::End;
    std::string body;
    std::uint64_t length = 0;
    std::string problem;
};

// The base protocol: each message is a header part ("Content-Length: N",
// other fields allowed), an empty line, and N bytes of JSON. Lines end in
// CR LF; a lone LF is taken as well.
//
// A header part that cannot be read (a length that is not a decimal number,
// no length at all, a line too long) is reported once, and the reading then
// looks for the next line that starts with "Content-Length:", the start of
// the next message. The body of a message over the limit is passed over after
// it has been reported, before the next message is read.
class MessageReader {
public:
    explicit MessageReader(std::istream& in, std::uint64_t longest = kLongestMessage)
        : m_in(in), m_longest(longest)
    {
    }

    Frame read();

    // The next message's body, passing over those that are refused; none at
    // the end of the input.
    std::optional<std::string> next();

private:
    // One header line, its line end taken off; none at the end of the
    // input. `tooLong` tells whether it was cut at kLongestHeaderLine.
    std::optional<std::string> headerLine(bool& tooLong);
    bool skip(std::uint64_t length);

    std::istream& m_in;
    std::uint64_t m_longest;
    std::uint64_t m_toSkip = 0;   // the body of a message reported too long
    bool m_resynchronise = false; // after a header that could not be read
};

// Writes one message with its header, and flushes it.
void writeMessage(std::ostream& out, std::string_view body);

} // namespace tessary::lsp
