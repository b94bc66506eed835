// Member names: reading them from raw headers, UTF-8 conversion, and what is kept of them.
#include "MemberName.h"
#include "NameText.h"
#include "StoredName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace unlha;

namespace {

using Bytes = std::vector<uint8_t>;

void appendLittleEndian(Bytes &bytes, size_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Extended headers as a chain of (size, type, data), sizes `width` bytes wide, closed by size 0.
Bytes chain(const std::vector<std::pair<uint8_t, std::string>> &headers, size_t width)
{
    Bytes bytes;
    for (const auto &[type, data] : headers) {
        appendLittleEndian(bytes, width + 1 + data.size(), width);
        bytes.push_back(type);
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    appendLittleEndian(bytes, 0, width);
    return bytes;
}

// A level 0 or 1 base header up to and including the name and CRC (and for level 1 the OS
// byte); the level 1 chain follows.
Bytes baseHeader(int level, const std::string &name, const Bytes &extended = {})
{
    Bytes bytes(22, 0);
    bytes[20] = static_cast<uint8_t>(level);
    bytes[21] = static_cast<uint8_t>(name.size());
    bytes.insert(bytes.end(), name.begin(), name.end());
    appendLittleEndian(bytes, 0x1234, 2);
    if (level == 1) {
        bytes.push_back('M');
        bytes[0] = static_cast<uint8_t>(bytes.size()); // base length minus 2, plus the size field
        bytes.insert(bytes.end(), extended.begin(), extended.end());
    } else {
        bytes[0] = static_cast<uint8_t>(bytes.size() - 2);
    }
    return bytes;
}

Bytes levelTwoOrThree(int level, const Bytes &extended)
{
    Bytes bytes(level == 2 ? 24 : 28, 0);
    bytes[20] = static_cast<uint8_t>(level);
    bytes.insert(bytes.end(), extended.begin(), extended.end());
    return bytes;
}

std::string stored(const Bytes &raw, int level) { return storedFileName(raw.data(), raw.size(), level); }

TEST(UnlhaStoredFileName, ReadsTheLevelZeroNameWithItsFolder)
{
    EXPECT_EQ(stored(baseHeader(0, "PICS\\A.BMP"), 0), "PICS\\A.BMP");
    EXPECT_EQ(stored(baseHeader(0, "\x95\x5c\x83\x5c.bmp"), 0), "\x95\x5c\x83\x5c.bmp");
}

TEST(UnlhaStoredFileName, PrefersTheFilenameHeaderAtLevelOne)
{
    EXPECT_EQ(stored(baseHeader(1, "short.bmp", chain({{0x02, "dir\xff"}}, 2)), 1), "short.bmp");
    EXPECT_EQ(stored(baseHeader(1, "", chain({{0x02, "dir\xff"}, {0x01, "a long name.bmp"}}, 2)), 1), "a long name.bmp");
}

TEST(UnlhaStoredFileName, FindsTheFilenameHeaderAtLevelsTwoAndThree)
{
    const auto headers = std::vector<std::pair<uint8_t, std::string>>{{0x00, "\x12\x34"}, {0x02, "pics\xff"}, {0x01, "a.bmp"}};
    EXPECT_EQ(stored(levelTwoOrThree(2, chain(headers, 2)), 2), "a.bmp");
    EXPECT_EQ(stored(levelTwoOrThree(3, chain(headers, 4)), 3), "a.bmp");
}

TEST(UnlhaStoredFileName, GivesNothingForABrokenOrNamelessChain)
{
    Bytes overlong = levelTwoOrThree(2, chain({{0x01, "a.bmp"}}, 2));
    overlong[24] = 0xF0; // the size runs past the header
    EXPECT_EQ(stored(overlong, 2), "");
    EXPECT_EQ(stored(levelTwoOrThree(2, chain({{0x02, "pics\xff"}}, 2)), 2), "");
    EXPECT_EQ(stored(levelTwoOrThree(2, {}), 2), "");
    Bytes cut = baseHeader(0, "a.bmp");
    cut.resize(24);
    EXPECT_EQ(stored(cut, 0), "");
    EXPECT_EQ(stored(baseHeader(0, "a.bmp"), 4), "");
}

struct NameCase {
    std::string stored;
    std::optional<std::string> name;
};

// Keeps CTest's test names short and free of raw bytes.
void PrintTo(const NameCase &c, std::ostream *out) { *out << "name of " << c.stored.size() << " bytes"; }

class UnlhaMemberFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(UnlhaMemberFileName, KeepsOnlyASafeLastComponent)
{
    EXPECT_EQ(memberFileName(GetParam().stored), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Names, UnlhaMemberFileName, ::testing::Values(
    NameCase{"a.bmp", "a.bmp"},
    NameCase{"pics/2001/a.bmp", "a.bmp"},
    NameCase{"PICS\\2001\\A.BMP", "A.BMP"},
    NameCase{"/etc/passwd", "passwd"},
    NameCase{"../../evil.bmp", "evil.bmp"},
    NameCase{"..\\evil.bmp", "evil.bmp"},
    NameCase{"..", std::nullopt},
    NameCase{".", std::nullopt},
    NameCase{"", std::nullopt},
    NameCase{"pics/", std::nullopt},
    NameCase{"pics/..", std::nullopt},
    NameCase{"   ", std::nullopt},
    NameCase{"a.bmp  ", "a.bmp"},
    NameCase{" a b.bmp", " a b.bmp"},
    NameCase{std::string("a.bmp\0/../x", 11), "a.bmp"},
    NameCase{"line\nfeed\r\x7f.bmp", "line_feed__.bmp"},
    // Shift_JIS whose second bytes are 0x5C: 表紙ソ.bmp, and a Shift_JIS folder.
    NameCase{"\x95\x5c\x8e\x86\x83\x5c.bmp", "表紙ソ.bmp"},
    NameCase{"\x8e\xca\x90\x5e\\\x83\x41\x83\x43.BMP", "アイ.BMP"},
    NameCase{"\xb1\xb2.jpg", "ｱｲ.jpg"},
    NameCase{"写真/表紙.bmp", "表紙.bmp"},
    NameCase{"\xff\xfe.bmp", "__.bmp"}),
    [](const auto &info) { return "Name" + std::to_string(info.index); });

TEST(UnlhaNameToUtf8, KeepsValidUtf8EvenWhenItReadsAsShiftJisToo)
{
    // E3 81 82 is あ in UTF-8 and also two valid Shift_JIS characters.
    EXPECT_EQ(nameToUtf8("\xe3\x81\x82.bmp"), "あ.bmp");
}

TEST(UnlhaNameToUtf8, ReadsShiftJisBackslashAndTildeAsAscii)
{
    EXPECT_EQ(nameToUtf8("\x83\x5c\\~\x95\x5c"), "ソ\\~表");
}

TEST(UnlhaNameToUtf8, RefusesBrokenUtf8)
{
    EXPECT_FALSE(toUtf8("\xc3", "UTF-8").has_value());
    EXPECT_FALSE(toUtf8("\xed\xa0\x80", "UTF-8").has_value()); // a UTF-16 surrogate
    EXPECT_FALSE(toUtf8("\xc0\xaf", "UTF-8").has_value());     // an overlong '/'
}

TEST(UnlhaEqualsIgnoringAsciiCase, FoldsOnlyAsciiLetters)
{
    EXPECT_TRUE(equalsIgnoringAsciiCase("PHOTO.BMP", "photo.bmp"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("photo.bmp", "photo.bm"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("Ä.bmp", "ä.bmp"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("[", "{")); // 0x5B and 0x7B differ by the case bit
}

} // namespace
