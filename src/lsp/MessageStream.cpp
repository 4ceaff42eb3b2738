/*
 * Cuts an input stream into protocol messages and writes messages out in the same framing.
 * MessageReader::read() collects header lines until an empty one, then reads exactly the announced
 * number of bytes. Two members carry unfinished work from one read() to the next: m_toSkip, the
 * body still to pass over, and m_resynchronise, the search for the next length field. This lets a
 * refusal be returned at once and the stream be put right on the following call.
 */
#include "lsp/MessageStream.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace tessary::lsp {

namespace {

constexpr std::string_view kLengthField = "Content-Length";

bool sameWord(std::string_view a, std::string_view b)
{
    // Header field names are matched without regard to case; the casts are needed because tolower
    // is undefined for negative char values.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Where a length field starts in `line`, as far as the header lines of a
// message that runs on after a body of unknown length may be found in it.
std::size_t lengthFieldIn(std::string_view line)
{
    // Each colon is tried in turn, since a body's own colons may come first. In
    // {"a":1}Content-Length: 5 the colon at 4 has too little before it; the one at 21 has the 14
    // letters of the name, giving 7.
    for (std::size_t at = line.find(':'); at != line.npos; at = line.find(':', at + 1))
        if (at >= kLengthField.size() &&
            sameWord(line.substr(at - kLengthField.size(), kLengthField.size()), kLengthField))
            return at - kLengthField.size();
    return line.npos;
}

bool isLengthLine(std::string_view line)
{
    const std::size_t colon = line.find(':');
    return colon != line.npos && sameWord(line.substr(0, colon), kLengthField);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

Frame badHeader(std::string problem)
{
    Frame frame;
    frame.kind = Frame::Kind::BadHeader;
    frame.problem = std::move(problem);
    return frame;
}

// A header value as it may be quoted in a report: its start only.
std::string quoted(std::string_view value)
{
    constexpr std::size_t kMost = 40;
    std::string out = "\"" + std::string(value.substr(0, kMost));
    out += value.size() > kMost ? "...\"" : "\"";
    return out;
}

} // namespace

std::optional<std::string> MessageReader::headerLine(bool& tooLong)
{
    std::string line;
    tooLong = false;
    for (;;) {
        // Read byte by byte so that nothing after the line feed is taken: the next byte may
        // already belong to the body.
        const int c = m_in.get();
        // Text cut off by the end of the input still counts as a line; the call after it gives
        // none.
        if (c == std::char_traits<char>::eof())
            return line.empty() && !tooLong ? std::nullopt : std::optional(line);
        if (c == '\n')
            break;
        // Bytes over the limit are dropped but still consumed, so the next call starts on a fresh
        // line and memory stays bounded.
        if (line.size() < kLongestHeaderLine)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool MessageReader::skip(std::uint64_t length)
{
    // Pieces of 1 MiB keep each count within std::streamsize, which a 64-bit length could exceed.
    constexpr std::uint64_t kPiece = 1 << 20;
    while (length > 0) {
        const auto piece = static_cast<std::streamsize>(std::min(length, kPiece));
        m_in.ignore(piece);
        // A short count means the input ended inside the body.
        if (m_in.gcount() != piece)
            return false;
        length -= static_cast<std::uint64_t>(piece);
    }
    return true;
}

Frame MessageReader::read()
{
    if (m_toSkip > 0) {
        // Cleared before skipping, so the same body is never passed over twice.
        const std::uint64_t length = std::exchange(m_toSkip, 0);
        if (!skip(length))
            return {};
    }
    std::optional<std::uint64_t> length;
    bool fields = false; // a header field has been read
    bool tooLong = false;
    while (std::optional<std::string> line = headerLine(tooLong)) {
        if (m_resynchronise) {
            // Passing over what is left of a message whose header could not
            // be read, up to the next message's length (which may follow
            // that message's body on the same line).
            const std::size_t at = lengthFieldIn(*line);
            if (at == line->npos)
                continue;
            // What remains is handled below as the first header line of a new message; `length`
            // and `fields` are still unset, as the search only begins with a return from read().
            line->erase(0, at);
            m_resynchronise = false;
        }
        if (tooLong) {
            m_resynchronise = true;
            return badHeader("a header line is longer than " +
                             std::to_string(kLongestHeaderLine) + " bytes");
        }
        if (line->empty()) {
            if (!fields)
                continue; // blank lines between messages
            if (!length) {
                m_resynchronise = true;
                return badHeader("the header has no Content-Length");
            }
            // Checked before the buffer is sized, so an announced length alone cannot cause a huge
            // allocation. The body is left for the next read(), which lets the report go out
            // without waiting for it.
            if (*length > m_longest) {
                m_toSkip = *length;
                Frame frame;
                frame.kind = Frame::Kind::TooLong;
                frame.length = *length;
                return frame;
            }
            Frame frame;
            frame.kind = Frame::Kind::Body;
            frame.body.resize(static_cast<std::size_t>(*length));
            // A body cut short is dropped and counts as the end of the input; a length of 0 gives
            // an empty body.
            if (!m_in.read(frame.body.data(), static_cast<std::streamsize>(frame.body.size())))
                return {};
            return frame;
        }
        fields = true;
        if (!isLengthLine(*line))
            continue;
        const std::string_view value = trimmed(std::string_view(*line).substr(line->find(':') + 1));
        std::uint64_t number = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The whole value must be digits: "12x" stops early at the x, "-5" does not parse as
        // unsigned, and a number over 64 bits sets `ec`.
        if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
            // The line has been read: looking on from the next one.
            m_resynchronise = true;
            return badHeader("the Content-Length " + quoted(value) +
                             " is not a number of bytes");
        }
        // If the field is repeated, the last value holds.
        length = number;
    }
    return {};
}

std::optional<std::string> MessageReader::next()
{
    for (;;) {
        // Refused frames just go round again; the next read() first does the skipping or searching
        // they left behind.
        Frame frame = read();
        if (frame.kind == Frame::Kind::End)
            return std::nullopt;
        if (frame.kind == Frame::Kind::Body)
            return std::move(frame.body);
    }
}

void writeMessage(std::ostream& out, std::string_view body)
{
    // The length counts bytes, not characters: a two-byte UTF-8 letter adds 2.
    out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
    out.flush();
}

} // namespace tessary::lsp
