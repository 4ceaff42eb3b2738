#include "document/ParagraphPacking.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Decodes a line's own bytes (no line end) into `out`: printable ASCII, by
// far the most of a world file, is widened as it stands, sixteen bytes at a
// time where the processor can; a line with any other byte (a tab, a control
// byte, one above 127) is decoded again byte by byte.
std::size_t decodeLine(std::string_view line, char16_t* out, LineEnd lineEnd)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t size = line.size();
    std::size_t i = 0;
    bool other = false;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    for (; i + 16 <= size; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // Below a space as signed bytes: the control bytes and those above 127.
        const __m128i odd = _mm_or_si128(_mm_cmplt_epi8(b, space), _mm_cmpeq_epi8(b, del));
        if (_mm_movemask_epi8(odd) != 0) {
            other = true;
            break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(b, zero));
    }
#endif
    for (; i < size && !other; ++i) {
        const unsigned char b = bytes[i];
        other = b < 0x20 || b >= 0x7F;
        out[i] = b;
    }
    if (!other)
        return size;
    return bytecodec::decode(line, out, lineEnd);
}

} // namespace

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
        n += decodeLine(all.substr(i, lineEnd - i), out + n, m_lineEnd);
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
