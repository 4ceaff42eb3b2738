/*
 * Tests an index that keeps the number of lines of each paragraph and converts between line and
 * paragraph numbers. Each test edits the index with replace() and passes it to expectMatches(),
 * which works out the same answers by adding up a plain list. The list must get the same edits as
 * the index, or the comparison means nothing.
 */
#include "document/LineIndex.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace tessary {
namespace {

// The first line of each paragraph and the paragraph of each line, counted
// the plain way from the paragraphs' line counts.
void expectMatches(const LineIndex& index, const std::vector<int>& lines)
{
    // Ends the check here if the sizes differ, since the loop below uses the list's positions for
    // the index.
    ASSERT_EQ(index.paragraphCount(), lines.size());
    EXPECT_EQ(index.lineCount(), std::accumulate(lines.begin(), lines.end(), 0));
    int first = 0;
    for (std::size_t p = 0; p < lines.size(); ++p) {
        EXPECT_EQ(index.firstLineOf(p), first) << "paragraph " << p;
        for (int l = first; l < first + lines[p]; ++l)
            EXPECT_EQ(index.paragraphOfLine(l), p) << "line " << l;
        first += lines[p];
    }
    // Lines past the end belong to the last paragraph and negative ones to the first.
    EXPECT_EQ(index.paragraphOfLine(first + 10), lines.size() - 1);
    EXPECT_EQ(index.paragraphOfLine(-3), 0u);
}

TEST(LineIndex, EmptyDocumentIsOneParagraphOfOneLine)
{
    LineIndex index;
    expectMatches(index, {1});
}

TEST(LineIndex, EditsReplaceTheParagraphsTheyTouch)
{
    LineIndex index;
    // The arguments are the first paragraph, how many are taken away and the line counts put in
    // their place. A new index has one paragraph, which this replaces.
    index.replace(0, 1, {3, 1, 64, 2});
    expectMatches(index, {3, 1, 64, 2});
    index.replace(1, 2, {5}); // two paragraphs joined
    expectMatches(index, {3, 5, 2});
    index.replace(3, 0, {7, 7}); // added at the end
    expectMatches(index, {3, 5, 2, 7, 7});
    index.replace(2, 1, {2}); // typing inside a line: the counts stay
    expectMatches(index, {3, 5, 2, 7, 7});
    index.replace(0, 5, {}); // all gone: an empty document
    expectMatches(index, {1});
}

TEST(LineIndex, ManyEditsAgreeWithCountingAgain)
{
    // A fixed seed, so a failure comes back with the same edits.
    std::mt19937 random(7);
    LineIndex index;
    std::vector<int> lines{1};
    for (int edit = 0; edit < 300; ++edit) {
        const std::size_t first = random() % lines.size();
        // Takes away up to two paragraphs but never more than remain from first: with one left,
        // the modulus is 2 and the result 0 or 1.
        const std::size_t removed = random() % std::min<std::size_t>(3, lines.size() - first + 1);
        std::vector<int> added(random() % 4);
        for (int& n : added)
            n = 1 + static_cast<int>(random() % 70);
        // The index turns into one paragraph of one line when emptied, but the plain list would
        // stay empty, so such an edit puts in a line.
        if (lines.size() - removed + added.size() == 0)
            added.push_back(1);
        index.replace(first, removed, added);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                    lines.begin() + static_cast<std::ptrdiff_t>(first + removed));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), added.begin(),
                     added.end());
        // A check walks through all lines, so it is made at every fiftieth edit and once at the
        // end.
        if (edit % 50 == 0)
            expectMatches(index, lines);
    }
    expectMatches(index, lines);
}

} // namespace
} // namespace tessary
