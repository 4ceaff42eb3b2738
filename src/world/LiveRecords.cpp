#include "world/LiveRecords.h"

#include "world/ParsedFile.h"

#include <algorithm>
#include <utility>

namespace tessary::world {

namespace {

Span moved(Span span, std::ptrdiff_t by)
{
    return {static_cast<std::size_t>(static_cast<std::ptrdiff_t>(span.begin) + by),
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(span.end) + by)};
}

void shiftRecord(LiveRecord& record, std::ptrdiff_t by)
{
    record.span = moved(record.span, by);
    record.hashLine = moved(record.hashLine, by);
    for (LiveReference& reference : record.references)
        reference.span = moved(reference.span, by);
}

// The line a region read on its own ends with, so that its last record ends
// as it would before the file's end line: a zone's file is always read whole.
constexpr std::string_view kEndLine = "$~\n";

// How far past the line a reading stopped at an edit after the last record
// reads, to see whether the reading still stops there.
constexpr std::size_t kTailMargin = 4096;

} // namespace

std::vector<LiveRecord> LiveRecords::readRecords(std::string_view bytes, FileKind kind,
                                                 Server server, std::size_t offset,
                                                 std::size_t headLength, std::size_t regionEnd,
                                                 bool& clean, std::size_t& stopLineEnd)
{
    const ParsedFile file = parseFile(bytes, kind, server);
    // The line that ends the file's records (the "$" line, or a record
    // numbered 99999 or more), when it lies in the region. A zone's "S" is
    // followed by more than the server passes over (the "$" line): a zone
    // file is read whole in any case.
    stopLineEnd = std::string_view::npos;
    if (kind != FileKind::Zone && file.facts.endLine && file.facts.endLine->begin < regionEnd) {
        const std::size_t lineEnd = bytes.find('\n', file.facts.endLine->end);
        if (lineEnd != std::string_view::npos && lineEnd < regionEnd)
            stopLineEnd = lineEnd + 1 - headLength + offset;
    }
    // Read on its own, a region is read as the whole text would read it when
    // nothing of it runs past its end (a string whose "~" went) and its last
    // record ends where the region does (a record number that ends the file
    // ends it there).
    clean =
        std::none_of(file.diagnostics.begin(), file.diagnostics.end(),
                     [regionEnd](const Diagnostic& d) { return d.place.offset >= regionEnd; }) &&
        !file.records().empty() && file.records().back().span.end == regionEnd;
    std::vector<LiveRecord> records;
    records.reserve(file.records().size());
    const auto by = static_cast<std::ptrdiff_t>(offset) - static_cast<std::ptrdiff_t>(headLength);
    for (const ParsedRecord& parsed : file.records()) {
        if (parsed.hashLine.begin < headLength || parsed.hashLine.begin >= regionEnd)
            continue;
        LiveRecord& record = records.emplace_back();
        record.type = parsed.type;
        record.vnum = parsed.vnum;
        record.span = {parsed.span.begin, std::min(parsed.span.end, regionEnd)};
        record.hashLine = parsed.hashLine;
        record.name = std::string(parsed.name);
        record.references = parsed.references;
        shiftRecord(record, by);
    }
    return records;
}

void LiveRecords::reset(std::string_view text, FileKind kind, Server server)
{
    m_kind = kind;
    m_server = server;
    m_length = text.size();
    m_bytesRead = 0;
    bool clean = true;
    setRecords(readRecords(text, kind, server, 0, 0, text.size(), clean, m_stopLineEnd));
    m_lastEdited = {0, text.size()};
}

void LiveRecords::resetInRegions(std::size_t length, FileKind kind, Server server,
                                 const TextOf& textOf, std::size_t region)
{
    m_kind = kind;
    m_server = server;
    m_length = length;
    m_bytesRead = 0;
    m_stopLineEnd = std::string_view::npos;
    if (kind == FileKind::Zone) {
        const std::string text = textOf(0, length);
        bool clean = true;
        setRecords(readRecords(text, kind, server, 0, 0, text.size(), clean, m_stopLineEnd));
        return;
    }
    std::vector<LiveRecord> all;
    std::string head; // a shop file's text before its first record
    std::size_t begin = 0;
    while (begin < length) {
        std::size_t want = std::max<std::size_t>(region, 1);
        for (;;) {
            const std::size_t windowEnd = std::min(length, begin + want);
            std::string text = textOf(begin, windowEnd);
            std::size_t end = windowEnd;
            if (windowEnd < length) {
                // Up to the last record line in the window.
                const std::size_t cut = text.rfind("\n#");
                if (cut == std::string::npos || cut == 0) {
                    want *= 2;
                    continue;
                }
                text.resize(cut + 1);
                end = begin + text.size();
            }
            std::string bytes = head;
            bytes += text;
            text = std::string();
            const std::size_t regionEnd = bytes.size();
            if (end < length)
                bytes += kEndLine;
            bool clean = true;
            std::size_t stopLineEnd = std::string_view::npos;
            std::vector<LiveRecord> records = readRecords(bytes, kind, server, begin, head.size(),
                                                          regionEnd, clean, stopLineEnd);
            const bool stoppedInside = stopLineEnd != std::string_view::npos;
            if (end < length && !clean && !stoppedInside) {
                // A record ran on past the region (a "#" line inside a
                // text): a larger one.
                want *= 2;
                continue;
            }
            if (begin == 0 && kind == FileKind::Shop && !records.empty())
                head = bytes.substr(0, records.front().span.begin);
            all.insert(all.end(), std::make_move_iterator(records.begin()),
                       std::make_move_iterator(records.end()));
            begin = end;
            if (stoppedInside) {
                m_stopLineEnd = stopLineEnd;
                begin = length;
            }
            break;
        }
    }
    setRecords(std::move(all));
}

void LiveRecords::setRecords(std::vector<LiveRecord> records)
{
    m_chunks.clear();
    m_count = records.size();
    for (std::size_t i = 0; i < records.size(); i += kChunk) {
        Chunk& chunk = m_chunks.emplace_back();
        const std::size_t end = std::min(records.size(), i + kChunk);
        chunk.records.assign(
            std::make_move_iterator(records.begin() + static_cast<std::ptrdiff_t>(i)),
            std::make_move_iterator(records.begin() + static_cast<std::ptrdiff_t>(end)));
    }
}

std::pair<std::size_t, std::size_t> LiveRecords::locate(std::size_t index) const
{
    std::size_t chunk = 0;
    while (index >= m_chunks[chunk].records.size()) {
        index -= m_chunks[chunk].records.size();
        ++chunk;
    }
    return {chunk, index};
}

Span LiveRecords::spanOf(std::size_t index) const
{
    const auto [chunk, at] = locate(index);
    return moved(m_chunks[chunk].records[at].span, m_chunks[chunk].shift);
}

LiveRecord LiveRecords::at(std::size_t index) const
{
    const auto [chunk, at] = locate(index);
    LiveRecord record = m_chunks[chunk].records[at];
    shiftRecord(record, m_chunks[chunk].shift);
    return record;
}

std::vector<LiveRecord> LiveRecords::records() const
{
    std::vector<LiveRecord> all;
    all.reserve(m_count);
    for (const Chunk& chunk : m_chunks)
        for (LiveRecord record : chunk.records) {
            shiftRecord(record, chunk.shift);
            all.push_back(std::move(record));
        }
    return all;
}

void LiveRecords::visit(
    const std::function<bool(const LiveRecord&, std::ptrdiff_t shift)>& visit) const
{
    for (const Chunk& chunk : m_chunks)
        for (const LiveRecord& record : chunk.records)
            if (!visit(record, chunk.shift))
                return;
}

std::size_t LiveRecords::memoryBytes() const
{
    std::size_t bytes = m_chunks.capacity() * sizeof(Chunk);
    for (const Chunk& chunk : m_chunks) {
        bytes += chunk.records.capacity() * sizeof(LiveRecord);
        for (const LiveRecord& record : chunk.records) {
            if (record.name.capacity() > 15) // beyond the string's own room
                bytes += record.name.capacity() + 1;
            bytes += record.references.capacity() * sizeof(LiveReference);
        }
    }
    return bytes;
}

std::optional<std::size_t> LiveRecords::indexAt(std::size_t position) const
{
    const std::optional<std::size_t> index = startingAtOrBefore(position);
    if (index && position >= spanOf(*index).end)
        return std::nullopt;
    return index;
}

std::optional<std::size_t> LiveRecords::startingAtOrBefore(std::size_t position) const
{
    // The last chunk whose first record begins at or before `position`.
    const auto starts = [](const Chunk& chunk) {
        return static_cast<std::ptrdiff_t>(chunk.records.front().span.begin) + chunk.shift;
    };
    const auto pos = static_cast<std::ptrdiff_t>(position);
    auto chunk = std::upper_bound(m_chunks.begin(), m_chunks.end(), pos,
                                  [&](std::ptrdiff_t p, const Chunk& c) { return p < starts(c); });
    if (chunk == m_chunks.begin())
        return std::nullopt;
    --chunk;
    std::size_t before = 0;
    for (auto c = m_chunks.begin(); c != chunk; ++c)
        before += c->records.size();
    const std::ptrdiff_t shift = chunk->shift;
    auto record = std::upper_bound(chunk->records.begin(), chunk->records.end(), pos,
                                   [shift](std::ptrdiff_t p, const LiveRecord& r) {
                                       return p < static_cast<std::ptrdiff_t>(r.span.begin) + shift;
                                   });
    --record;
    return before + static_cast<std::size_t>(record - chunk->records.begin());
}

void LiveRecords::splice(std::size_t first, std::size_t last, std::vector<LiveRecord> records,
                         std::ptrdiff_t shift)
{
    if (m_chunks.empty()) {
        setRecords(std::move(records));
        return;
    }
    // The chunks that hold [first, last), or the one `first` is at the end of.
    const auto [firstChunk, firstAt] =
        first < m_count ? locate(first)
                        : std::pair{m_chunks.size() - 1, m_chunks.back().records.size()};
    std::size_t lastChunk = firstChunk;
    if (last > first) {
        lastChunk = locate(last - 1).first;
    }
    std::vector<LiveRecord> run;
    for (std::size_t c = firstChunk; c <= lastChunk; ++c) {
        for (LiveRecord& record : m_chunks[c].records) {
            shiftRecord(record, m_chunks[c].shift);
            run.push_back(std::move(record));
        }
    }
    const std::size_t runStart = first - firstAt;
    const auto from = run.begin() + static_cast<std::ptrdiff_t>(first - runStart);
    const auto to = run.begin() + static_cast<std::ptrdiff_t>(last - runStart);
    for (auto r = to; r != run.end(); ++r)
        shiftRecord(*r, shift);
    m_count = m_count - (last - first) + records.size();
    const auto at = run.erase(from, to);
    run.insert(at, std::make_move_iterator(records.begin()),
               std::make_move_iterator(records.end()));

    std::vector<Chunk> chunks;
    for (std::size_t i = 0; i < run.size(); i += kChunk) {
        Chunk& chunk = chunks.emplace_back();
        const std::size_t end = std::min(run.size(), i + kChunk);
        chunk.records.assign(
            std::make_move_iterator(run.begin() + static_cast<std::ptrdiff_t>(i)),
            std::make_move_iterator(run.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    for (std::size_t c = lastChunk + 1; c < m_chunks.size(); ++c)
        m_chunks[c].shift += shift;
    const auto eraseFrom = m_chunks.begin() + static_cast<std::ptrdiff_t>(firstChunk);
    const auto eraseTo = m_chunks.begin() + static_cast<std::ptrdiff_t>(lastChunk + 1);
    const auto insertAt = m_chunks.erase(eraseFrom, eraseTo);
    m_chunks.insert(insertAt, std::make_move_iterator(chunks.begin()),
                    std::make_move_iterator(chunks.end()));
}

void LiveRecords::edit(std::size_t position, std::size_t removed, std::size_t added,
                       std::size_t length, const TextOf& textOf)
{
    const auto shift = static_cast<std::ptrdiff_t>(added) - static_cast<std::ptrdiff_t>(removed);
    const auto moved = [shift](std::size_t at) {
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + shift);
    };
    m_length = length;
    if (m_kind != FileKind::Zone && m_stopLineEnd != std::string_view::npos &&
        position >= m_stopLineEnd) {
        m_lastEdited = {position, position + added};
        return; // after the line the reading stops at: no record changes
    }
    if (m_kind == FileKind::Zone || m_count == 0) {
        // A zone's file is one zone: it is read whole, as is a text with no
        // record yet.
        const std::string text = textOf(0, length);
        m_bytesRead += text.size();
        bool clean = true;
        setRecords(readRecords(text, m_kind, m_server, 0, 0, text.size(), clean, m_stopLineEnd));
        m_lastEdited = {0, length};
        return;
    }

    // The records the edit touched, and the one on each side of them.
    const auto recordBefore = [this](std::size_t p) -> std::size_t {
        // The last record that begins at or before p (0 when none does).
        std::size_t lo = 0;
        std::size_t hi = m_count;
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (spanOf(mid).begin <= p)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo == 0 ? 0 : lo - 1;
    };
    const std::size_t touchedFirst = recordBefore(position);
    const std::size_t touchedLast = recordBefore(position + removed);
    const std::size_t first = touchedFirst == 0 ? 0 : touchedFirst - 1;
    std::size_t last = std::min(m_count, touchedLast + 2);

    // An edit before the first record reads from the start of the text.
    const Span firstSpan = spanOf(first);
    const std::size_t begin = position < firstSpan.begin ? 0 : firstSpan.begin;
    // The region ends after the records beside the edit; after the last
    // record, a little past the line the reading stopped at (on to the end
    // when the records run on past it).
    bool tail = last == m_count;
    std::size_t end = length;
    if (!tail)
        end = moved(spanOf(last - 1).end);
    else if (m_stopLineEnd != std::string_view::npos)
        end = std::min(length, moved(m_stopLineEnd) + kTailMargin);

    for (;;) {
        // A shop file's records are read after its first line (the format's
        // version); the other kinds need nothing before a record.
        std::string head;
        if (m_kind == FileKind::Shop && begin > 0)
            head = textOf(0, std::min<std::size_t>(begin, spanOf(0).begin));
        std::string bytes = head + textOf(begin, end);
        m_bytesRead += bytes.size();
        const std::size_t regionEnd = bytes.size();
        if (end < length)
            bytes += kEndLine;
        bool clean = true;
        std::size_t stopLineEnd = std::string_view::npos;
        std::vector<LiveRecord> records =
            readRecords(bytes, m_kind, m_server, begin, head.size(), regionEnd, clean, stopLineEnd);
        // After the last record, a reading that stopped inside the region
        // (before the end line put after it) stops there in the whole text.
        const bool stoppedInside = tail && !records.empty() &&
                                   stopLineEnd != std::string_view::npos &&
                                   records.back().span.end < end;
        if (end == length || stoppedInside || (clean && !tail)) {
            if (tail)
                m_stopLineEnd = stopLineEnd;
            else if (m_stopLineEnd != std::string_view::npos)
                m_stopLineEnd = moved(m_stopLineEnd);
            splice(first, last, std::move(records), shift);
            m_lastEdited = {begin, end};
            return;
        }
        // A record that ran on past the region (a string whose "~" went), or
        // records after the last one: read on to the end of the text.
        end = length;
        last = m_count;
        tail = true;
    }
}

} // namespace tessary::world
