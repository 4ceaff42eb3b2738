#include "renumber/Referrers.h"

#include <charconv>
#include <string_view>

namespace tessary::renumber {

using namespace tessary::world;

namespace {

// A container object's type, and the value that holds its key's vnum.
constexpr int kContainerType = 15;
constexpr int kContainerKeyValue = 2;

} // namespace

std::optional<int> leadingNumber(std::string_view text)
{
    std::size_t at = text.find_first_not_of(" \t");
    if (at == text.npos)
        return std::nullopt;
    if (text[at] == '+')
        ++at;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + at)
        return std::nullopt;
    return value;
}

std::vector<Referrer> Referrers::of(RecordType type, int vnum)
{
    std::vector<Referrer> found;
    for (const ReferenceLocation& at : m_world.referencesTo(type, vnum)) {
        const RecordReference& ref = m_world.reference(at);
        if (ref.role != ReferenceRole::ZoneBottom && ref.role != ReferenceRole::ZoneTop)
            found.push_back({at.from, ref.span});
    }
    if (type != RecordType::Object)
        return found;
    if (!m_containerKeys) {
        m_containerKeys.emplace();
        for (std::size_t f = 0; f < m_world.fileCount(); ++f) {
            const ParsedFile& file = m_world.file(f);
            if (file.kind != FileKind::Object)
                continue;
            const std::vector<ParsedRecord>& records = file.records();
            for (std::size_t r = 0; r < records.size(); ++r) {
                const Field* kind = records[r].field("typeNumber");
                const Field* key = records[r].field("values", kContainerKeyValue);
                if (!kind || !key || leadingNumber(kind->text) != kContainerType)
                    continue;
                if (const std::optional<int> keyVnum = leadingNumber(key->text);
                    keyVnum && *keyVnum > 0)
                    (*m_containerKeys)[*keyVnum].push_back({{f, r}, key->span});
            }
        }
    }
    if (const auto it = m_containerKeys->find(vnum); it != m_containerKeys->end())
        found.insert(found.end(), it->second.begin(), it->second.end());
    return found;
}

} // namespace tessary::renumber
