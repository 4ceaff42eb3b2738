#pragma once

#include "document/FileKinds.h"
#include "world/ParsedRecord.h"
#include "world/Server.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tessary::world {

// What a part of a world file is, as the readers read it: what the editor
// and the language server colour it as.
enum class TextPart : std::uint8_t {
    RecordNumber, // "#3001": the number that starts a record, a zone or a shop
    Text,         // the characters of a text string
    Tilde,        // the "~" that ends a text string
    Numbers,      // the fields of a line of numbers: flags, values, dice, list entries
    Marker,       // a block's letter (D0-D5, E, A, S), a mobile's type, the "$" terminator
    Command,      // a zone reset command's letter
    Comment,      // what the server passes over: "*" lines, text after the fields it reads
                  // or after a "~", and everything after the line that ends the file
    ListEnd,      // the negative number that ends a shop's list
    Keyword,      // the keyword of a mobile's "Keyword: value" line, a shop's item type
};
inline constexpr std::size_t kTextPartCount = 9;

// A run of bytes [begin, end) that is one part.
struct PartSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    TextPart part = TextPart::Text;

    friend bool operator==(const PartSpan&, const PartSpan&) = default;
};

// Where the readers note the parts of a file they read (see LineReader and
// FileFacts): a part marked later wins over one marked before on the same
// bytes. The lines the readers take whole (with getLine, or the line of a
// string's "~") are kept too: what follows the last part of such a line is
// text the server passes over.
class PartSink {
public:
    explicit PartSink(std::string_view bytes);

    void mark(std::size_t begin, std::size_t end, TextPart part);
    void mark(const Span& span, TextPart part) { mark(span.begin, span.end, part); }
    void lineRead(std::size_t begin, std::size_t end) { m_lines.push_back({begin, end}); }
    // Everything from `from` to the end is passed over (after the line that
    // ends the file).
    void passOver(std::size_t from);

    // The parts in file order, none over a line end; parts of one kind with
    // only blanks between them on a line are one.
    std::vector<PartSpan> spans();

private:
    std::string_view m_bytes;
    std::vector<std::uint8_t> m_parts; // a byte's part, or kNone
    std::vector<Span> m_lines;
};

// The parts of text the server passes over, `bytes` lying at `offset`: the
// characters of each line from its first to its last that is not white space.
std::vector<PartSpan> passedOverParts(std::string_view bytes, std::size_t offset);

// The parts of `bytes` read as a file of `kind` the way `server` loads it.
std::vector<PartSpan> readParts(std::string_view bytes, FileKind kind, Server server);

// A stretch of a text to be read on its own: `bytes` are what `head` (the
// text before the first record that the reading of a record needs: a shop
// file's first string, a zone's header) and the text from `begin` (where a
// record starts, or 0) give, then an end line unless the stretch runs to the
// text's end. Only the parts in the stretch's own text count.
struct TextStretch {
    std::string bytes;
    std::size_t headLength = 0; // bytes[0, headLength) is the head
    std::size_t textLength = 0; // bytes[headLength, headLength + textLength) is the text's own
    std::size_t begin = 0;      // where bytes[headLength] stands in the text
};

class LiveRecords;

// Where the stretch that colours [from, to) of a text of `length`
// characters lies, by the text's records: from the start of the record
// `from` stands in to the start of the record after the one `to - 1` stands
// in (the text's start before the first record; after the last, the line
// the reading stops at or `to`, whichever comes later, else the text's end),
// with the head [0, headEnd) its records need (0: none). From the line the
// reading stops at on, [from, to) itself, passed over.
struct StretchBounds {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t headEnd = 0;
    // [begin, end) lies after the line the reading stops at: it is passed
    // over (passedOverParts) and needs no reading.
    bool passedOver = false;
};
StretchBounds stretchAround(const LiveRecords& records, std::size_t from, std::size_t to,
                            std::size_t length);

// Makes a stretch of `own` (the text from `begin`) with `head` before it;
// `toEnd` says the stretch runs to the text's end.
TextStretch makeStretch(std::string head, std::string_view own, std::size_t begin, bool toEnd);

// The parts of a stretch, as places in the text.
std::vector<PartSpan> readStretchParts(const TextStretch& stretch, FileKind kind, Server server);

} // namespace tessary::world
