#pragma once

#include "common/ByteCodec.h"
#include "document/FileKinds.h"
#include "document/FileNameStyle.h"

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
// The line ends are the document's.
std::string fileEndingAppend(std::string_view documentTail, std::optional<FileKind> kind,
                             LineEnd lineEnd = LineEnd::CrLf);

// How many trailing bytes fileEndingAppend needs to see.
inline constexpr std::size_t kFileEndingTail = 4;

// A name typed in a Save dialog gets the kind's extension, in the case of
// the folder's names, when it contains no "." anywhere (a dot in a folder
// name counts).
std::string withDefaultExtension(std::string path, std::optional<FileKind> kind,
                                 NameCase nameCase = NameCase::Upper);

// The main window's title for a document named `name` (a path, or the
// "7.ZON" of a new zone): "Tessary: (" + name + ")".
std::string documentTitle(std::string_view name);

// Why the file at `path` is not one to read as a document: a folder, a FIFO,
// a device or a socket (reading one would wait for a writer, or never end).
// Nothing for a regular file, or for a name that names nothing (opening it
// tells why).
std::optional<std::string> notARegularFile(const std::string& path);

// Where a step of an opened file's bytes that starts at `from` and takes
// about `step` bytes ends: never between the CR and the LF of a line end,
// which the text area shows as one line break.
std::size_t loadStepEnd(std::string_view bytes, std::size_t from, std::size_t step);

// The length of the longest line of a file read in pieces, in bytes, its
// line end left out (a CR before the LF included: it is shown as a symbol
// but for a CR LF file, where it is at most one byte more). The pieces
// follow one another; a line may run over several.
class LongestLine {
public:
    void add(std::string_view piece);
    std::size_t longest() const { return m_longest > m_current ? m_longest : m_current; }

private:
    std::size_t m_longest = 0;
    std::size_t m_current = 0; // the line still open at the last piece's end
    bool m_endsWithCr = false; // and whether its last byte so far is a CR
};

} // namespace tessary
