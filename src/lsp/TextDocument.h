#pragma once

#include "document/FileKinds.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::lsp {

// A place in an editor's text: its line (split at LF, CR LF or a lone CR)
// and the UTF-16 code units before it on that line, both from 0.
struct Position {
    std::size_t line = 0;
    std::size_t character = 0;

    bool operator==(const Position&) const = default;
};

struct Range {
    Position start;
    Position end;

    bool operator==(const Range&) const = default;
};

// A document an editor has open: its text as the bytes of a world file, with
// what it takes to map the editor's positions onto the bytes and back.
class TextDocument {
public:
    TextDocument(std::string uri, std::optional<FileKind> kind, int version, std::string_view utf8);
    // A file's saved bytes, as an editor that reads it as Latin-1 shows it.
    static TextDocument ofBytes(std::string uri, std::optional<FileKind> kind,
                                std::string_view bytes);

    const std::string& uri() const { return m_uri; }
    std::optional<FileKind> kind() const { return m_kind; }
    int version() const { return m_version; }
    const std::string& bytes() const { return m_bytes; }

    // The whole text replaced, or the text of `range` (clamped to the text).
    void setText(std::string_view utf8, int version);
    void replace(const Range& range, std::string_view utf8, int version);

    std::size_t lineCount() const { return m_lineStarts.size(); }
    // The byte offset of a position: a character beyond its line's end is at
    // the line's end, a line beyond the last is the end of the text.
    std::size_t offsetAt(const Position& position) const;
    Position positionAt(std::size_t offset) const;
    Range rangeOf(std::size_t offset, std::size_t length) const;
    // Where a line's text begins and ends, its line end not included.
    std::size_t lineStart(std::size_t line) const { return m_lineStarts[line]; }
    std::size_t lineEnd(std::size_t line) const;
    // The UTF-16 code units of the bytes from `from` to `to`.
    std::size_t units(std::size_t from, std::size_t to) const;

private:
    TextDocument() = default;
    void indexLines();

    std::string m_uri;
    std::optional<FileKind> m_kind;
    int m_version = 0;
    std::string m_bytes;
    std::vector<std::size_t> m_wide; // bytes that are two UTF-16 code units, ascending
    std::vector<std::size_t> m_lineStarts;
};

} // namespace tessary::lsp
