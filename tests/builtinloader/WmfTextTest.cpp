// Text bytes of metafile records decoded by the font's character set.
#include "platform/WmfText.h"

#include <gtest/gtest.h>

using namespace lv::wmf;

namespace {

struct Decoding
{
    QByteArray bytes;
    uint8_t charset;
    QString text;
};

class TextDecoding : public ::testing::TestWithParam<Decoding>
{
};

TEST_P(TextDecoding, FollowsTheCharset)
{
    EXPECT_EQ(decodeText(GetParam().bytes, GetParam().charset), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Charsets, TextDecoding,
    ::testing::Values(Decoding{"\x93\xfa\x96\x7b\x8c\xea", ShiftJisCharset, QStringLiteral(u"日本語")},
                      // Half-width katakana and the NEC row of circled digits.
                      Decoding{"\xb1\xb2\x87\x40", ShiftJisCharset, QStringLiteral(u"ｱｲ①")},
                      Decoding{"\x80 caf\xe9", AnsiCharset, QStringLiteral(u"€ café")},
                      Decoding{"\xcf\xf0\xe8", 204, QStringLiteral(u"При")},
                      Decoding{"\xc4\xe3\xba\xc3", Gb2312Charset, QStringLiteral(u"你好")},
                      Decoding{"\xe1", SymbolCharset, QStringLiteral(u"\u00e1")}));

TEST(TextPieces, DoubleByteCharactersKeepBothBytes)
{
    const auto pieces = decodeTextPieces(QByteArray("A\x93\xfa\xb1"), ShiftJisCharset);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "A");
    EXPECT_EQ(pieces[1].text, QStringLiteral(u"日"));
    EXPECT_EQ(pieces[1].firstByte, 1);
    EXPECT_EQ(pieces[1].byteCount, 2);
    EXPECT_EQ(pieces[2].text, QStringLiteral(u"ｱ"));
    EXPECT_EQ(pieces[2].firstByte, 3);
}

TEST(TextPieces, LoneLeadByteAtTheEndIsOneCharacter)
{
    const auto pieces = decodeTextPieces(QByteArray("A\x93"), ShiftJisCharset);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].byteCount, 1);
}

} // namespace
