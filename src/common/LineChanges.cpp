/*
 * Compares two texts line by line and lists the lines that go and come. Both are cut into views, a
 * table of common subsequence lengths is filled from the ends backwards, and a walk from the front
 * follows the table to collect the changes. Time and memory grow with the product of the two line
 * counts.
 */
#include "common/LineChanges.h"

#include <algorithm>
#include <cstddef>

namespace tessary {

namespace {

std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A CR is dropped only when an LF follows it; one that ends the text stays part of its
        // line.
        if (line.ends_with('\r') && end < text.size())
            line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    return lines;
}

} // namespace

std::vector<LineChange> lineChanges(std::string_view before, std::string_view after)
{
    const std::vector<std::string_view> a = linesOf(before);
    const std::vector<std::string_view> b = linesOf(after);
    // common[i][j]: the longest run of common lines of a[i..] and b[j..].
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<LineChange> changes;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            ++i;
            ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            changes.push_back({static_cast<int>(i + 1), true, std::string(a[i])});
            ++i;
        } else {
            changes.push_back({static_cast<int>(j + 1), false, std::string(b[j])});
            ++j;
        }
    }
    return changes;
}

std::string describeLineChanges(const std::vector<LineChange>& changes)
{
    std::string text;
    for (const LineChange& change : changes) {
        if (!text.empty())
            text += '\n';
        text += "line " + std::to_string(change.line) + ": " + (change.removed ? "- " : "+ ") +
                change.text;
    }
    return text;
}

} // namespace tessary
