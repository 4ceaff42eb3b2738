#pragma once

#include "document/FileKinds.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessary {

// The file-ending fix-up of Save As, given the last bytes of the document
// (four are enough). One final CR LF is taken away; when what is left does
// not end with the kind's terminator, CR LF and the terminator are added; and
// one CR LF then follows the terminator, because the 3.0 server drops a last
// line that has no line end. The result never needs to take bytes away, so it
// is returned as the text to append ("" when the document is complete).
// With no kind, nothing is appended.
std::string fileEndingAppend(std::string_view documentTail, std::optional<FileKind> kind);

// How many trailing bytes fileEndingAppend needs to see.
inline constexpr std::size_t kFileEndingTail = 4;

// A name chosen in a file dialog gets the kind's extension when it contains
// no "." anywhere (a dot in a folder name counts).
std::string withDefaultExtension(std::string path, std::optional<FileKind> kind);

} // namespace tessary
