#include "common/RecordText.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

TEST(RecordText, EveryLineEndsWithCrLf)
{
    const std::string text =
        RecordText{}.line("#3001").textField("The Temple").line("0 d 0").text();
    EXPECT_EQ(text, "#3001\r\nThe Temple~\r\n0 d 0\r\n");
}

TEST(RecordText, DescriptionGetsItsLineEndOnce)
{
    EXPECT_EQ(RecordText{}.description("A room.").text(), "A room.\r\n~\r\n");
    EXPECT_EQ(RecordText{}.description("A room.\r\n").text(), "A room.\r\n~\r\n");
    EXPECT_EQ(RecordText{}.description("").text(), "\r\n~\r\n");
    EXPECT_EQ(RecordText{}.description("Two\r\nlines").text(), "Two\r\nlines\r\n~\r\n");
    // A lone LF is not a line end of a world file.
    EXPECT_EQ(RecordText{}.description("A\n").text(), "A\n\r\n~\r\n");
}

TEST(RecordText, LastLineFieldEndsWithTildeOnItsLastLine)
{
    struct Row {
        const char* typed;
        const char* written;
    };
    const Row rows[] = {
        {"A brass lantern lies here.", "A brass lantern lies here.~\r\n"},
        {"A brass lantern lies here.\r\n", "A brass lantern lies here.~\r\n"},
        {"Two\r\nlines.\r\n\r\n", "Two\r\nlines.~\r\n"},
        {"", "~\r\n"},
        {"\r\n", "~\r\n"},
        // A lone LF is not a line end of a world file: kept as typed.
        {"A\n", "A\n~\r\n"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RecordText{}.lastLineField(row.typed).text(), row.written) << row.typed;
}

} // namespace
} // namespace tessary
