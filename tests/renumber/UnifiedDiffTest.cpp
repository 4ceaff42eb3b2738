// The unified diff of a file's edits: hunks with three lines around each
// change, changes near each other in one hunk, a last line without its end.

#include "renumber/UnifiedDiff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tessary::renumber;

// The span of the first `text` at or after `from` in `bytes`.
tessary::world::Span spanOf(const std::string& bytes, const std::string& text, std::size_t from = 0)
{
    // The text must occur at or after from, since the result of find is used unchecked.
    const std::size_t at = bytes.find(text, from);
    // The end is exclusive: "9\n" in kLines gives {16, 18}.
    return {at, at + text.size()};
}

const std::string kLines = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n";

TEST(UnifiedDiff, HunksJoinWhenTheirContextsMeet)
{
    const struct {
        std::string name;
        std::vector<Edit> edits;
        std::string diff;
    } rows[] = {
        {"one line in the middle",
         {{spanOf(kLines, "9\n"), "90\n"}},
         "--- a/f\n+++ b/f\n@@ -6,7 +6,7 @@\n 6\n 7\n 8\n-9\n+90\n 10\n 11\n 12\n"},
        {"six lines apart: one hunk",
         {{spanOf(kLines, "2\n"), "20\n"}, {spanOf(kLines, "9\n"), "90\n"}},
         "--- a/f\n+++ b/f\n@@ -1,12 +1,12 @@\n 1\n-2\n+20\n 3\n 4\n 5\n 6\n 7\n 8\n-9\n+90\n"
         " 10\n 11\n 12\n"},
        {"seven lines apart: two hunks",
         {{spanOf(kLines, "2\n"), "20\n"}, {spanOf(kLines, "10\n"), "100\n"}},
         "--- a/f\n+++ b/f\n@@ -1,5 +1,5 @@\n 1\n-2\n+20\n 3\n 4\n 5\n@@ -7,7 +7,7 @@\n 7\n 8\n"
         " 9\n-10\n+100\n 11\n 12\n 13\n"},
        {"two numbers on one line, lines joined",
         {{spanOf(kLines, "17"), "170"}, {spanOf(kLines, "18"), "180"}},
         "--- a/f\n+++ b/f\n@@ -14,5 +14,5 @@\n 14\n 15\n 16\n-17\n-18\n+170\n+180\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(unifiedDiff("f", kLines, row.edits), row.diff);
    }
}

TEST(UnifiedDiff, LastLineWithoutItsEndIsMarked)
{
    // Offset 5 is the line end after #3001, so the empty span {5, 5} inserts there and makes
    // #30011; {8, 9} replaces the final $.
    const std::string bytes = "#3001\nS\n$";
    EXPECT_EQ(unifiedDiff("wld/30.wld", bytes, std::vector<Edit>{{{5, 5}, "1"}, {{8, 9}, "$~"}}),
              "--- a/wld/30.wld\n+++ b/wld/30.wld\n@@ -1,3 +1,3 @@\n-#3001\n+#30011\n S\n-$\n"
              "\\ No newline at end of file\n+$~\n\\ No newline at end of file\n");
}

TEST(UnifiedDiff, NothingChangedIsNoDiff)
{
    EXPECT_EQ(unifiedDiff("f", kLines, {}), "");
    // An edit that puts back the same text gives no diff, not even the two header lines.
    EXPECT_EQ(unifiedDiff("f", kLines, std::vector<Edit>{{spanOf(kLines, "4"), "4"}}), "");
}

} // namespace
