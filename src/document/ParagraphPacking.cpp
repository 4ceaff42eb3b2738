#include "document/ParagraphPacking.h"

#include <cstring>

namespace tessary {

char16_t ParagraphPacking::lineBreak(std::string_view all, std::size_t next)
{
    const bool record = next < all.size() && all[next] == '#';
    if ((record && m_lines >= kMinLines) || m_lines >= kMaxLines || m_chars >= kMaxChars) {
        m_done.push_back(m_lines);
        m_lines = 1;
        m_chars = 0;
        return bytecodec::kParagraphBreak;
    }
    ++m_lines;
    return bytecodec::kLineSeparator;
}

std::vector<int> ParagraphPacking::paragraphLines() const
{
    std::vector<int> lines = m_done;
    lines.push_back(m_lines);
    return lines;
}

std::size_t ParagraphPacking::decode(std::string_view all, std::size_t from, std::size_t to,
                                     char16_t* out)
{
    const bool crLf = m_lineEnd == LineEnd::CrLf;
    std::size_t n = 0;
    std::size_t i = from;
    while (i < to) {
        // The bytes up to the next line end decode as they stand; the line
        // end becomes a separator or a paragraph break.
        const void* found = std::memchr(all.data() + i, '\n', to - i);
        std::size_t end =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - all.data()) : to;
        std::size_t lineEnd = end; // where the line's own bytes stop
        if (end < to && crLf && end > i && all[end - 1] == '\r')
            --lineEnd;
        n += bytecodec::decode(all.substr(i, lineEnd - i), out + n, m_lineEnd);
        m_chars += lineEnd - i;
        if (end >= to) {
            // The step ends inside a line (a CR LF is never split between steps).
            break;
        }
        if (!crLf || lineEnd < end) {
            out[n++] = lineBreak(all, end + 1);
        } else {
            // A lone LF in a CR LF document is a visible symbol, not a line end.
            n += bytecodec::decode(all.substr(end, 1), out + n, m_lineEnd);
            ++m_chars;
        }
        i = end + 1;
    }
    return n;
}

} // namespace tessary
