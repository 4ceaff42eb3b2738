#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessary {

// Maps the bytes of a world file to the characters a text widget shows, and
// back, so that any byte string survives the round trip unchanged.
//
// CR LF becomes one paragraph break ('\n' on the way in; the widget's
// paragraph separator U+2029, a line separator U+2028 or '\n' on the way back).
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
std::size_t decode(std::string_view bytes, char16_t* out);

std::u16string decode(std::string_view bytes);

struct Encoded {
    std::string bytes;
    std::size_t replaced = 0; // characters with no single byte, written as "?"
};

Encoded encode(std::u16string_view text);

bool isHighSurrogate(char16_t c);
bool isLowSurrogate(char16_t c);

// Whether a character maps to a byte (or to CR LF) without replacement.
bool representable(char16_t c);

} // namespace bytecodec
} // namespace tessary
