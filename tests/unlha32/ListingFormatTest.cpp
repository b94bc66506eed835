// Listing lines: the length rule the program relies on and columns that cannot pass for a name.
#include "ListingFormat.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace unlha;

namespace {

// Builds listing lines from made-up member summaries and checks their layout as plain text. Member
// lines must be longer than 70 characters and all other lines shorter, so that length alone tells
// them apart. Most member tests pass through this helper, which also requires a single line feed
// at the very end.
std::string withoutLineFeed(const std::string &line)
{
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    return line.substr(0, line.size() - 1);
}

MemberSummary member(std::string name, std::string_view method = "-lh5-")
{
    return {std::move(name), 1000, 400, 981173106, method, 0xBEEF};
}

TEST(UnlhaMemberLine, IsLongerThan70CharactersWithTheNameRightAfterTwoBlanks)
{
    for (const std::string &name : {std::string("a.bmp"), std::string(70, 'n') + ".jpg", std::string("表紙ソ.bmp")}) {
        const std::string line = withoutLineFeed(memberLine(member(name)));
        EXPECT_GT(line.size(), 70u);
        EXPECT_EQ(line.substr(0, 2 + name.size() + 1), "  " + name + " ");
    }
}

TEST(UnlhaMemberLine, CountsCharactersNotBytesForTheLength)
{
    // Ten three-byte characters: 30 bytes but 10 characters wide.
    std::string name;
    for (int i = 0; i < 10; ++i)
        name += "あ";
    const std::string line = withoutLineFeed(memberLine(member(name)));
    size_t characters = 0;
    // Skips UTF-8 continuation bytes, whose top bits are 10, so the three bytes of あ count as one.
    for (unsigned char c : line)
        characters += (c & 0xC0) != 0x80;
    EXPECT_GT(characters, 70u);
}

TEST(UnlhaMemberLine, ColumnsHoldNothingThatLooksLikeAnExtension)
{
    // A hostile method field with a dot and a blank must not end up as ".bmp " in the columns.
    for (std::string_view method : {std::string_view(".bmp "), std::string_view("a\nb\0c", 5), std::string_view("-l")}) {
        const std::string line = withoutLineFeed(memberLine(member("x.jpg", method)));
        const std::string columns = line.substr(std::string("  x.jpg ").size());
        // After each dot, everything up to the next blank must be digits or a percent sign:
        // "40.0%" passes, while ".bmp " would leave "bmp".
        for (size_t dot = columns.find('.'); dot != std::string::npos; dot = columns.find('.', dot + 1)) {
            const size_t blank = columns.find(' ', dot);
            const std::string between = columns.substr(dot + 1, blank - dot - 1);
            EXPECT_EQ(between.find_first_not_of("0123456789%"), std::string::npos) << line;
        }
    }
}

TEST(UnlhaMemberLine, CapsTheRatioOfAnInflatedMember)
{
    // 5000 packed bytes for 10 original ones would be 50000 percent, too wide for the column. A
    // member of size zero has no ratio and shows 0.0%.
    const std::string line = memberLine({"x.bmp", 10, 5000, 0, "-lh5-", 0});
    EXPECT_NE(line.find(" 999.9% "), std::string::npos) << line;
    EXPECT_NE(memberLine({"x.bmp", 0, 0, 0, "-lh0-", 0}).find("  0.0% "), std::string::npos);
}

TEST(UnlhaOtherLines, AreShorterThan70Characters)
{
    // The largest 32-bit and 64-bit values give the widest numbers the foot can hold.
    std::istringstream lines(listingHead() + listingFoot(4294967295u, 18446744073709551615ull, 18446744073709551615ull));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_LT(line.size(), 70u) << line;
    // Without the count, empty text would pass the loop unchecked.
    EXPECT_EQ(count, 4);
}

} // namespace
