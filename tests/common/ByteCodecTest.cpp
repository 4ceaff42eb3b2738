#include "common/ByteCodec.h"

#include <gtest/gtest.h>

namespace tessary {
namespace {

using bytecodec::decode;
using bytecodec::encode;

TEST(ByteCodec, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    all += "\r\nA\nB\rC\r\r\nD\n\rE\r\n\r\n";
    const auto back = encode(decode(all));
    EXPECT_EQ(back.bytes, all);
    EXPECT_EQ(back.replaced, 0u);
}

TEST(ByteCodec, CrLfIsOneParagraphBreakAndStrayBreaksAreVisible)
{
    EXPECT_EQ(decode("a\r\nb"), u"a\nb");
    EXPECT_EQ(decode("a\rb"), u"a\u240Db");
    EXPECT_EQ(decode("a\nb"), u"a\u240Ab");
    EXPECT_EQ(decode(std::string("\0\t\x7f", 3)), u"\u2400\t\u2421");
    EXPECT_EQ(decode("\xA0\xE9"), u"\u00A0\u00E9");
}

TEST(ByteCodec, ParagraphSeparatorsBecomeCrLf)
{
    EXPECT_EQ(encode(u"a\u2029b\u2028c\nd").bytes, "a\r\nb\r\nc\r\nd");
}

TEST(ByteCodec, CharactersWithNoByteBecomeQuestionMarks)
{
    const auto euro = encode(u"5 \u20AC and \U0001F600!");
    EXPECT_EQ(euro.bytes, "5 ? and ?!");
    EXPECT_EQ(euro.replaced, 2u);
    EXPECT_FALSE(bytecodec::representable(u'\u20AC'));
    EXPECT_TRUE(bytecodec::representable(u'\u00FF'));
}

} // namespace
} // namespace tessary
