#include "world/LineReader.h"

#include <cstring>

namespace tessary::world {

namespace {

// The line reader's buffer: a line of 255 characters or more is read in pieces.
constexpr std::size_t kLinePiece = 255;
// A text string line this long overruns the 3.0 string reader's buffer.
constexpr std::size_t kStringLineLimit = 510;
// The string reader reads a line in pieces of this many characters.
constexpr std::size_t kStringPiece = 511;
// The longest text string the server stores.
constexpr std::size_t kStringLimit = 8191;

// A line that looks like the "#" line of a record: "#" and a digit.
bool startsRecord(std::string_view text)
{
    return text.size() > 1 && text[0] == '#' && text[1] >= '0' && text[1] <= '9';
}

} // namespace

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
    : m_bytes(bytes), m_server(server), m_sink(sink)
{
}

std::string_view LineReader::stripped(std::string_view text) const
{
    if (m_server == Server::V31)
        while (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
    return text;
}

std::optional<LineReader::Raw> LineReader::nextRaw(bool pieces)
{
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
    if (pieces && end - m_pos >= kLinePiece) {
        const std::string_view rest = stripped({base + m_pos, end - m_pos});
        if (rest.size() > kLinePiece && m_pos == m_lineStart && m_longLineWarnedAt != m_pos) {
            m_longLineWarnedAt = m_pos;
            m_sink.warning(Line{rest, m_pos, m_lineStart, m_line}.place(kLinePiece, 0),
                           "line-too-long",
                           "a line longer than 255 characters: the server reads the rest "
                           "as a line of its own");
        }
        raw.line.text = {base + m_pos, kLinePiece};
        m_pos += kLinePiece;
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
        if (!raw->hasEnd && m_pos >= m_bytes.size() && m_server == Server::V30) {
            if (!m_lastLineWarned) {
                m_lastLineWarned = true;
                m_sink.warning(raw->line.place(raw->line.text.size(), 0), "line-no-final-end",
                               "the last line has no line end: CircleMUD 3.0 (patch level 17 "
                               "and below) takes it for the end of the file and loses it");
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

StringRead LineReader::readString(std::string_view near, std::optional<int> vnum)
{
    if (m_pending) {
        // A string starts where the line that was given back starts (a piece
        // of a longer file line starts inside it).
        m_pos = m_pending->offset;
        m_lineStart = m_pending->lineStart;
        m_line = m_pending->number;
        m_pending.reset();
    }
    StringRead read;
    read.begin = m_pos;
    const char* base = m_bytes.data();
    const std::size_t size = m_bytes.size();
    // The string ends at the first "~"; the lines before it are read whole.
    const auto* tilde = m_pos < size
                            ? static_cast<const char*>(std::memchr(base + m_pos, '~', size - m_pos))
                            : nullptr;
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
    bool ranOn = false;
    // `tildeAt`: on the "~" line, where the "~" stands in it.
    const auto checkLine = [&](const Line& line, std::size_t tildeAt = std::string::npos) {
        if (firstLine)
            read.first = line;
        if (tildeAt == std::string::npos ? line.text.size() >= kStringLineLimit
                                         : tildeAt >= kStringPiece)
            longStringLine(line, tildeAt);
        if (!firstLine && !ranOn && startsRecord(line.text)) {
            ranOn = true;
            m_sink.runOnString(read.first.whole());
        }
    };
    const auto checkLength = [&] {
        if (length > kStringLimit && !tooLarge) {
            tooLarge = true;
            m_sink.error(read.first.place(0, 0), "string-too-large",
                         "a text string longer than 8191 characters",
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
            m_sink.warning(line.place(line.text.size() - 1, 1), "string-crlf",
                           "CR LF line ends inside a text string: CircleMUD 3.0 keeps the CR, "
                           "so the text is stored with \"\\r\\r\\n\" and shows double-spaced on "
                           "some clients (first of the file)");
        }
        length += line.text.size() + 2;
        checkLength();
        firstLine = false;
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

void LineReader::longStringLine(const Line& line, std::size_t tildeAt)
{
    // The string reader takes 511 characters at a time, its line end
    // included; a piece that holds no line end (nor the "~") has its last
    // character overwritten by the line break it is given. The pieces after
    // the one with the "~" are not part of the string.
    const std::size_t length = line.text.size();
    const std::size_t cuts = tildeAt == std::string::npos
                                 ? (length + kStringPiece) / kStringPiece - 1
                                 : tildeAt / kStringPiece;
    const bool v30 = m_server == Server::V30;
    std::string lost = "the line is cut into pieces of 511 characters: ";
    if (cuts == 0)
        lost = "the line itself keeps its characters";
    else if (cuts == 1)
        lost += v30 ? "1 character is lost to the line break put at the cut"
                    : "1 character is lost at the cut";
    else
        lost += std::to_string(cuts) + (v30 ? " characters are lost to the line breaks put at "
                                              "the cuts"
                                            : " characters are lost, one at each cut");
    // The character lost at each cut: the last of its piece.
    constexpr std::size_t kShownCuts = 3;
    for (std::size_t cut = 0; cut < cuts && cut < kShownCuts; ++cut) {
        const std::size_t at = cut * kStringPiece + kStringPiece - 1;
        lost += (cut == 0 ? " (column " : ", column ") + std::to_string(line.place(at, 1).column) +
                " \"" + std::string(1, line.text[at]) + "\"";
    }
    if (cuts > kShownCuts)
        lost += ", ...";
    if (cuts > 0)
        lost += ")";
    const std::string size = "a line of " + std::to_string(length) + " characters in a text string";
    if (v30)
        m_sink.warning(line.place(kStringLineLimit - 1, 0), "string-line-too-long",
                       size +
                           ": the 3.0 server writes past the end of its string buffer, which "
                           "crashes the boot or not as the server was compiled (undefined "
                           "behaviour); " +
                           lost);
    else if (cuts > 0) // 3.1 reads a line of 510 characters whole
        m_sink.warning(line.place(kStringLineLimit - 1, 0), "string-line-too-long",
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
    // The end of the file: after the last byte, on the last line.
    std::size_t lineStart = m_bytes.size();
    while (lineStart > 0 && m_bytes[lineStart - 1] != '\n')
        --lineStart;
    int line = m_line;
    if (m_pos < m_bytes.size()) {
        line = m_line;
        for (std::size_t i = m_pos; i < m_bytes.size(); ++i)
            line += m_bytes[i] == '\n';
    }
    return {m_bytes.size(), 0, line, static_cast<int>(m_bytes.size() - lineStart) + 1};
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
