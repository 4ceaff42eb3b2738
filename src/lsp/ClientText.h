#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::lsp {

// An editor speaks of a document's text in Unicode (UTF-8 in its messages)
// and counts its positions in UTF-16 code units. A world file holds one byte
// a character: U+0000..U+00FF are the bytes of those numbers, as an editor
// that reads the file as Latin-1 shows them; any other character has no byte
// and is kept as "?".
struct ClientText {
    std::string bytes;
    // The offsets in `bytes` of the "?" that stand for a character outside the
    // Basic Multilingual Plane: two UTF-16 code units in the editor's text, one
    // byte here. Ascending.
    std::vector<std::size_t> wide;
    std::size_t replaced = 0; // characters with no byte, written as "?"
};

// The bytes of UTF-8 text (as a JSON string gives it: well formed).
ClientText bytesFromUtf8(std::string_view utf8);

// Single-byte text (a world file's, or what the checker says of it) as
// UTF-8, each byte the Latin-1 character of its number.
std::string utf8FromBytes(std::string_view bytes);

} // namespace tessary::lsp
