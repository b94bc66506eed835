// The program's arithmetic and the text helpers of the platform layer.
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "platform/VbError.h"
#include "platform/VbMath.h"

#include <gtest/gtest.h>

using namespace lv;

// Pins down the results of the number conversions, the wildcard matching and the text decoding by
// example. Conversions that cannot give a value throw a VbError, and its number tells unreadable
// text (13) from a value out of range (6).
TEST(VbMath, RoundsHalvesToEven)
{
    EXPECT_EQ(vb::roundHalfEven(2.5), 2);
    // Together with 2.5 this rules out both plain truncation and rounding halves up: 2.5 goes down
    // to 2, 3.5 up to 4.
    EXPECT_EQ(vb::roundHalfEven(3.5), 4);
    EXPECT_EQ(vb::roundHalfEven(-2.5), -2);
    EXPECT_EQ(vb::cInt(1000.5), 1000);
    EXPECT_EQ(vb::cInt(1001.5), 1002);
}

TEST(VbMath, TextToNumbersRaiseTheProgramsErrors)
{
    EXPECT_EQ(vb::textToInt32(" 2000 "), 2000);
    EXPECT_EQ(vb::textToInt16("5745"), 5745);
    EXPECT_FLOAT_EQ(vb::textToSingle("3.5"), 3.5f);
    auto number = [](auto fn) {
        try {
            fn();
        } catch (const VbError &e) {
            return e.number();
        }
        // Reached when nothing was thrown; 0 matches none of the expected numbers, so a conversion
        // that wrongly succeeds fails the test.
        return 0;
    };
    EXPECT_EQ(number([] { vb::textToInt32("abc"); }), 13);
    EXPECT_EQ(number([] { vb::textToInt32(""); }), 13);
    // 40000 is a readable number but exceeds the 16-bit limit of 32767, hence 6 and not 13.
    EXPECT_EQ(number([] { vb::textToInt16("40000"); }), 6);
    EXPECT_EQ(number([] { vb::checkedIncrement16(32767); }), 6);
    EXPECT_TRUE(vb::textToBool("True"));
    EXPECT_TRUE(vb::textToBool("-1"));
    EXPECT_FALSE(vb::textToBool("0"));
    // val() takes the leading digits and stops at the first letter; without digits it gives 0
    // instead of an error.
    EXPECT_EQ(vb::val("12abc"), 12);
    EXPECT_EQ(vb::val("x"), 0);
}

TEST(VbMath, WritesNumbersInTheGeneralFormat)
{
    EXPECT_EQ(vb::str(2000), "2000");
    EXPECT_EQ(vb::singleText(3.5f), "3.5");
    EXPECT_EQ(vb::singleText(6.0f), "6");
}

struct WildcardCase {
    const char *name;
    const char *pattern;
    bool matches;
};

class Wildcard : public ::testing::TestWithParam<WildcardCase>
{
};

TEST_P(Wildcard, MatchesCaseInsensitivelyWithStarAndQuestionMark)
{
    EXPECT_EQ(FileSystem::matchesWildcard(GetParam().name, GetParam().pattern), GetParam().matches)
        << GetParam().name << " ~ " << GetParam().pattern;
}

// A pattern must cover the whole name, so "*.bmp" refuses photo.bmpx. Brackets stand for
// themselves, a star also matches nothing, and a question mark needs exactly one character.
INSTANTIATE_TEST_SUITE_P(Cases, Wildcard, ::testing::Values(
    WildcardCase{"Photo.BMP", "*.bmp", true}, WildcardCase{"photo.bmp", "p?oto.*", true},
    WildcardCase{"photo.bmpx", "*.bmp", false}, WildcardCase{"a.b.bmp", "*.bmp", true},
    WildcardCase{"abc", "a*c*", true}, WildcardCase{"ab", "a?c", false},
    WildcardCase{"[x].bmp", "[x].bmp", true}, WildcardCase{"写真.jpg", "写*.JPG", true},
    WildcardCase{"", "*", true}, WildcardCase{"x", "", false}));

TEST(TextCodec, ReadsUtf8AndFallsBackToShiftJis)
{
    EXPECT_EQ(text::decode(QByteArray("\xe5\x86\x99\xe7\x9c\x9f")), QString::fromUtf8("写真"));
    // 0x8e cannot begin a UTF-8 character, so these bytes are read as Shift-JIS and give the same
    // two characters.
    EXPECT_EQ(text::decode(QByteArray("\x8e\xca\x90\x5e")), QString::fromUtf8("写真"));
    EXPECT_EQ(text::lines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    // A final line break opens no further line, but the empty line between the two breaks is kept.
    EXPECT_EQ(text::lines("a\r\n\r\n"), (QStringList{"a", ""}));
}
