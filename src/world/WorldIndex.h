#pragma once

#include "world/ParsedFile.h"
#include "world/SlotLists.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tessary::world {

// Where a record stands: the index's file and its place among the file's records.
struct RecordLocation {
    std::size_t file = 0;
    std::size_t record = 0;

    friend bool operator==(const RecordLocation&, const RecordLocation&) = default;
};

// A number that names a record: the record that holds it and its place among
// that record's references (WorldIndex::reference gives its role and span).
struct ReferenceLocation {
    RecordLocation from;
    std::size_t reference = 0;
};

// A zone's range of vnums, from its header.
struct ZoneRange {
    RecordLocation zone;
    int bottom = 0;
    int top = 0;
};

// The records of a set of parsed files (a world folder's, or files without
// one) by kind and vnum, and every reference to each. The index points into
// files its caller keeps (they must stay where they are while indexed). Vnums
// are taken as the server stores them, in 16 bits: a reference to 70000 names
// record 4464. Files keep their number for as long as the index lives;
// replacing one file's parse only touches that file's entries. Lists keep
// the files' order (the order they were first added in), and within a file
// the records' order: the first entry is the definition the server reads
// first.
class WorldIndex {
public:
    WorldIndex();

    // Adds a parsed file; its number in the index.
    std::size_t add(const ParsedFile& file);
    // The file numbered `id` was read again (into `file`): its entries are
    // replaced.
    void replace(std::size_t id, const ParsedFile& file);

    std::size_t fileCount() const { return m_files.size(); }
    const ParsedFile& file(std::size_t id) const { return *m_files[id]; }
    const ParsedRecord& record(const RecordLocation& at) const
    {
        return m_files[at.file]->records()[at.record];
    }
    const RecordReference& reference(const ReferenceLocation& at) const
    {
        return record(at.from).references[at.reference];
    }
    // Whether a file of `kind` is among the files.
    bool hasFilesOf(FileKind kind) const;

    // Every definition of the record, in reading order (duplicates kept).
    std::span<const RecordLocation> find(RecordType type, int vnum) const;
    // Every number naming the record.
    std::span<const ReferenceLocation> referencesTo(RecordType type, int vnum) const;
    // The bytes the index itself holds (its lists, not the files).
    std::size_t bytes() const;

    // The zones' ranges, in the order of the files.
    std::vector<ZoneRange> zones() const;
    // The zone whose range holds `vnum` (the first one when ranges overlap).
    std::optional<ZoneRange> zoneOf(int vnum) const;
    // The rooms, mobiles, objects and shops numbered within the zone's range,
    // in file order.
    std::vector<RecordLocation> recordsOfZone(const ZoneRange& zone) const;

private:
    // The slot of a record of `type` numbered `vnum` (wrapped to 16 bits).
    static std::size_t slot(RecordType type, int vnum);
    void index(std::size_t id);
    void unindex(std::size_t id);

    std::vector<const ParsedFile*> m_files;
    // For each kind, a list for every 16-bit vnum: found without a search.
    SlotLists<RecordLocation> m_records;
    SlotLists<ReferenceLocation> m_references;
    // Per file, the slots its records and references were put in.
    std::vector<std::vector<std::uint32_t>> m_slotsOf;
};

} // namespace tessary::world
