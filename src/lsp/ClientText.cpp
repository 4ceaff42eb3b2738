/*
 * Converts between the client's UTF-8 and the one-byte text of world files, where bytesFromUtf8
 * also notes what its "?" replaced and utf8FromBytes turns each byte back into one character.
 */
#include "lsp/ClientText.h"

namespace tessary::lsp {

ClientText bytesFromUtf8(std::string_view utf8)
{
    ClientText text;
    text.bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 1;
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        if (lead < 0x80) {
            text.bytes.push_back(static_cast<char>(lead));
        } else if (length == 2 && lead <= 0xC3 && i + 1 < utf8.size()) {
            // U+0080..U+00FF: the byte of that number.
            const auto next = static_cast<unsigned char>(utf8[i + 1]);
            // Bytes C3 A9 give (3 << 6) | 0x29 = 0xE9. A lead above C3 would need a number past
            // 0xFF, so it falls through to "?".
            text.bytes.push_back(static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F)));
        } else {
            // Taken before the push, so the size is the offset of the "?" itself.
            if (length == 4)
                text.wide.push_back(text.bytes.size());
            text.bytes.push_back('?');
            ++text.replaced;
        }
        i += length;
    }
    return text;
}

std::string utf8FromBytes(std::string_view bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            utf8.push_back(ch);
        } else {
            // 0xE9 becomes C3 A9, the reverse of bytesFromUtf8.
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

} // namespace tessary::lsp
