/*
 * Keeps two tables of lists, one of records and one of references, both addressed by a slot made
 * from a record type and a 16-bit vnum. Adding a file walks its records once, files each entry in
 * its slot and notes that slot in the file's own list. Replacing a file uses that list to take out
 * the old entries before the new parse is walked, so other files' entries stay put. Lookups by
 * number read one slot, while the zone queries go through the files' parses on each call.
 */
#include "world/WorldIndex.h"

#include "world/FieldScanner.h"

#include <algorithm>
#include <utility>

namespace tessary::world {

namespace {

bool before(const RecordLocation& a, const RecordLocation& b)
{
    return a.file != b.file ? a.file < b.file : a.record < b.record;
}

// Adds `entry` to `list` in reading order: at the end, unless a replaced file
// puts it among the entries of later files.
template <class Entry, class Where>
void insertInOrder(std::vector<Entry>& list, Entry entry, const Where& where)
{
    // The usual case when files are added in turn. After a replacement it may fail: with entries
    // of files 0 and 2 left in a slot, a new one of file 1 has to go between them.
    if (list.empty() || before(where(list.back()), where(entry))) {
        list.push_back(std::move(entry));
        return;
    }
    const auto at =
        std::upper_bound(list.begin(), list.end(), entry, [&where](const Entry& a, const Entry& b) {
            // Entries that compare equal are references of one record; the upper bound puts a new
            // one after them, so they keep the order they have in the record.
            return before(where(a), where(b));
        });
    list.insert(at, std::move(entry));
}

const RecordLocation& self(const RecordLocation& at)
{
    return at;
}

const RecordLocation& holder(const ReferenceLocation& at)
{
    return at.from;
}

} // namespace

namespace {

// A slot for each 16-bit number: a server's vnums, signed (-32768 to 32767)
// or unsigned (0 to 65535), each have one of their own.
constexpr std::size_t kVnums = std::size_t{1} << 16;
// Quest has to stay the highest type: one numbered above it would get slots past the end of both
// tables.
constexpr std::size_t kTypes = static_cast<std::size_t>(RecordType::Quest) + 1;
// Marks a kept slot as one of the references.
constexpr std::uint32_t kReferenceSlot = std::uint32_t{1} << 31;

} // namespace

WorldIndex::WorldIndex() : m_records(kTypes, kVnums), m_references(kTypes, kVnums)
{
}

std::size_t WorldIndex::bytes() const
{
    std::size_t total = m_records.bytes() + m_references.bytes();
    for (const std::vector<std::uint32_t>& slots : m_slotsOf)
        total += slots.capacity() * sizeof(std::uint32_t);
    return total;
}

std::size_t WorldIndex::slot(RecordType type, int vnum)
{
    // Type value 1 with vnum 30 gives 65536 + 30 = 65566; vnum -1 becomes 65535 within its type,
    // so a negative number never reaches another type's slots.
    return static_cast<std::size_t>(type) * kVnums + static_cast<std::uint16_t>(vnum);
}

std::size_t WorldIndex::add(const ParsedFile& file)
{
    m_files.push_back(&file);
    m_slotsOf.emplace_back();
    index(m_files.size() - 1);
    return m_files.size() - 1;
}

void WorldIndex::replace(std::size_t id, const ParsedFile& file)
{
    // Must come before index(), which clears the kept slots; without them the old entries could
    // not be found.
    unindex(id);
    m_files[id] = &file;
    index(id);
}

void WorldIndex::index(std::size_t id)
{
    const std::vector<ParsedRecord>& records = m_files[id]->records();
    std::vector<std::uint32_t>& slots = m_slotsOf[id];
    slots.clear();
    for (std::size_t r = 0; r < records.size(); ++r) {
        const ParsedRecord& record = records[r];
        const RecordLocation at{id, r};
        // Zone commands are not filed under a number, but the references they hold are still
        // indexed below.
        if (record.type != RecordType::ZoneCommand) {
            const std::size_t s = slot(record.type, record.vnum);
            insertInOrder(m_records.at(s), at, self);
            slots.push_back(static_cast<std::uint32_t>(s));
        }
        for (std::size_t n = 0; n < record.references.size(); ++n) {
            const RecordReference& ref = record.references[n];
            const std::size_t s = slot(referencedType(ref.role), ref.vnum);
            insertInOrder(m_references.at(s), ReferenceLocation{at, n}, holder);
            slots.push_back(static_cast<std::uint32_t>(s) | kReferenceSlot);
        }
    }
}

void WorldIndex::unindex(std::size_t id)
{
    // The file may have been read again in place: its old entries are found
    // by the slots kept when it was indexed.
    const auto inFile = [id](const RecordLocation& at) { return at.file == id; };
    const auto fromFile = [id](const ReferenceLocation& at) { return at.from.file == id; };
    // A slot stands here once per entry, so it can repeat; the first pass removes all of the
    // file's entries and later ones find none.
    for (const std::uint32_t s : m_slotsOf[id]) {
        if (s & kReferenceSlot)
            std::erase_if(m_references.at(s & ~kReferenceSlot), fromFile);
        else
            std::erase_if(m_records.at(s), inFile);
    }
    m_slotsOf[id].clear();
}

bool WorldIndex::hasFilesOf(FileKind kind) const
{
    return std::any_of(m_files.begin(), m_files.end(),
                       [kind](const ParsedFile* f) { return f->kind == kind; });
}

std::span<const RecordLocation> WorldIndex::find(RecordType type, int vnum) const
{
    return m_records.get(slot(type, vnum));
}

std::span<const ReferenceLocation> WorldIndex::referencesTo(RecordType type, int vnum) const
{
    return m_references.get(slot(type, vnum));
}

std::vector<ZoneRange> WorldIndex::zones() const
{
    std::vector<ZoneRange> zones;
    for (std::size_t f = 0; f < m_files.size(); ++f) {
        const ParsedFile& file = *m_files[f];
        // A zone file's facts hold its header's range; its record comes first.
        if (file.kind != FileKind::Zone || file.facts.zones.empty() || file.records().empty())
            continue;
        const ZoneFacts& zone = file.facts.zones.front();
        if (!zone.ranged)
            continue; // the header did not read
        zones.push_back({{f, 0}, zone.bottom, zone.top});
    }
    return zones;
}

std::optional<ZoneRange> WorldIndex::zoneOf(int vnum) const
{
    // Both ends of a range belong to the zone, and the number is compared as given, not wrapped.
    for (const ZoneRange& zone : zones())
        if (vnum >= zone.bottom && vnum <= zone.top)
            return zone;
    return std::nullopt;
}

std::vector<RecordLocation> WorldIndex::recordsOfZone(const ZoneRange& zone) const
{
    std::vector<RecordLocation> records;
    for (std::size_t f = 0; f < m_files.size(); ++f) {
        const std::vector<ParsedRecord>& list = m_files[f]->records();
        for (std::size_t r = 0; r < list.size(); ++r) {
            const ParsedRecord& record = list[r];
            // A zone's own number is not a room's: zone 30 would otherwise turn up in a range of 0
            // to 99.
            if (record.type != RecordType::Zone && record.type != RecordType::ZoneCommand &&
                record.vnum >= zone.bottom && record.vnum <= zone.top)
                records.push_back({f, r});
        }
    }
    return records;
}

} // namespace tessary::world
