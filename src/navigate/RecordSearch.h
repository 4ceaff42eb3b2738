#pragma once

#include "navigate/RecordLinks.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::navigate {

// A record Go to Record can find.
struct SearchEntry {
    world::RecordType type = world::RecordType::Room;
    int vnum = 0;
    std::string name; // as its file has it
    Place place;      // its "#" line
    // Another text being edited (numbered by the caller), `place.offset` a
    // character of it; none: the document or the world's file.
    std::optional<std::size_t> other = std::nullopt;
};

// The records of a world, found by a vnum or by words of their names as one
// types: "3001" finds record 3001 and then the vnums that start with it;
// "temple" or "city guard" the records whose names hold every word, those
// whose words start with them first. Case does not count.
class RecordSearch {
public:
    void add(SearchEntry entry);
    // The records of the document and of the world (the document's file
    // left out: the document's records stand for it; so are the files
    // `leftOut`, whose texts being edited are added by the caller).
    static RecordSearch of(const Records& records, const std::vector<std::size_t>& leftOut = {});

    std::size_t size() const { return m_entries.size(); }
    const SearchEntry& entry(std::size_t index) const { return m_entries[index]; }

    // The entries matching `query`, best first, at most `limit` of them.
    std::vector<std::size_t> match(std::string_view query, std::size_t limit) const;

private:
    std::vector<SearchEntry> m_entries;
    std::vector<std::string> m_lowered; // each entry's name in lower case
    std::vector<std::string> m_numbers; // each entry's vnum as text
};

} // namespace tessary::navigate
