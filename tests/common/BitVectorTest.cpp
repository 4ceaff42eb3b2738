/*
 * Pins the two written forms of a flag set, a decimal sum of powers of two and a string of
 * letters, and the reading of either form back into flags.
 */
#include "common/BitVector.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

// Every number in set must be below size, because the indexing is unchecked.
FlagSet flags(std::initializer_list<int> set, std::size_t size = 32)
{
    FlagSet f(size, false);
    for (int k : set)
        f[static_cast<std::size_t>(k)] = true;
    return f;
}

TEST(BitVector, NumericFormIsTheSumOfPowersOfTwo)
{
    EXPECT_EQ(numericForm(flags({})), "0");
    EXPECT_EQ(numericForm(flags({0, 3})), "9");
    EXPECT_EQ(numericForm(flags({1, 5})), "34");
    EXPECT_EQ(numericForm(flags({0, 1, 2, 3, 4, 5, 6})), "127");
    // 2 to the power 31 no longer fits a signed 32-bit integer.
    EXPECT_EQ(numericForm(flags({31})), "2147483648");
}

TEST(BitVector, LetterFormIsOneLetterPerFlagAscending)
{
    EXPECT_EQ(letterForm(flags({})), "0");
    EXPECT_EQ(letterForm(flags({0, 2, 3})), "acd");
    EXPECT_EQ(letterForm(flags({3, 0})), "ad");
    EXPECT_EQ(letterForm(flags({25})), "z");
    EXPECT_EQ(letterForm(flags({26, 27})), "AB");
}

} // namespace
} // namespace tessary

namespace {

struct WrittenFlags {
    std::string_view text;
    tessary::FlagSet flags;
};

// Expected sets end at their highest flag: "b" gives two entries, "0" none. In "a-c" the dash sets
// nothing and makes no range, so flag 1 stays false.
TEST(FlagSetOf, ReadsEitherFormAsTheServerDoes)
{
    const std::vector<WrittenFlags> cases{
        {"0", {}},
        {"9", {true, false, false, true}},
        {"ad", {true, false, false, true}},
        {"b", {false, true}},
        {"aB",
         [] {
             tessary::FlagSet f(28, false);
             f[0] = true;
             f[27] = true;
             return f;
         }()},
        {"a-c", {true, false, true}},
    };
    for (const WrittenFlags& c : cases)
        EXPECT_EQ(tessary::flagSetOf(c.text), c.flags) << c.text;
}

} // namespace
