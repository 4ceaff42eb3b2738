#pragma once

#include "world/Diagnostic.h"
#include "world/DiagnosticSink.h"
#include "world/Dialect.h"
#include "world/TextParts.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessary::world {

// One line as the server's loader sees it.
struct Line {
    std::string_view text;     // 3.0: a CR before the LF kept; 3.1: trailing CRs stripped
    std::size_t offset = 0;    // first byte of text in the file
    std::size_t lineStart = 0; // first byte of the file's line holding it
    int number = 1;            // the file's line number

    // The span of `part` (a piece of text) in the file.
    Place place(std::string_view part) const;
    Place place(std::size_t from, std::size_t length) const; // from: index in text
    Place whole() const { return place(text); }
};

// The end of the last line of `bytes` (before its line end), where a problem
// found at the end of a file stands: inside the file's last record, not on a
// line after it.
Place endOfLastLine(std::string_view bytes);

// A text string up to its "~", as read.
struct StringRead {
    bool ok = false;       // false: the file ended before the "~"
    bool empty = false;    // "~" first on its line: stored as nothing
    std::size_t begin = 0; // first byte of the string in the file
    std::size_t tilde = 0; // the "~" that ends it
    std::string_view text; // the bytes from begin to the "~", line ends included
    Line first;            // the first line of the string
};

// The line reader the loader uses for every kind of file, and its text string
// reader. Both follow the server's description (Dialect::lines, ::strings):
// 3.0 keeps a CR and skips only truly empty lines, 3.1 strips trailing CRs
// and skips blank lines; lines starting with "*" are comments; a line is read
// in pieces of at most 255 characters.
class LineReader {
public:
    LineReader(std::string_view bytes, Server server, DiagnosticSink& sink);
    LineReader(std::string_view bytes, const Dialect& dialect, DiagnosticSink& sink);

    // The next line that is neither a comment nor empty; nothing at the end of
    // the file. In 3.0 a last line with no line end is lost, as the server
    // takes it for the end of the file.
    std::optional<Line> getLine();

    // The next get_line returns `line` again.
    void pushBack(const Line& line);

    // A "~" string starting at the next line; `near` and `vnum` name the
    // record for the server's message ("room", 3001: "room #3001"). A
    // string of one line by its nature (keywords, names, a shop's number)
    // that runs on over further lines to a "~" on a line of text has lost its
    // own "~": the next error of the record is put at its start.
    enum class Shape { Text, OneLine };
    StringRead readString(std::string_view near, std::optional<int> vnum = std::nullopt,
                          Shape shape = Shape::Text);

    // A line of 510 characters or more in a text string stops the boot
    // (where the server's overrun of its string buffer crashes it).
    void setLongStringLineStops(bool stops) { m_longStringLineStops = stops; }

    // The letters of the blocks a record may hold after its strings ("DES"):
    // a text string with such a block's line inside it ran on over the
    // record's next block (its "~" is missing).
    void setBlockLetters(std::string_view letters) { m_blockLetters = letters; }

    // Moves to the start of the next line beginning with one of `starts`;
    // false when the file ends first.
    bool skipTo(std::string_view starts);

    // Where the file ends, for a problem found there: the end of its last
    // line (endOfLastLine).
    Place endPlace() const;
    // The first byte after the current line that is not white space, if any:
    // text after a file's end line, which the server never reads.
    std::optional<Place> textAfter() const;
    // Lines taken by get_line so far, as the server counts them in messages.
    int serverLineCount() const { return m_serverLines; }
    bool atEnd() const { return !m_pending && m_pos >= m_bytes.size(); }
    Server server() const { return m_dialect.server; }
    const Dialect& dialect() const { return m_dialect; }
    std::string_view bytes() const { return m_bytes; }
    DiagnosticSink& sink() { return m_sink; }

    // Where the parts of the lines read are noted (none: they are not).
    void setParts(PartSink* parts) { m_parts = parts; }
    PartSink* parts() const { return m_parts; }
    // Notes [begin, end) of the file as `part`, when parts are noted.
    void mark(std::size_t begin, std::size_t end, TextPart part)
    {
        if (m_parts)
            m_parts->mark(begin, end, part);
    }
    // Notes the first `length` characters of `line` from `from` as `part`.
    void mark(const Line& line, std::size_t from, std::size_t length, TextPart part)
    {
        mark(line.offset + from, line.offset + from + length, part);
    }

private:
    struct Raw {
        Line line;
        bool hasEnd = false; // a LF ended it
    };
    std::optional<Raw> nextRaw(bool pieces);
    std::string_view stripped(std::string_view text) const;
    // A line of a text string that the server's string reader cuts; on the
    // "~" line, `tildeAt` is where the "~" stands.
    void longStringLine(const Line& line, std::size_t tildeAt);
    bool startsBlock(std::string_view text) const;

    std::string_view m_bytes;
    const Dialect& m_dialect;
    DiagnosticSink& m_sink;
    std::size_t m_pos = 0;
    std::size_t m_lineStart = 0;
    int m_line = 1;
    int m_serverLines = 0;
    std::optional<Line> m_pending;
    PartSink* m_parts = nullptr;
    std::size_t m_longLineWarnedAt = std::string::npos;
    bool m_crStringWarned = false;
    bool m_lastLineWarned = false;
    bool m_longStringLineStops = false;
    std::string_view m_blockLetters;
};

} // namespace tessary::world
