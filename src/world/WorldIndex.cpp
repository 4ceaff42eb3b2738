#include "world/WorldIndex.h"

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

std::uint64_t WorldIndex::key(RecordType type, int vnum)
{
    return static_cast<std::uint64_t>(type) << 32 | static_cast<std::uint32_t>(vnum);
}

std::size_t WorldIndex::add(ParsedFile file)
{
    m_files.push_back(std::move(file));
    index(m_files.size() - 1);
    return m_files.size() - 1;
}

void WorldIndex::replace(std::size_t id, ParsedFile file)
{
    unindex(id);
    m_files[id] = std::move(file);
    index(id);
}

void WorldIndex::index(std::size_t id)
{
    const std::vector<ParsedRecord>& records = m_files[id].records();
    for (std::size_t r = 0; r < records.size(); ++r) {
        const ParsedRecord& record = records[r];
        const RecordLocation at{id, r};
        if (record.type != RecordType::ZoneCommand)
            insertInOrder(m_records[key(record.type, record.vnum)], at, self);
        for (const RecordReference& ref : record.references)
            insertInOrder(m_references[key(referencedType(ref.role), ref.vnum)],
                          ReferenceLocation{at, ref.role, ref.span}, holder);
    }
}

void WorldIndex::unindex(std::size_t id)
{
    for (const ParsedRecord& record : m_files[id].records()) {
        if (record.type != RecordType::ZoneCommand)
            if (const auto it = m_records.find(key(record.type, record.vnum));
                it != m_records.end()) {
                std::erase_if(it->second, [id](const RecordLocation& at) { return at.file == id; });
                if (it->second.empty())
                    m_records.erase(it);
            }
        for (const RecordReference& ref : record.references)
            if (const auto it = m_references.find(key(referencedType(ref.role), ref.vnum));
                it != m_references.end()) {
                std::erase_if(it->second,
                              [id](const ReferenceLocation& at) { return at.from.file == id; });
                if (it->second.empty())
                    m_references.erase(it);
            }
    }
}

bool WorldIndex::hasFilesOf(FileKind kind) const
{
    return std::any_of(m_files.begin(), m_files.end(),
                       [kind](const ParsedFile& f) { return f.kind == kind; });
}

std::span<const RecordLocation> WorldIndex::find(RecordType type, int vnum) const
{
    const auto it = m_records.find(key(type, vnum));
    return it == m_records.end() ? std::span<const RecordLocation>{} : it->second;
}

std::span<const ReferenceLocation> WorldIndex::referencesTo(RecordType type, int vnum) const
{
    const auto it = m_references.find(key(type, vnum));
    return it == m_references.end() ? std::span<const ReferenceLocation>{} : it->second;
}

std::vector<ZoneRange> WorldIndex::zones() const
{
    std::vector<ZoneRange> zones;
    for (std::size_t f = 0; f < m_files.size(); ++f) {
        const ParsedFile& file = m_files[f];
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
        const std::vector<ParsedRecord>& list = m_files[f].records();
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
    for (const ParsedRecord& record : m_files[file].records())
        if (record.type == type)
            highest = std::max(highest, record.vnum);
    return highest + 1;
}

} // namespace tessary::world
