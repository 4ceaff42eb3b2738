#pragma once

#include <string>
#include <string_view>

namespace tessary {

// A world file's line end.
inline constexpr std::string_view kCrLf = "\r\n";

bool endsWithCrLf(std::string_view text);

// A multi-line description gets a line end when it lacks one, so that the
// "~" after it stands on a line of its own. Empty text lacks one too: it
// becomes a single line end, an empty line before the "~".
std::string withFinalLineEnd(std::string text);

// The mirror of withFinalLineEnd, for reading a description back as it was
// typed: the text without its one final line end.
std::string_view withoutFinalLineEnd(std::string_view text);

// Places in the text of a record: the start of the line `position` is on,
// and the start of the line after it (the text's end on the last line).
std::size_t lineStartOf(std::string_view text, std::size_t position);
std::size_t nextLineStart(std::string_view text, std::size_t position);

enum class EmptyText { EmptyLine, TildeAlone };

// The bytes before the "~" of a multi-line description as RecordText writes
// it: the text with a line end added when it has none; an empty text is an
// empty line, or nothing (`TildeAlone`).
std::string descriptionBytes(std::string_view text, EmptyText empty = EmptyText::EmptyLine);

// The bytes before the "~" of a text whose "~" follows its last line typed:
// the text without the line ends after its last line.
std::string_view lastLineBytes(std::string_view text);

// Builds a record line by line; every line ends with CR LF, the last included.
class RecordText {
public:
    RecordText& line(std::string_view text);
    // A text field: the text followed by "~".
    RecordText& textField(std::string_view text);
    // What an empty description is written as: an empty line before the
    // "~", or the "~" alone (for a text the server may go without, such as an
    // exit's, where it then gives its own "You see nothing special.").
    using Empty = EmptyText;

    // A multi-line description: the text, with a line end added when it has
    // none, and "~" on a line of its own.
    RecordText& description(std::string_view text, Empty empty = Empty::EmptyLine);
    // A text the server shows as one line and ends itself (an object's long
    // description): its "~" right after the last line typed, on that line;
    // line ends after the last line are dropped, those between lines kept.
    RecordText& lastLineField(std::string_view text);
    // Text appended as it stands (it brings its own line ends).
    RecordText& raw(std::string_view text);

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace tessary
