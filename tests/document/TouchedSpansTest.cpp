/*
 * Checks that TouchedSpans folds a run of edits into stretches, each giving a range of the current
 * text and the range of the base text it took the place of. A table pins the exact stretches for
 * short runs of edits. A random run then keeps a real text in step with the edits and, after each
 * one, has expectSplicesBack walk text and base side by side along the stretches.
 */
#include "document/TouchedSpans.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace tessary {
namespace {

struct Edit {
    // The position counts in the text as the earlier edits left it: in "three apart", position 500
    // is base 498 because two characters were added before it.
    int position, removed, added;
};

struct Case {
    const char* name;
    std::vector<Edit> edits;
    // Each row is start, end, baseStart, baseEnd, with the ends exclusive: {4, 4, 4, 7} means
    // nothing is left where base characters 4 to 6 were.
    std::vector<TouchedSpans::Span> expected;
};

TEST(TouchedSpans, EditsMakeTheStretchesTheyTouch)
{
    const std::vector<Case> cases = {
        {"one character typed", {{10, 0, 1}}, {{10, 11, 10, 10}}},
        {"typing on", {{10, 0, 1}, {11, 0, 1}, {12, 0, 1}}, {{10, 13, 10, 10}}},
        {"a deletion", {{4, 3, 0}}, {{4, 4, 4, 7}}},
        {"three apart, top middle end",
         {{5, 0, 2}, {500, 1, 1}, {1000, 2, 0}},
         {{5, 7, 5, 5}, {500, 501, 498, 499}, {1000, 1000, 998, 1000}}},
        {"an edit before a stretch moves it",
         {{100, 0, 4}, {10, 5, 1}},
         {{10, 11, 10, 15}, {96, 100, 100, 100}}},
        {"an edit over two stretches joins them",
         {{10, 0, 2}, {20, 0, 2}, {8, 16, 1}},
         {{8, 9, 8, 20}}},
        {"an edit within a stretch keeps its base", {{10, 4, 8}, {12, 2, 0}}, {{10, 16, 10, 14}}},
        {"an edit running past a stretch's end", {{10, 0, 3}, {12, 5, 0}}, {{10, 12, 10, 14}}},
        {"no change at all", {{7, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        TouchedSpans spans;
        for (const Edit& e : c.edits)
            spans.edit(e.position, e.removed, e.added);
        ASSERT_EQ(spans.spans().size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const auto& got = spans.spans()[i];
            const auto& want = c.expected[i];
            EXPECT_EQ(got.start, want.start) << c.name << " #" << i;
            EXPECT_EQ(got.end, want.end) << c.name << " #" << i;
            EXPECT_EQ(got.baseStart, want.baseStart) << c.name << " #" << i;
            EXPECT_EQ(got.baseEnd, want.baseEnd) << c.name << " #" << i;
        }
    }
}

// Random edits of a text whose characters are their places in the base (and
// -1 for a new one): between the stretches the text must be the base's, in
// order and whole, and the stretches must say where in the base they were.
void expectSplicesBack(const TouchedSpans& spans, const std::vector<int>& text, int baseSize)
{
    int at = 0;
    int baseAt = 0;
    auto untouched = [&](int to) {
        for (; at < to; ++at, ++baseAt)
            ASSERT_EQ(text[static_cast<std::size_t>(at)], baseAt) << "at " << at;
    };
    for (const auto& s : spans.spans()) {
        ASSERT_LE(at, s.start);
        untouched(s.start);
        ASSERT_EQ(s.baseStart, baseAt);
        ASSERT_LE(s.baseStart, s.baseEnd);
        baseAt = s.baseEnd;
        at = s.end;
    }
    untouched(static_cast<int>(text.size()));
    // Catches characters deleted from the end of the text that no stretch reports, which the walk
    // above would not notice.
    EXPECT_EQ(baseAt, baseSize);
}

TEST(TouchedSpans, RandomEditsSpliceBackToTheText)
{
    // A limit of 3 forces stretches to be merged. A merged one may cover unchanged characters,
    // which passes because nothing here looks inside a stretch.
    for (std::size_t limit : {std::size_t{1024}, std::size_t{3}}) {
        std::mt19937 random(23);
        const int baseSize = 2000;
        std::vector<int> text(baseSize);
        for (int i = 0; i < baseSize; ++i)
            text[static_cast<std::size_t>(i)] = i;
        TouchedSpans spans(limit);
        for (int step = 0; step < 400; ++step) {
            const int size = static_cast<int>(text.size());
            const int position = static_cast<int>(random() % static_cast<unsigned>(size + 1));
            // At the end of the text size - position is 0, so the remainder is by 1 and nothing is
            // removed.
            const int removed = static_cast<int>(
                random() % static_cast<unsigned>(std::min(size - position, 9) + 1));
            const int added = static_cast<int>(random() % 6);
            text.erase(text.begin() + position, text.begin() + position + removed);
            // No base place is -1, so a new character left outside the stretches fails the check.
            text.insert(text.begin() + position, static_cast<std::size_t>(added), -1);
            spans.edit(position, removed, added);
            ASSERT_LE(spans.spans().size(), limit);
            expectSplicesBack(spans, text, baseSize);
            // A fatal failure returns only from the helper it happens in, so the loop has to stop
            // itself.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

} // namespace
} // namespace tessary
