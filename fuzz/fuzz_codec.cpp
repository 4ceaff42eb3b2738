// Fuzz target for the byte codec, in both line ends.
// - Bytes to text to bytes is the identity, with nothing replaced, and the
//   text has at most one character per byte.
// - Text to bytes (the input read as UTF-16 text) never loses a representable
//   character: each one becomes the one byte it stands for (a paragraph
//   break becomes the line end), each other character (a surrogate pair
//   counting once) one "?", counted as replaced.
#include "common/ByteCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using namespace tessary;
using namespace tessary::bytecodec;

namespace {

[[noreturn]] void fail(const char* what, LineEnd lineEnd, std::size_t at)
{
    std::fprintf(stderr, "%s (%s, at %zu)\n", what, lineEnd == LineEnd::Lf ? "LF" : "CR LF", at);
    std::abort();
}

void bytesRoundTrip(std::string_view bytes, LineEnd lineEnd)
{
    // Exactly bytes.size() characters of room, so that writing past them is a
    // sanitizer report.
    const auto buffer = std::make_unique<char16_t[]>(bytes.size());
    const std::size_t n = decode(bytes, buffer.get(), lineEnd);
    if (n > bytes.size())
        fail("more characters than bytes", lineEnd, n);
    const std::u16string_view text(buffer.get(), n);
    if (text != decode(bytes, lineEnd))
        fail("the two decodes differ", lineEnd, 0);
    const Encoded back = encode(text, lineEnd);
    if (back.replaced != 0)
        fail("a decoded character was replaced", lineEnd, 0);
    if (back.bytes != bytes)
        fail("bytes to text to bytes changed the bytes", lineEnd,
             static_cast<std::size_t>(
                 std::mismatch(bytes.begin(), bytes.end(), back.bytes.begin(), back.bytes.end())
                     .first -
                 bytes.begin()));
}

// The byte `b` stands for `c` when `c` is the character the byte shows as
// on its own (a lone byte in a CR LF document, where it cannot be part of a
// line end), the raw Latin-1 character of `b` (a control character pasted
// from elsewhere), or the control picture of a byte below 0x20. A picture
// is written as its byte even where the byte does not show as it: a TAB
// shows as itself, and a lone LF ends the line in an LF document.
bool standsFor(char b, char16_t c)
{
    const auto byte = static_cast<unsigned char>(b);
    return c == byte || decode(std::string_view(&b, 1), LineEnd::CrLf) == std::u16string(1, c) ||
           (byte < 0x20 && c == 0x2400 + byte);
}

void textToBytes(std::u16string_view text, LineEnd lineEnd)
{
    const Encoded encoded = encode(text, lineEnd);
    const std::string_view bytes = encoded.bytes;
    const std::string_view end = lineEndBytes(lineEnd);
    std::size_t at = 0;
    std::size_t replaced = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (isParagraphBreak(c)) {
            if (bytes.substr(at, end.size()) != end)
                fail("a paragraph break is not the line end", lineEnd, i);
            at += end.size();
        } else if (representable(c)) {
            if (at >= bytes.size() || !standsFor(bytes[at], c))
                fail("a representable character lost", lineEnd, i);
            ++at;
        } else {
            if (at >= bytes.size() || bytes[at] != '?')
                fail("a character with no byte is not \"?\"", lineEnd, i);
            if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
                ++i;
            ++at;
            ++replaced;
        }
    }
    if (at != bytes.size())
        fail("bytes beyond the text", lineEnd, at);
    if (replaced != encoded.replaced)
        fail("the replaced count is wrong", lineEnd, replaced);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    for (const LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf}) {
        bytesRoundTrip(bytes, lineEnd);
        textToBytes(text, lineEnd);
    }
    return 0;
}
