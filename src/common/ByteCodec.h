#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// The line end of a document: CR LF (the world-file default, and the files of
// a server on Windows) or LF (the files of a server on a Unix host).
enum class LineEnd { CrLf, Lf };

// The bytes of a line end: "\r\n" or "\n".
std::string_view lineEndBytes(LineEnd lineEnd);

// The line end most of the line ends in `bytes` are: LF when lone LFs
// outnumber CR LFs, otherwise (and for bytes with no line end) CR LF.
LineEnd prevailingLineEnd(std::string_view bytes);

// The same count over bytes that come a piece at a time.
class LineEndTally {
public:
    void add(std::string_view bytes);
    LineEnd prevailing() const { return m_lf > m_crLf ? LineEnd::Lf : LineEnd::CrLf; }

private:
    std::size_t m_crLf = 0;
    std::size_t m_lf = 0;
    bool m_endsWithCr = false; // the last piece's last byte, for a CR LF split between pieces
};

// The characters before each of `offsets` (ascending byte offsets into
// `bytes`) in the text of a document of `lineEnd`: in a CR LF document a CR
// LF is one character, every other byte one; an offset inside a CR LF counts
// as at its character.
std::vector<std::size_t> characterOffsets(std::string_view bytes, LineEnd lineEnd,
                                          const std::vector<std::size_t>& offsets);

// Maps the bytes of a world file to the characters a text widget shows, and
// back, so that any byte string survives the round trip unchanged.
//
// The document's line end becomes one paragraph break ('\n' on the way in;
// the widget's paragraph separator U+2029, a line separator U+2028 or '\n'
// on the way back). In a CR LF document a lone LF is a visible symbol; in an
// LF document the CR of a CR LF is, followed by the paragraph break.
// TAB and the bytes 0x20..0x7E and 0xA0..0xFF are their Latin-1 characters.
// The bytes a text widget would swallow or merge show as visible symbols:
// a lone CR, a lone LF, NUL and the other C0 controls as their Unicode
// control pictures (U+2400 + byte), DEL as U+2421, and the C1 controls
// 0x80..0x9F as U+E080..U+E09F (private use), each mapping back to its byte.
namespace bytecodec {

inline constexpr char16_t kParagraphBreak = u'\n';
inline constexpr char16_t kParagraphSeparator = 0x2029;
inline constexpr char16_t kLineSeparator = 0x2028;

// Writes the characters for `bytes` into `out`, which must have room for
// bytes.size() characters; returns how many were written.
std::size_t decode(std::string_view bytes, char16_t* out, LineEnd lineEnd = LineEnd::CrLf);

std::u16string decode(std::string_view bytes, LineEnd lineEnd = LineEnd::CrLf);

struct Encoded {
    std::string bytes;
    std::size_t replaced = 0; // characters with no single byte, written as "?"
};

Encoded encode(std::u16string_view text, LineEnd lineEnd = LineEnd::CrLf);

// encode() into `out`, which must have room for text.size() bytes and one
// more for each paragraph break of `text` (2 * text.size() always do);
// returns how many bytes it wrote and adds the characters written as "?" to
// `replaced`.
std::size_t encodeInto(std::u16string_view text, char* out, LineEnd lineEnd, std::size_t& replaced);

// The characters that stand for a lone CR and a lone LF.
inline constexpr char16_t kCarriageReturnSymbol = 0x240D;
inline constexpr char16_t kLineFeedSymbol = 0x240A;

bool isParagraphBreak(char16_t c);

bool isHighSurrogate(char16_t c);
bool isLowSurrogate(char16_t c);

// Whether a character maps to a byte (or to CR LF) without replacement.
bool representable(char16_t c);

} // namespace bytecodec
} // namespace tessary
