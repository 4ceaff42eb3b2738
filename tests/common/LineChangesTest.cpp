/*
 * Runs lineChanges over pairs of before and after texts, and checks how describeLineChanges joins
 * changes with a line feed and no final one.
 */
#include "common/LineChanges.h"

#include <gtest/gtest.h>

namespace {

using tessary::LineChange;

struct ChangeCase {
    std::string_view label;
    std::string_view before;
    std::string_view after;
    // Lines count from 1, and true marks a line that goes, numbered in the old text; false is
    // numbered in the new. D0 moved up gives {2, false} and {4, true}.
    std::vector<LineChange> changes;
};

TEST(LineChanges, ListsTheLinesThatGoAndCome)
{
    const std::vector<ChangeCase> cases{
        {"the same text", "#1\r\nA~\r\nS\r\n", "#1\r\nA~\r\nS\r\n", {}},
        {"one line other",
         "#1\r\nA~\r\n30 8 0\r\nS\r\n",
         "#1\r\nA~\r\n30 d 0\r\nS\r\n",
         {{3, true, "30 8 0"}, {3, false, "30 d 0"}}},
        {"a block moved down",
         "#1\r\nE\r\nk~\r\nD0\r\nS\r\n",
         "#1\r\nD0\r\nE\r\nk~\r\nS\r\n",
         {{2, false, "D0"}, {4, true, "D0"}}},
        {"a line added at the end", "#1\r\nS\r\n", "#1\r\nS\r\n\r\n", {{3, false, ""}}},
    };
    for (const ChangeCase& c : cases)
        EXPECT_EQ(tessary::lineChanges(c.before, c.after), c.changes) << c.label;
}

TEST(LineChanges, DescribedOneALine)
{
    EXPECT_EQ(tessary::describeLineChanges({{3, true, "30 8 0"}, {3, false, "30 d 0"}}),
              "line 3: - 30 8 0\nline 3: + 30 d 0");
}

} // namespace
