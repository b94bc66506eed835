// Text bytes of metafile records decoded by the font's character set.
#include "CaseNames.h"
#include "platform/WmfText.h"

#include <gtest/gtest.h>

using namespace lv::wmf;

namespace {

// Runs the text decoder over byte strings with known Unicode results, one charset per row, then
// checks how the piecewise decoder splits Shift_JIS. The rows feed the parameterised test; the
// TextPieces tests stand alone and look at byte offsets too.
struct Decoding
{
    const char *what;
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
    ::testing::Values(Decoding{"Shift_JIS kanji", "\x93\xfa\x96\x7b\x8c\xea", ShiftJisCharset, QStringLiteral(u"日本語")},
                      Decoding{"Shift_JIS half-width katakana and NEC circled digit", "\xb1\xb2\x87\x40", ShiftJisCharset, QStringLiteral(u"ｱｲ①")},
                      Decoding{"Windows Latin", "\x80 caf\xe9", AnsiCharset, QStringLiteral(u"€ café")},
                      Decoding{"Cyrillic", "\xcf\xf0\xe8", 204, QStringLiteral(u"При")},
                      Decoding{"Chinese GBK", "\xc4\xe3\xba\xc3", Gb2312Charset, QStringLiteral(u"你好")},
                      Decoding{"Symbol as Latin-1", "\xe1", SymbolCharset, QStringLiteral(u"\u00e1")}),
    naming::ByWhat());

// Offsets count bytes, not characters: 41 is byte 0, 93 fa is one kanji at bytes 1 and 2, and b1
// is a single-byte katakana, so the third piece starts at 3.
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

// A lead byte with no trail byte still yields a piece, and its count of 1 stays within the input.
TEST(TextPieces, LoneLeadByteAtTheEndIsOneCharacter)
{
    const auto pieces = decodeTextPieces(QByteArray("A\x93"), ShiftJisCharset);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].byteCount, 1);
}

} // namespace
