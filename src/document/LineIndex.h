#pragma once

#include <cstddef>
#include <vector>

namespace tessary {

// Where the lines of a document start, kept by paragraph: the text is a row
// of paragraphs, each holding one or more lines. The index keeps how many
// lines each paragraph holds and their running sum, so that a paragraph's
// first line and the paragraph of a line are found at once, and an edit
// only replaces the counts of the paragraphs it touched.
class LineIndex {
public:
    // An index of one paragraph of one line (an empty document).
    LineIndex() = default;

    // Paragraphs [first, first + removed) are replaced by paragraphs holding
    // `lines[0]`, `lines[1]`, ... lines.
    void replace(std::size_t first, std::size_t removed, const std::vector<int>& lines);

    std::size_t paragraphCount() const { return m_lines.size(); }
    int lineCount() const;
    int linesOf(std::size_t paragraph) const { return m_lines[paragraph]; }
    // The number of the paragraph's first line.
    int firstLineOf(std::size_t paragraph) const;
    // The paragraph that holds `line` (the last one for a line beyond the
    // end, the first for one before the start).
    std::size_t paragraphOfLine(int line) const;

private:
    void sumFrom(std::size_t paragraph) const;

    std::vector<int> m_lines{1};
    // m_before[p]: the lines before paragraph p; valid below m_validSums.
    mutable std::vector<int> m_before{0};
    mutable std::size_t m_validSums = 1;
};

} // namespace tessary
