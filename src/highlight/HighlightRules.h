#pragma once

#include "document/FileKinds.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tessary {

// What a part of a line of a world file is, for colouring the text.
enum class Highlight : std::uint8_t {
    RecordNumber, // "#3001": the number that starts a record, a zone or a shop
    Text,         // the characters of a text string
    Tilde,        // the "~" that ends a text string
    Numbers,      // the fields of a line of numbers: flags, values, dice, list entries
    Marker,       // a block's letter (D0-D5, E, A, S), a mobile's type, the "$" terminator
    Command,      // a zone reset command's letter
    Comment,      // what the server passes over: "*" lines, text after the fields it reads
                  // or after a "~", and everything after the terminator
    ListEnd,      // the negative number that ends a shop's list
    Keyword,      // the keyword of a mobile's "Keyword: value" line, a shop's item type
};

struct HighlightSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    Highlight kind = Highlight::Text;

    bool operator==(const HighlightSpan&) const = default;
};

// Where a line stands in its file, as far as the lines before it tell: which
// part of a record it is expected to be (a line of numbers, a text string
// that may go on over several lines, a block's letter, ...). A small number,
// so that it can be kept with the text; every value highlightLine returns is
// at least kFileStart.
using LineState = int;
inline constexpr LineState kFileStart = 0;

// Colours one line of a file of `kind`: `line` is the line's text without its
// line end, `state` what the line before returned (kFileStart for the first
// line). Appends the parts of the line that have a colour to `spans` (when it
// is given), in order, and returns the state the next line starts in.
//
// The line is read the way the server's loader reads it: a text string runs
// over as many lines as it takes to reach its "~", so a line inside one is
// text whatever it looks like; outside strings a "#<number>" line starts a
// new record and a "$" line ends the file wherever they come.
LineState highlightLine(FileKind kind, std::u16string_view line, LineState state,
                        std::vector<HighlightSpan>* spans);

} // namespace tessary
