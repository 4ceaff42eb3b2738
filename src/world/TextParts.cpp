#include "world/TextParts.h"

#include "world/LiveRecords.h"
#include "world/ParsedFile.h"

#include <algorithm>
#include <utility>

namespace tessary::world {

namespace {

constexpr std::uint8_t kNone = 0xff;

// The line that ends a stretch read on its own, so that its last record ends
// as it would before the file's end line.
constexpr std::string_view kEndLine = "$~\n";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Calls `run(begin, end)` for the characters of each line of `bytes` from its
// first to its last that is not white space.
template <class Run>
void forEachPassedOverRun(std::string_view bytes, Run run)
{
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::size_t first = at;
        while (first < end && isWhite(bytes[first]))
            ++first;
        std::size_t last = end;
        while (last > first && isWhite(bytes[last - 1]))
            --last;
        if (first < last)
            run(first, last);
        at = end + 1;
    }
}

} // namespace

PartSink::PartSink(std::string_view bytes) : m_bytes(bytes), m_parts(bytes.size(), kNone)
{
}

void PartSink::mark(std::size_t begin, std::size_t end, TextPart part)
{
    end = std::min(end, m_parts.size());
    if (begin < end)
        std::fill(m_parts.begin() + static_cast<std::ptrdiff_t>(begin),
                  m_parts.begin() + static_cast<std::ptrdiff_t>(end),
                  static_cast<std::uint8_t>(part));
}

void PartSink::passOver(std::size_t from)
{
    if (from < m_bytes.size())
        forEachPassedOverRun(m_bytes.substr(from), [this, from](std::size_t b, std::size_t e) {
            mark(from + b, from + e, TextPart::Comment);
        });
}

std::vector<PartSpan> passedOverParts(std::string_view bytes, std::size_t offset)
{
    std::vector<PartSpan> parts;
    forEachPassedOverRun(bytes, [&parts, offset](std::size_t b, std::size_t e) {
        parts.push_back({offset + b, offset + e, TextPart::Comment});
    });
    return parts;
}

std::vector<PartSpan> PartSink::spans()
{
    // What follows the last part of a line read whole is passed over: a
    // comment (from its first character that is not blank; a CR is the
    // line's end).
    for (const Span& line : m_lines) {
        std::size_t end = std::min(line.end, m_parts.size());
        while (end > line.begin && m_bytes[end - 1] == '\r')
            --end;
        std::size_t last = end;
        while (last > line.begin && m_parts[last - 1] == kNone)
            --last;
        if (last == line.begin)
            continue; // nothing of it read as a part
        while (last < end && isBlank(m_bytes[last]))
            ++last;
        mark(last, end, TextPart::Comment);
    }
    std::vector<PartSpan> out;
    const std::size_t size = m_parts.size();
    for (std::size_t at = 0; at < size;) {
        const std::uint8_t part = m_parts[at];
        const char c = m_bytes[at];
        if (part == kNone || c == '\n' || c == '\r') {
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        while (end < size && m_parts[end] == part && m_bytes[end] != '\n' && m_bytes[end] != '\r')
            ++end;
        // The fields of a line of numbers are one part, the blanks between
        // them included.
        if (!out.empty() && out.back().part == static_cast<TextPart>(part) &&
            std::all_of(m_bytes.begin() + static_cast<std::ptrdiff_t>(out.back().end),
                        m_bytes.begin() + static_cast<std::ptrdiff_t>(at), isBlank))
            out.back().end = end;
        else
            out.push_back({at, end, static_cast<TextPart>(part)});
        at = end;
    }
    return out;
}

std::vector<PartSpan> readParts(std::string_view bytes, FileKind kind, Server server)
{
    ParsedFile file;
    file.kind = kind;
    file.bytes = bytes;
    file.facts.keepFields = false;
    file.facts.keepReferences = false;
    PartSink parts(bytes);
    readFile(file, server, &parts);
    return parts.spans();
}

StretchBounds stretchAround(const LiveRecords& records, std::size_t from, std::size_t to,
                            std::size_t length)
{
    StretchBounds bounds{0, length, 0, false};
    if (records.empty())
        return bounds;
    if (records.stopLineEnd() != std::string_view::npos && from >= records.stopLineEnd())
        return {from, std::max(from, std::min(to, length)), 0, true};
    if (const std::optional<std::size_t> i = records.startingAtOrBefore(from))
        bounds.begin = records.at(*i).span.begin;
    const std::optional<std::size_t> j = records.startingAtOrBefore(to > 0 ? to - 1 : 0);
    if (!j)
        bounds.end = records.at(0).span.begin;
    else if (*j + 1 < records.size())
        bounds.end = records.at(*j + 1).span.begin;
    else if (records.stopLineEnd() != std::string_view::npos)
        // What follows the line the reading stops at is passed over: it is
        // read no further than asked (a record numbered 99999 may stop the
        // reading in the middle of a large text).
        bounds.end = std::min(length, std::max(to, records.stopLineEnd()));
    bounds.end = std::max(bounds.end, bounds.begin);
    // A shop file's first string says which layout its shops have; a zone's
    // commands follow its "#" line, name and header (its first record).
    const FileKind kind = records.kind();
    if (bounds.begin > 0 && (kind == FileKind::Shop || kind == FileKind::Zone)) {
        const std::size_t first = kind == FileKind::Shop ? records.at(0).span.begin
                                  : records.size() > 1   ? records.at(1).span.begin
                                                         : length;
        bounds.headEnd = std::min(bounds.begin, first);
    }
    return bounds;
}

TextStretch makeStretch(std::string head, std::string_view own, std::size_t begin, bool toEnd)
{
    TextStretch stretch;
    stretch.bytes = std::move(head);
    stretch.headLength = stretch.bytes.size();
    stretch.bytes += own;
    stretch.textLength = own.size();
    stretch.begin = begin;
    if (!toEnd) {
        if (!stretch.bytes.empty() && stretch.bytes.back() != '\n')
            stretch.bytes += '\n';
        stretch.bytes += kEndLine;
    }
    return stretch;
}

std::vector<PartSpan> readStretchParts(const TextStretch& stretch, FileKind kind, Server server)
{
    std::vector<PartSpan> parts = readParts(stretch.bytes, kind, server);
    std::vector<PartSpan> own;
    own.reserve(parts.size());
    const std::size_t from = stretch.headLength;
    const std::size_t to = stretch.headLength + stretch.textLength;
    for (const PartSpan& p : parts) {
        const std::size_t b = std::max(p.begin, from);
        const std::size_t e = std::min(p.end, to);
        if (b < e)
            own.push_back({b - from + stretch.begin, e - from + stretch.begin, p.part});
    }
    return own;
}

} // namespace tessary::world
