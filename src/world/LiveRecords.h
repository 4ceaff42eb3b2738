#pragma once

#include "document/FileKinds.h"
#include "world/ParsedRecord.h"
#include "world/Server.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::world {

// A number of a record that names another record, and where it stands in
// the text: the parse's reference, its span as the text stands.
using LiveReference = RecordReference;

// A record of a text being edited, with its places in the text as it stands.
struct LiveRecord {
    RecordType type = RecordType::Room;
    int vnum = 0;
    Span span;     // from its "#" line to the next record
    Span hashLine; // the "#" line (a zone command: its line)
    std::string name;
    std::vector<LiveReference> references;
};

// The records of a text being edited, kept current edit by edit: an edit
// reads again only the records it touched (and the one on each side of
// them), and moves the places of the records after it without visiting
// them one by one.
//
// The text is given one byte a character with lines ending in LF (the way
// the 3.1 server, which drops a line's CR, reads the file's lines), so that
// a place in it is a place in the editor's text.
class LiveRecords {
public:
    // The characters [begin, end) of the text as it stands, as bytes.
    using TextOf = std::function<std::string(std::size_t begin, std::size_t end)>;

    // Reads the whole `text` as a file of `kind` loaded by `server`.
    void reset(std::string_view text, FileKind kind, Server server);
    // The same for a text of `length` characters given a region at a time
    // by `textOf`, asked for regions in the order of the text (a region may
    // be asked for again, larger): each region ends before a record's "#"
    // line and is read as the whole text would read it there, so that no
    // more than about kRegion characters of text, and their parse, are held
    // at once. A zone's file is read whole.
    // `region` is the size of region first asked for.
    static constexpr std::size_t kRegion = 4 * 1024 * 1024;
    void resetInRegions(std::size_t length, FileKind kind, Server server, const TextOf& textOf,
                        std::size_t region = kRegion);

    // The text changed at `position`: `removed` characters went and `added`
    // came; the text is now `length` characters long.
    void edit(std::size_t position, std::size_t removed, std::size_t added, std::size_t length,
              const TextOf& textOf);

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    std::size_t length() const { return m_length; }
    // Just after the line the reading stops at (the file's end line, or a
    // record number that ends the file), where the text the server passes
    // over begins; npos when the reading runs to the text's end.
    std::size_t stopLineEnd() const { return m_stopLineEnd; }
    FileKind kind() const { return m_kind; }

    // The `index`th record in text order, its places as the text stands.
    LiveRecord at(std::size_t index) const;

    // The record that `position` stands in; none before the first record or
    // past the last one's end.
    std::optional<std::size_t> indexAt(std::size_t position) const;
    // The last record that begins at or before `position`; none before the
    // first record.
    std::optional<std::size_t> startingAtOrBefore(std::size_t position) const;

    // Every record, in text order, as the text stands.
    std::vector<LiveRecord> records() const;
    // Visits the records in text order without copying them: `visit` gets a
    // record as kept and the shift to add to its places to have them as the
    // text stands; it returns false to stop.
    void visit(const std::function<bool(const LiveRecord&, std::ptrdiff_t shift)>& visit) const;

    // The part of the text the last edit (or reset) read again, as the text
    // stands: the records after it are those before the edit, moved by it.
    Span lastEdited() const { return m_lastEdited; }

    // How many times a region of the text has been read since the last reset:
    // for tests and benchmarks of how little an edit reads.
    std::size_t bytesRead() const { return m_bytesRead; }
    // About how much memory the records take.
    std::size_t memoryBytes() const;

private:
    // Records in runs of at most kChunk, each run with its own shift: an edit
    // shifts the runs after it, not every record.
    static constexpr std::size_t kChunk = 256;
    struct Chunk {
        std::ptrdiff_t shift = 0;
        std::vector<LiveRecord> records;
    };

    // The records read from `bytes`, their places moved by `offset`;
    // `headLength` bytes at the start are not part of the text.
    static std::vector<LiveRecord> readRecords(std::string_view bytes, FileKind kind, Server server,
                                               std::size_t offset, std::size_t headLength,
                                               std::size_t regionEnd, bool& clean,
                                               std::size_t& stopLineEnd);
    void setRecords(std::vector<LiveRecord> records);
    // Replaces the records [first, last) by `records`, and moves those after
    // by `shift`.
    void splice(std::size_t first, std::size_t last, std::vector<LiveRecord> records,
                std::ptrdiff_t shift);
    std::pair<std::size_t, std::size_t> locate(std::size_t index) const;
    Span spanOf(std::size_t index) const;

    std::vector<Chunk> m_chunks;
    std::size_t m_count = 0;
    std::size_t m_length = 0;
    // Just after the line the reading stopped at (the file's end line, or a
    // record number that ends the file): the text after it is not read, so
    // an edit there changes no record. npos when the reading ran to the end.
    std::size_t m_stopLineEnd = std::string_view::npos;
    std::size_t m_bytesRead = 0;
    Span m_lastEdited;
    FileKind m_kind = FileKind::World;
    Server m_server = Server::V30;
};

} // namespace tessary::world
