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
    if (list.empty() || before(where(list.back()), where(entry))) {
        list.push_back(std::move(entry));
        return;
    }
    const auto at =
        std::upper_bound(list.begin(), list.end(), entry, [&where](const Entry& a, const Entry& b) {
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

constexpr std::size_t kVnums = std::size_t{1} << 16;
constexpr std::size_t kTypes = static_cast<std::size_t>(RecordType::Shop) + 1;
// Marks a kept slot as one of the references.
constexpr std::uint32_t kReferenceSlot = std::uint32_t{1} << 31;

// The list of a slot; a kind's lists are made when the first one is needed.
template <class Entry>
std::vector<Entry>& list(std::vector<std::vector<std::vector<Entry>>>& table, std::size_t slot)
{
    std::vector<std::vector<Entry>>& kind = table[slot / kVnums];
    if (kind.empty())
        kind.resize(kVnums);
    return kind[slot % kVnums];
}

} // namespace

WorldIndex::WorldIndex() : m_records(kTypes), m_references(kTypes)
{
}

std::size_t WorldIndex::slot(RecordType type, int vnum)
{
    return static_cast<std::size_t>(type) * kVnums + static_cast<std::size_t>(wrap16(vnum) + 32768);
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
        if (record.type != RecordType::ZoneCommand) {
            const std::size_t s = slot(record.type, record.vnum);
            insertInOrder(list(m_records, s), at, self);
            slots.push_back(static_cast<std::uint32_t>(s));
        }
        for (const RecordReference& ref : record.references) {
            const std::size_t s = slot(referencedType(ref.role), ref.vnum);
            insertInOrder(list(m_references, s), ReferenceLocation{at, ref.role, ref.span}, holder);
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
    for (const std::uint32_t s : m_slotsOf[id]) {
        if (s & kReferenceSlot)
            std::erase_if(list(m_references, s & ~kReferenceSlot), fromFile);
        else
            std::erase_if(list(m_records, s), inFile);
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
    const std::size_t s = slot(type, vnum);
    const auto& kind = m_records[s / kVnums];
    return kind.empty() ? std::span<const RecordLocation>{} : kind[s % kVnums];
}

std::span<const ReferenceLocation> WorldIndex::referencesTo(RecordType type, int vnum) const
{
    const std::size_t s = slot(type, vnum);
    const auto& kind = m_references[s / kVnums];
    return kind.empty() ? std::span<const ReferenceLocation>{} : kind[s % kVnums];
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
            if (record.type != RecordType::Zone && record.type != RecordType::ZoneCommand &&
                record.vnum >= zone.bottom && record.vnum <= zone.top)
                records.push_back({f, r});
        }
    }
    return records;
}

std::optional<int> WorldIndex::nextFreeVnum(RecordType type, const ZoneRange& zone) const
{
    for (int vnum = std::max(zone.bottom, 0); vnum <= zone.top; ++vnum)
        if (find(type, vnum).empty())
            return vnum;
    return std::nullopt;
}

int WorldIndex::nextFreeVnumInFile(RecordType type, std::size_t file) const
{
    int highest = -1;
    for (const ParsedRecord& record : m_files[file]->records())
        if (record.type == type)
            highest = std::max(highest, record.vnum);
    return highest + 1;
}

} // namespace tessary::world
