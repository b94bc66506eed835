// The name tests of the listing: the search pattern's pieces, the folder's case-insensitive
// wildcards and the archive listing's case-sensitive pattern test.
#include "browser/NamePatterns.h"

#include <gtest/gtest.h>

using namespace lv;

TEST(SearchPieces, SplitAtSemicolonsDropALoneTrailingDotAndSkipEmptyPieces)
{
    const struct {
        const char *searchPat;
        QStringList pieces;
    } cases[] = {
        {"*", {"*"}},
        {"a*.", {"a*"}},              // the only dot is the last character
        {"a.b", {"a.b"}},             // a dot inside stays, the extension follows a second dot
        {"a.b.", {"a.b."}},           // the first dot is not the last character
        {".", {""}},                  // the piece is its dot alone: nothing but the extension is left
        {"a*;;b*", {"a*", "b*"}},     // two ';' in a row
        {"a*;", {"a*"}},              // a ';' at the end
        {";", {}},
        {"", {}},
        {"x*.;*.;y", {"x*", "*", "y"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(searchPieces(QString::fromUtf8(c.searchPat)), c.pieces) << c.searchPat;
}

TEST(PhotoCdIndex, InAnyCase)
{
    for (const char *name : {"info.pcd", "INFO.PCD", "Overview.Pcd", "overview.pcd"})
        EXPECT_TRUE(isPhotoCdIndex(QString::fromLatin1(name))) << name;
    for (const char *name : {"info.pcd.bmp", "myinfo.pcd", "img0001.pcd", "overview.pc"})
        EXPECT_FALSE(isPhotoCdIndex(QString::fromLatin1(name))) << name;
}

TEST(FoldedWildcard, StarAndQuestionMarkMatchInAnyCase)
{
    const struct {
        const char *pattern;
        const char *name;
        bool matches;
    } cases[] = {
        {"*.bmp", "photo.bmp", true},
        {"*.bmp", "PHOTO.BMP", true},
        {"*.BMP", "photo.bmp", true},
        {"*.bmp", "photo.bmpx", false},
        {"*.bmp", ".bmp", true},              // a hidden file with nothing before the dot
        {"*.bmp", "bmp", false},
        {"a*.bmp", "Abc.bmp", true},
        {"a*.bmp", "bca.bmp", false},
        {"?.bmp", "x.bmp", true},
        {"?.bmp", "xy.bmp", false},
        {"*.*.bmp", "a.b.bmp", true},
        {"*.*.bmp", "ab.bmp", false},
        {"a.b.bmp", "A.B.BMP", true},
        {"[a].bmp", "[A].bmp", true},         // brackets are plain characters here
        {"#.bmp", "1.bmp", false},            // so is '#'
        {"*x*y*z*.bmp", "axbyczd.bmp", true},
        {"*x*y*z*.bmp", "axbycd.bmp", false},
        {"*", "anything", true},
        {"*.lvl", "Album.LVL", true},
        {"ü*.bmp", "Über.bmp", true},
    };
    for (const auto &c : cases) {
        const FoldedWildcard w(QString::fromUtf8(c.pattern));
        EXPECT_EQ(w.matches(QString::fromUtf8(c.name).toCaseFolded()), c.matches) << c.pattern << " / " << c.name;
    }
}

TEST(LikePattern, LettersCompareCaseSensitively)
{
    const struct {
        const char *pattern;
        const char *name;
        bool matches;
    } cases[] = {
        {"*", "red.bmp", true},
        {"red*", "red.bmp", true},
        {"red*", "Red.bmp", false},
        {"*.BMP", "photo.bmp", false},
        {"?ed.bmp", "red.bmp", true},
        {"img#.bmp", "img7.bmp", true},
        {"img#.bmp", "imgx.bmp", false},
        {"[rb]*", "blue.bmp", true},
        {"[rb]*", "green.bmp", false},
        {"[!rb]*", "green.bmp", true},
        {"[!rb]*", "red.bmp", false},
        {"[a-c]x", "bx", true},
        {"[a-c]x", "dx", false},
        {"a[]b", "ab", true},                 // an empty set stands for nothing
        {"[abc", "a", false},                 // an unclosed set never matches
        {"*a*b", "xaxxb", true},
        {"*a*b", "xbxa", false},
        {"", "", true},
        {"", "a", false},
    };
    for (const auto &c : cases) {
        const LikePattern p(QString::fromUtf8(c.pattern));
        EXPECT_EQ(p.matches(QString::fromUtf8(c.name)), c.matches) << c.pattern << " / " << c.name;
    }
}
