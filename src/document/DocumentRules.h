#pragma once

#include "common/ByteCodec.h"
#include "document/FileKinds.h"
#include "document/FileNameStyle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessary {

// The largest document the editor opens, in bytes (the language server reads
// no longer message either). Opening takes 3.2 to 3.4 bytes of memory a byte
// of file (the bytes kept for the spliced save, the text's characters at two
// bytes each, its paragraphs and their layouts: measured: 3.3 at 64 MB, 3.2
// at 256 MB), so a file of 1 GiB takes about 3.5 GB, which an ordinary
// machine of 8 GB or more still holds beside the rest. It is also half the
// text area's own bound: its positions are 32-bit, and a text of 2^31
// characters or more cannot be held at all. A larger file is refused before
// any of it is read.
inline constexpr std::uint64_t kLargestDocument = std::uint64_t(1) << 30;

// The longest line a document may have, in bytes, its line end left out: a
// file with a longer one is refused at Open, and an edit that would make one
// is refused too, so that what the editor writes it opens again. The text
// area lays a paragraph out whole, and a line is at least a paragraph:
// without word wrap one of 64 Ki characters takes about 45 ms, one of 1 MB a
// second, in one turn of the event loop. A world file's lines are a few dozen
// characters; a file with a longer line than this is not one.
inline constexpr std::size_t kLongestLine = 64 * 1024;

// Whether a line of `length` bytes (its line end left out) is longer than a
// document may have: the one rule of Open and of the edits.
inline bool isLineTooLong(std::size_t length)
{
    return length > kLongestLine;
}

// The longest line made by putting `inserted` (its lines parted by LF, CR,
// CR LF, or the text area's paragraph and line separators) in place of a
// selection, between the `before` characters of its line before it and the
// `after` characters of its line after it.
std::size_t longestLineOfInsertion(std::size_t before, std::u16string_view inserted,
                                   std::size_t after);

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
