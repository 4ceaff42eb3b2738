/*
 * Keeps an editor's text as bytes and converts between byte offsets and positions given as a line
 * and UTF-16 units. Two ascending lists carry the mapping: the bytes that count as two units, and
 * the offset at which each line starts. Both describe the current bytes, so a change of text has
 * to bring both up to date before a position is asked for.
 */
#include "lsp/TextDocument.h"

#include "lsp/ClientText.h"

#include <algorithm>

namespace tessary::lsp {

TextDocument::TextDocument(std::string uri, std::optional<FileKind> kind, int version,
                           std::string_view utf8)
    : m_uri(std::move(uri)), m_kind(kind)
{
    setText(utf8, version);
}

TextDocument TextDocument::ofBytes(std::string uri, std::optional<FileKind> kind,
                                   std::string_view bytes)
{
    // m_wide stays empty, so each byte counts as one unit, and the version stays 0.
    TextDocument document;
    document.m_uri = std::move(uri);
    document.m_kind = kind;
    document.m_bytes = bytes;
    document.indexLines();
    return document;
}

void TextDocument::setText(std::string_view utf8, int version)
{
    ClientText text = bytesFromUtf8(utf8);
    m_bytes = std::move(text.bytes);
    m_wide = std::move(text.wide);
    m_version = version;
    indexLines();
}

void TextDocument::replace(const Range& range, std::string_view utf8, int version)
{
    // Both offsets are taken before the bytes change, since they are found through the old line
    // starts.
    std::size_t from = offsetAt(range.start);
    std::size_t to = offsetAt(range.end);
    if (to < from)
        std::swap(from, to);
    ClientText text = bytesFromUtf8(utf8);
    m_bytes.replace(from, to - from, text.bytes);

    // The wide characters before the edit stay, those inside go, those after
    // move by the change in length, and the inserted text brings its own.
    const auto first = std::lower_bound(m_wide.begin(), m_wide.end(), from);
    const auto last = std::lower_bound(first, m_wide.end(), to);
    std::vector<std::size_t> after(last, m_wide.end());
    m_wide.erase(first, m_wide.end());
    for (const std::size_t w : text.wide)
        m_wide.push_back(from + w);
    // w is at least `to`, so the subtraction cannot wrap: with from 2, to 5 and one byte inserted,
    // a wide byte at 7 moves to 5.
    for (const std::size_t w : after)
        m_wide.push_back(w - to + from + text.bytes.size());
    m_version = version;
    indexLines();
}

void TextDocument::indexLines()
{
    m_lineStarts.assign(1, 0);
    const std::size_t size = m_bytes.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = m_bytes[i];
        if (c != '\n' && c != '\r')
            continue;
        if (c == '\r' && i + 1 < size && m_bytes[i + 1] == '\n')
            ++i;
        m_lineStarts.push_back(i + 1);
    }
}

std::size_t TextDocument::lineEnd(std::size_t line) const
{
    if (line + 1 >= m_lineStarts.size())
        return m_bytes.size();
    // The last byte of the line end: 3 in "ab\r\ncd", where the CR before it then brings the
    // result to 2.
    std::size_t end = m_lineStarts[line + 1] - 1;
    if (m_bytes[end] == '\n' && end > m_lineStarts[line] && m_bytes[end - 1] == '\r')
        --end;
    return end;
}

std::size_t TextDocument::units(std::size_t from, std::size_t to) const
{
    const auto first = std::lower_bound(m_wide.begin(), m_wide.end(), from);
    const auto last = std::lower_bound(first, m_wide.end(), to);
    return to - from + static_cast<std::size_t>(last - first);
}

std::size_t TextDocument::offsetAt(const Position& position) const
{
    if (position.line >= m_lineStarts.size())
        return m_bytes.size();
    const std::size_t start = m_lineStarts[position.line];
    const std::size_t end = lineEnd(position.line);
    std::size_t at = start;
    std::size_t left = position.character;
    // Spends `left` on the units passed. With byte 1 wide, character 3 uses one unit for byte 0
    // and two for byte 1 and gives offset 2; character 2 falls between the halves and gives 1.
    for (auto w = std::lower_bound(m_wide.begin(), m_wide.end(), start);
         w != m_wide.end() && *w < end; ++w) {
        const std::size_t narrow = *w - at;
        if (left <= narrow)
            return at + left;
        left -= narrow;
        at = *w;
        if (left < 2) // at the wide character, or between its two halves
            return at;
        left -= 2;
        at = *w + 1;
    }
    return std::min(at + left, end);
}

Position TextDocument::positionAt(std::size_t offset) const
{
    offset = std::min(offset, m_bytes.size());
    // The first start is 0, so `next` is beyond the beginning and taking 1 away cannot wrap.
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const std::size_t line = static_cast<std::size_t>(next - m_lineStarts.begin()) - 1;
    // An offset inside a CR LF is at the end of its line.
    const std::size_t at = std::min(offset, lineEnd(line));
    return {line, units(m_lineStarts[line], at)};
}

Range TextDocument::rangeOf(std::size_t offset, std::size_t length) const
{
    return {positionAt(offset), positionAt(offset + length)};
}

} // namespace tessary::lsp
