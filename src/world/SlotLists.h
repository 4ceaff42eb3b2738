#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessary::world {

// A list of entries for each of many numbered slots, in a few bytes a slot:
// a slot holds the number of its list (0 for none), and only the slots in
// use have one. Slots come in `groups` of `groupSize`; a group's slot
// numbers are made when its first list is.
template <class Entry>
class SlotLists {
public:
    SlotLists(std::size_t groups, std::size_t groupSize) : m_groups(groups), m_groupSize(groupSize)
    {
    }

    // The list of `slot`, made when it has none.
    std::vector<Entry>& at(std::size_t slot)
    {
        std::vector<std::uint32_t>& group = m_groups[slot / m_groupSize];
        if (group.empty())
            group.assign(m_groupSize, 0);
        std::uint32_t& list = group[slot % m_groupSize];
        if (list == 0) {
            m_lists.emplace_back();
            list = static_cast<std::uint32_t>(m_lists.size());
        }
        return m_lists[list - 1];
    }

    std::span<const Entry> get(std::size_t slot) const
    {
        const std::vector<std::uint32_t>& group = m_groups[slot / m_groupSize];
        if (group.empty() || group[slot % m_groupSize] == 0)
            return {};
        return m_lists[group[slot % m_groupSize] - 1];
    }

    // The bytes the lists hold.
    std::size_t bytes() const
    {
        std::size_t total = m_lists.capacity() * sizeof(std::vector<Entry>);
        for (const std::vector<Entry>& list : m_lists)
            total += list.capacity() * sizeof(Entry);
        for (const std::vector<std::uint32_t>& group : m_groups)
            total += group.capacity() * sizeof(std::uint32_t);
        return total;
    }

private:
    std::vector<std::vector<std::uint32_t>> m_groups;
    std::size_t m_groupSize;
    std::vector<std::vector<Entry>> m_lists;
};

} // namespace tessary::world
