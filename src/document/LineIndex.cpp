#include "document/LineIndex.h"

#include <algorithm>

namespace tessary {

void LineIndex::replace(std::size_t first, std::size_t removed, const std::vector<int>& lines)
{
    first = std::min(first, m_lines.size());
    removed = std::min(removed, m_lines.size() - first);
    const auto at = m_lines.begin() + static_cast<std::ptrdiff_t>(first);
    if (lines.size() == removed) {
        // Typing inside a line changes no count: the sums stay good.
        if (std::equal(lines.begin(), lines.end(), at))
            return;
        std::copy(lines.begin(), lines.end(), at);
    } else {
        m_lines.erase(at, at + static_cast<std::ptrdiff_t>(removed));
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin(),
                       lines.end());
    }
    if (m_lines.empty())
        m_lines.push_back(1);
    m_before.resize(m_lines.size());
    m_validSums = std::min(m_validSums, first + 1);
}

void LineIndex::sumFrom(std::size_t paragraph) const
{
    // The sums are made again only from the first paragraph an edit changed
    // up to the one asked for.
    for (std::size_t p = std::max<std::size_t>(m_validSums, 1); p <= paragraph; ++p)
        m_before[p] = m_before[p - 1] + m_lines[p - 1];
    m_validSums = std::max(m_validSums, paragraph + 1);
}

int LineIndex::lineCount() const
{
    const std::size_t last = m_lines.size() - 1;
    return firstLineOf(last) + m_lines[last];
}

int LineIndex::firstLineOf(std::size_t paragraph) const
{
    paragraph = std::min(paragraph, m_lines.size() - 1);
    if (paragraph >= m_validSums)
        sumFrom(paragraph);
    return m_before[paragraph];
}

std::size_t LineIndex::paragraphOfLine(int line) const
{
    if (line <= 0)
        return 0;
    sumFrom(m_lines.size() - 1);
    // The last paragraph whose first line is at or before `line`.
    const auto after = std::upper_bound(m_before.begin(), m_before.end(), line);
    return static_cast<std::size_t>(after - m_before.begin()) - 1;
}

} // namespace tessary
