#include "world/LineReader.h"

#include <algorithm>
#include <cstring>

namespace tessary::world {

namespace {

// A line that looks like the "#" line of a record: "#" and a digit.
bool startsRecord(std::string_view text)
{
    return text.size() > 1 && text[0] == '#' && text[1] >= '0' && text[1] <= '9';
}

// The "~" that ends a string starting at `from`: the first one, or, where a
// string ends only at the end of a line, the first one that only CRs follow
// on its line. None when the file ends first.
const char* stringEnd(std::string_view bytes, std::size_t from, StringEnd rule)
{
    const char* base = bytes.data();
    const std::size_t size = bytes.size();
    while (from < size) {
        const auto* tilde = static_cast<const char*>(std::memchr(base + from, '~', size - from));
        if (!tilde || rule == StringEnd::FirstTilde)
            return tilde;
        std::size_t after = static_cast<std::size_t>(tilde - base) + 1;
        while (after < size && bytes[after] == '\r')
            ++after;
        if (after == size || bytes[after] == '\n')
            return tilde;
        from = static_cast<std::size_t>(tilde - base) + 1;
    }
    return nullptr;
}

} // namespace

Place endOfLastLine(std::string_view bytes)
{
    // After the last line's text, before its line end: in the file's last
    // record, where the line that is missing goes.
    std::size_t end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\n')
        --end;
    if (end > 0 && bytes[end - 1] == '\r')
        --end;
    const std::size_t lineStart = bytes.rfind('\n', end == 0 ? 0 : end - 1);
    const std::size_t start = lineStart == std::string_view::npos || end == 0 ? 0 : lineStart + 1;
    const int line =
        1 + static_cast<int>(std::count(bytes.begin(),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
    return {end, 0, line, static_cast<int>(end - start) + 1};
}

Place Line::place(std::string_view part) const
{
    return place(static_cast<std::size_t>(part.data() - text.data()), part.size());
}

Place Line::place(std::size_t from, std::size_t length) const
{
    const std::size_t at = offset + from;
    return {at, length, number, static_cast<int>(at - lineStart) + 1};
}

LineReader::LineReader(std::string_view bytes, Server server, DiagnosticSink& sink)
    : LineReader(bytes, dialectOf(server), sink)
{
}

LineReader::LineReader(std::string_view bytes, const Dialect& dialect, DiagnosticSink& sink)
    : m_bytes(bytes), m_dialect(dialect), m_sink(sink)
{
}

std::string_view LineReader::stripped(std::string_view text) const
{
    if (!m_dialect.lines.keepsCarriageReturn)
        while (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
    return text;
}

std::optional<LineReader::Raw> LineReader::nextRaw(bool pieces)
{
    // The line reader's buffer: a longer line is read in pieces.
    const std::size_t linePiece = m_dialect.lines.piece;
    if (m_pos >= m_bytes.size())
        return std::nullopt;
    const char* base = m_bytes.data();
    const auto* nl =
        static_cast<const char*>(std::memchr(base + m_pos, '\n', m_bytes.size() - m_pos));
    const std::size_t end = nl ? static_cast<std::size_t>(nl - base) : m_bytes.size();
    Raw raw;
    raw.line.offset = m_pos;
    raw.line.lineStart = m_lineStart;
    raw.line.number = m_line;
    if (pieces && end - m_pos >= linePiece) {
        const std::string_view rest = stripped({base + m_pos, end - m_pos});
        if (rest.size() > linePiece && m_pos == m_lineStart && m_longLineWarnedAt != m_pos) {
            m_longLineWarnedAt = m_pos;
            m_sink.warning(Line{rest, m_pos, m_lineStart, m_line}.place(linePiece, 0),
                           "line-too-long",
                           "a line longer than 255 characters: the server reads the rest "
                           "as a line of its own");
        }
        raw.line.text = {base + m_pos, linePiece};
        m_pos += linePiece;
        return raw;
    }
    raw.line.text = {base + m_pos, end - m_pos};
    raw.hasEnd = nl != nullptr;
    m_pos = nl ? end + 1 : m_bytes.size();
    if (nl)
        ++m_line;
    m_lineStart = m_pos;
    return raw;
}

std::optional<Line> LineReader::getLine()
{
    if (m_pending) {
        std::optional<Line> line = m_pending;
        m_pending.reset();
        return line;
    }
    for (;;) {
        std::optional<Raw> raw = nextRaw(true);
        if (!raw)
            return std::nullopt;
        ++m_serverLines;
        if (!raw->hasEnd && m_pos >= m_bytes.size() && m_dialect.lines.lastLineNeedsEnd) {
            if (!m_lastLineWarned) {
                m_lastLineWarned = true;
                m_sink.warning(raw->line.place(raw->line.text.size(), 0), "line-no-final-end",
                               "the last line has no line end: " + std::string(m_dialect.longName) +
                                   " (patch level 17 and below) takes it for the end of the "
                                   "file and loses it");
            }
            return std::nullopt;
        }
        raw->line.text = stripped(raw->line.text);
        if (raw->line.text.empty())
            continue;
        if (raw->line.text.front() == '*') {
            mark(raw->line, 0, raw->line.text.size(), TextPart::Comment);
            continue;
        }
        if (m_parts)
            m_parts->lineRead(raw->line.offset, raw->line.offset + raw->line.text.size());
        return raw->line;
    }
}

void LineReader::pushBack(const Line& line)
{
    m_pending = line;
}

StringRead LineReader::readString(std::string_view near, std::optional<int> vnum, Shape shape)
{
    if (m_pending) {
        // A string starts where the line that was given back starts (a piece
        // of a longer file line starts inside it).
        m_pos = m_pending->offset;
        m_lineStart = m_pending->lineStart;
        m_line = m_pending->number;
        m_pending.reset();
    }
    // A line this long overruns the string reader's buffer of 512 bytes; it
    // reads a line in pieces of stringPiece characters.
    const std::size_t stringPiece = m_dialect.strings.linePiece;
    const std::size_t stringLineLimit = stringPiece - 1;
    const std::size_t stringLimit = m_dialect.strings.longest;
    StringRead read;
    read.begin = m_pos;
    const char* base = m_bytes.data();
    const std::size_t size = m_bytes.size();
    // The string ends at the first "~"; the lines before it are read whole.
    const char* tilde = stringEnd(m_bytes, m_pos, m_dialect.strings.end);
    const std::size_t limit = tilde ? static_cast<std::size_t>(tilde - base) : size;
    std::size_t length = 0;
    bool firstLine = true;
    bool tooLarge = false;
    // A string may start inside a file line, after the 255 characters that
    // get_line took of a longer line: its first line starts where that file
    // line does.
    const auto lineOf = [&](std::size_t end) {
        return Line{stripped({base + m_pos, end - m_pos}), m_pos, m_lineStart, m_line};
    };
    // How the string ran on, if it did: past the next record's "#" line
    // (which tells the most), else past a block's line.
    std::optional<RunOn> ranOn;
    int linesBefore = 0; // lines of the string before the line of its "~"
    // `tildeAt`: on the "~" line, where the "~" stands in it.
    const auto checkLine = [&](const Line& line, std::size_t tildeAt = std::string::npos) {
        if (firstLine)
            read.first = line;
        if (tildeAt == std::string::npos ? line.text.size() >= stringLineLimit
                                         : tildeAt >= stringPiece)
            longStringLine(line, tildeAt);
        if (!firstLine && startsRecord(line.text))
            ranOn = RunOn::IntoNextRecord;
        else if (!firstLine && !ranOn && startsBlock(line.text))
            ranOn = RunOn::IntoNextBlock;
    };
    const auto checkLength = [&] {
        if (length > stringLimit && !tooLarge) {
            tooLarge = true;
            m_sink.error(read.first.place(0, 0), "string-too-large",
                         "a text string longer than " + std::to_string(stringLimit) + " characters",
                         "fread_string: string too large");
        }
    };
    while (m_pos < limit) {
        const auto* nl = static_cast<const char*>(std::memchr(base + m_pos, '\n', limit - m_pos));
        if (!nl)
            break;
        const Line line = lineOf(static_cast<std::size_t>(nl - base));
        checkLine(line);
        if (!m_crStringWarned && !line.text.empty() && line.text.back() == '\r') {
            m_crStringWarned = true;
            m_sink.warning(
                line.place(line.text.size() - 1, 1), "string-crlf",
                "CR LF line ends inside a text string: " + std::string(m_dialect.longName) +
                    " keeps the CR, "
                    "so the text is stored with \"\\r\\r\\n\" and shows double-spaced on "
                    "some clients (first of the file)");
        }
        length += line.text.size() + 2;
        checkLength();
        firstLine = false;
        ++linesBefore;
        m_pos = static_cast<std::size_t>(nl - base) + 1;
        m_lineStart = m_pos;
        ++m_line;
    }
    if (!tilde) {
        m_pos = size;
        m_lineStart = size;
        std::string where(near);
        if (vnum)
            where += " #" + std::to_string(*vnum);
        if (ranOn)
            m_sink.runOnString(read.first.whole(), *ranOn);
        m_sink.error(endPlace(), "string-eof",
                     "the file ends inside a text string: its \"~\" is missing",
                     "fread_string: format error at or near " + where);
        return read;
    }
    // The line of the "~": the rest of it is dropped.
    const auto* nl = static_cast<const char*>(std::memchr(tilde, '\n', size - limit));
    const std::size_t end = nl ? static_cast<std::size_t>(nl - base) : size;
    const Line line = lineOf(end);
    checkLine(line, limit - m_pos);
    // A one-line string whose "~" ends a line of text after it, or stands
    // further down than the line after it: the "~" is the next string's.
    if (shape == Shape::OneLine && !ranOn && !firstLine && (limit > m_pos || linesBefore > 1))
        ranOn = RunOn::IntoNextString;
    if (ranOn)
        m_sink.runOnString(read.first.whole(), *ranOn);
    length += limit - m_pos;
    checkLength();
    read.tilde = limit;
    if (m_parts) {
        // The string's text, its "~", and the rest of the "~" line passed over.
        m_parts->mark(read.begin, limit, TextPart::Text);
        m_parts->mark(limit, limit + 1, TextPart::Tilde);
        m_parts->lineRead(line.offset, line.offset + line.text.size());
    }
    read.empty = firstLine && limit == m_pos;
    read.text = m_bytes.substr(read.begin, limit - read.begin);
    read.ok = true;
    m_pos = nl ? end + 1 : size;
    m_lineStart = m_pos;
    m_line += nl != nullptr;
    return read;
}

bool LineReader::startsBlock(std::string_view text) const
{
    // A block's line is its letter alone ("E", "S"), or "D" and the exit's
    // direction; a CR of the line end left aside.
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    if (text.empty() || m_blockLetters.find(text.front()) == std::string_view::npos)
        return false;
    if (text.size() == 1)
        return true;
    return text.front() == 'D' && text.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

void LineReader::longStringLine(const Line& line, std::size_t tildeAt)
{
    // The string reader takes 511 characters at a time, its line end
    // included; a piece that holds no line end (nor the "~") has its last
    // character overwritten by the line break it is given. The pieces after
    // the one with the "~" are not part of the string.
    const std::size_t stringPiece = m_dialect.strings.linePiece;
    const std::size_t stringLineLimit = stringPiece - 1;
    const std::size_t length = line.text.size();
    const std::size_t cuts = tildeAt == std::string::npos ? (length + stringPiece) / stringPiece - 1
                                                          : tildeAt / stringPiece;
    const bool overruns = m_dialect.strings.longLineOverruns;
    std::string lost = "the line is cut into pieces of 511 characters: ";
    if (cuts == 0)
        lost = "the line itself keeps its characters";
    else if (cuts == 1)
        lost += overruns ? "1 character is lost to the line break put at the cut"
                         : "1 character is lost at the cut";
    else
        lost += std::to_string(cuts) + (overruns ? " characters are lost to the line breaks put at "
                                                   "the cuts"
                                                 : " characters are lost, one at each cut");
    // The character lost at each cut: the last of its piece.
    constexpr std::size_t kShownCuts = 3;
    for (std::size_t cut = 0; cut < cuts && cut < kShownCuts; ++cut) {
        const std::size_t at = cut * stringPiece + stringPiece - 1;
        lost += (cut == 0 ? " (column " : ", column ") + std::to_string(line.place(at, 1).column) +
                " \"" + std::string(1, line.text[at]) + "\"";
    }
    if (cuts > kShownCuts)
        lost += ", ...";
    if (cuts > 0)
        lost += ")";
    const std::string size = "a line of " + std::to_string(length) + " characters in a text string";
    if (overruns && m_longStringLineStops)
        m_sink.error(line.place(stringLineLimit - 1, 0), "string-line-too-long",
                     size + ": the " + std::string(m_dialect.name) +
                         " server writes past the end of its string buffer, which crashes its "
                         "boot in mobile and object files; " +
                         lost,
                     "");
    else if (overruns)
        m_sink.warning(line.place(stringLineLimit - 1, 0), "string-line-too-long",
                       size + ": the " + std::string(m_dialect.name) +
                           " server writes past the end of its string buffer, which "
                           "crashes the boot or not as the server was compiled (undefined "
                           "behaviour); " +
                           lost);
    else if (cuts > 0) // 3.1 reads a line of 510 characters whole
        m_sink.warning(line.place(stringLineLimit - 1, 0), "string-line-too-long",
                       size + ": " + lost);
}

bool LineReader::skipTo(std::string_view starts)
{
    if (m_pending) {
        if (!m_pending->text.empty() && starts.find(m_pending->text.front()) != starts.npos)
            return true;
        m_pending.reset();
    }
    while (m_pos < m_bytes.size()) {
        const std::size_t start = m_pos;
        const std::size_t lineStart = m_lineStart; // before `start` inside a long line
        const int number = m_line;
        std::optional<Raw> raw = nextRaw(false);
        if (!raw)
            break;
        if (!raw->line.text.empty() && starts.find(raw->line.text.front()) != starts.npos) {
            m_pos = start;
            m_lineStart = lineStart;
            m_line = number;
            return true;
        }
    }
    return false;
}

Place LineReader::endPlace() const
{
    return endOfLastLine(m_bytes);
}

std::optional<Place> LineReader::textAfter() const
{
    std::size_t at = m_pending ? m_pending->offset : m_pos;
    int line = m_pending ? m_pending->number : m_line;
    std::size_t lineStart = m_pending ? m_pending->lineStart : m_lineStart;
    for (; at < m_bytes.size(); ++at) {
        const char c = m_bytes[at];
        if (c == '\n') {
            ++line;
            lineStart = at + 1;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\v' && c != '\f') {
            return Place{at, m_bytes.size() - at, line, static_cast<int>(at - lineStart) + 1};
        }
    }
    return std::nullopt;
}

} // namespace tessary::world
