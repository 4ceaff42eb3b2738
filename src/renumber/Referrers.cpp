/*
 * Reads the number at the start of a field's text and lists the places that name a record.
 */
#include "renumber/Referrers.h"

#include <charconv>
#include <string_view>

namespace tessary::renumber {

using namespace tessary::world;

std::optional<int> leadingNumber(std::string_view text)
{
    std::size_t at = text.find_first_not_of(" \t");
    if (at == text.npos)
        return std::nullopt;
    // from_chars accepts a minus sign but no plus, so the plus is stepped over: " +12x" gives 12.
    if (text[at] == '+')
        ++at;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    // A number too large for int also counts as none.
    if (error != std::errc() || end == text.data() + at)
        return std::nullopt;
    return value;
}

std::vector<Referrer> Referrers::of(RecordType type, int vnum) const
{
    std::vector<Referrer> found;
    for (const ReferenceLocation& at : m_world.referencesTo(type, vnum)) {
        const RecordReference& ref = m_world.reference(at);
        if (ref.role != ReferenceRole::ZoneBottom && ref.role != ReferenceRole::ZoneTop)
            found.push_back({at.from, ref.span});
    }
    return found;
}

} // namespace tessary::renumber
