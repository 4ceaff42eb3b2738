/*
 * Cuts an input stream into message bodies by their Content-Length and writes bodies out in the
 * same frame. The reader keeps nothing between calls but the stream, so each call must begin where
 * the last body ended.
 */
#include "lsp/MessageStream.h"

#include <cctype>
#include <charconv>

namespace tessary::lsp {

namespace {

// The casts matter: std::tolower is undefined for a negative char.
bool sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::optional<std::string> MessageReader::next()
{
    std::optional<std::size_t> length;
    std::string line;
    while (std::getline(m_in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty()) {
            if (!length)
                continue; // blank lines between messages
            std::string body(*length, '\0');
            // A body cut short by the end of the input is dropped, not returned in part. A length
            // of 0 gives an empty body.
            if (!m_in.read(body.data(), static_cast<std::streamsize>(body.size())))
                return std::nullopt;
            return body;
        }
        const std::size_t colon = line.find(':');
        if (colon == line.npos ||
            !sameWord(std::string_view(line).substr(0, colon), "Content-Length"))
            continue;
        std::size_t at = colon + 1;
        while (at < line.size() && line[at] == ' ')
            ++at;
        std::size_t value = 0;
        const auto [end, ec] = std::from_chars(line.data() + at, line.data() + line.size(), value);
        if (ec != std::errc() || end == line.data() + at)
            return std::nullopt;
        length = value;
    }
    return std::nullopt;
}

void writeMessage(std::ostream& out, std::string_view body)
{
    // The size is in bytes, as the header demands, not in characters.
    out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
    out.flush();
}

} // namespace tessary::lsp
