// Reading members out of an archive listing by the rules of the line: longer than 70
// characters, the name from the third character to the first ".ext " of a selected type.
#include "browser/ArchiveListing.h"

#include <gtest/gtest.h>

using namespace lv;

namespace {

// Each row is stored after raising TypeLast, and the row numbers start at 0: bmp is 0, ico 2, cur
// 3, lzh 6 and jpg 7. The tests below rely on this order, because an entry's TypeNo is its row
// plus 100. A selected value of -1 means on, 0 means off.
TypeTableState types()
{
    TypeTableState t;
    const struct {
        const char *ext;
        TypeKind kind;
        int selected;
    } rows[] = {
        {"bmp", TypeKind::Builtin, -1}, {"wmf", TypeKind::Builtin, -1}, {"ico", TypeKind::Builtin, -1},
        {"cur", TypeKind::Builtin, 0},  {"rle", TypeKind::Builtin, 0},  {"dib", TypeKind::Builtin, 0},
        {"lzh", TypeKind::Lzh, -1},     {"jpg", TypeKind::Susie, -1},
    };
    for (const auto &r : rows) {
        ++t.TypeLast;
        t.TypeTable[t.TypeLast] = TypeEntry{QString::fromLatin1(r.ext), QString(), r.kind, r.selected};
    }
    return t;
}

// A member line as the library writes it: two blanks, the name, a blank, then columns.
QString memberLine(const QString &name)
{
    // The columns are 59 characters, so names of up to 18 characters are padded to a line of
    // exactly 80, and longer ones go beyond it. Either way the line passes the limit of 70, which
    // leaves the name to decide.
    QString line = QStringLiteral("  ") + name + u' ';
    const QString columns = QStringLiteral("      1234        987  80.0% 2001-02-03 04:05:06 1a2b -lh5-");
    while (line.size() + columns.size() < 80)
        line += u' ';
    return line + columns;
}

QStringList names(const QVector<PictEntry> &found)
{
    QStringList n;
    for (const PictEntry &p : found)
        n.append(p.FileName);
    return n;
}

} // namespace

TEST(ArchiveListing, TakesMemberLinesOfSelectedTypesWithTheirRowPlus100)
{
    const QString listing = QStringLiteral("  Name                 Original     Packed  Ratio  Date  Time  Method\n") +
                            QStringLiteral("  ------------------------------------------------------------------\n") +
                            memberLine("red.bmp") + u'\n' + memberLine("note.txt") + u'\n' + memberLine("Photo.JPG") + u'\n' +
                            memberLine("pointer.cur") + u'\n' + memberLine("inner.lzh") + u'\n' +
                            QStringLiteral("  ------------------------------------------------------------------\n") +
                            QStringLiteral("  5 files 1234 987  80.0%\n");
    const QVector<PictEntry> found = picturesInListing(listing, types(), "*", "/pics/", "a.lzh");
    // note.txt has no row, cur is switched off, and an archive inside the archive is not taken
    // even though lzh is selected. bmp sits in row 0 and jpg in row 7, hence 100 and 107 below.
    // The spelling Photo.JPG is kept.
    ASSERT_EQ(names(found), QStringList({"a.lzh|red.bmp", "a.lzh|Photo.JPG"}));
    EXPECT_EQ(found[0].Folder, "/pics/");
    EXPECT_EQ(found[0].TypeNo, 100);
    EXPECT_EQ(found[1].TypeNo, 107);
    EXPECT_EQ(found[0].SizeText, "");
    EXPECT_EQ(found[0].ColorBits, 0);
}

TEST(ArchiveListing, LinesOf70CharactersOrLessAndALastLineWithoutLineFeedAreNotRead)
{
    const auto padded = [](const QString &name, int width) { return (QStringLiteral("  ") + name + u' ').leftJustified(width, u' '); };
    const QString at70 = padded("short.bmp", 70);
    const QString at71 = padded("long.bmp", 71);
    ASSERT_EQ(at70.size(), 70);
    ASSERT_EQ(at71.size(), 71);
    // The last member line is 80 characters long and of a selected type, so the missing line feed
    // is the one reason to drop it.
    const QString listing = at70 + u'\n' + at71 + u'\n' + memberLine("unterminated.bmp");
    EXPECT_EQ(names(picturesInListing(listing, types(), "*", "/", "a.lzh")), QStringList({"a.lzh|long.bmp"}));
}

TEST(ArchiveListing, TheNameStartsAtTheThirdCharacterOfItsLine)
{
    // A name that starts in the first two characters loses its first letters.
    QString line = memberLine("xx");
    // The six characters replaced are two blanks, xx and two blanks, so the line keeps its length
    // and a blank still follows the extension. Reading from the third character leaves .bmp.
    line.replace(0, 6, QStringLiteral("ab.bmp"));
    EXPECT_EQ(names(picturesInListing(line + u'\n', types(), "*", "/", "a.lzh")), QStringList({"a.lzh|.bmp"}));
}

TEST(ArchiveListing, ExtensionNeedsABlankAfterItAndMatchesInAnyCase)
{
    // In a.bmpx the text .bmp is followed by x instead of a blank.
    const QString listing = memberLine("a.bmpx") + u'\n' + memberLine("B.Bmp") + u'\n';
    EXPECT_EQ(names(picturesInListing(listing, types(), "*", "/", "z.lzh")), QStringList({"z.lzh|B.Bmp"}));
}

TEST(ArchiveListing, PhotoCdIndexFilesAreNeverTaken)
{
    TypeTableState t = types();
    ++t.TypeLast;
    // The pcd row is selected, and img0001.pcd is taken through it, so the other two are left out
    // because of their names.
    t.TypeTable[t.TypeLast] = TypeEntry{"pcd", QString(), TypeKind::Susie, -1};
    const QString listing = memberLine("INFO.PCD") + u'\n' + memberLine("overview.pcd") + u'\n' + memberLine("img0001.pcd") + u'\n';
    EXPECT_EQ(names(picturesInListing(listing, t, "*", "/", "cd.lzh")), QStringList({"cd.lzh|img0001.pcd"}));
}

TEST(ArchiveListing, PiecesOfTheSearchPatternMatchTheNameCaseSensitively)
{
    const QString listing = memberLine("red.bmp") + u'\n' + memberLine("Red2.bmp") + u'\n' + memberLine("blue.bmp") + u'\n';
    const struct {
        const char *searchPat;
        QStringList taken;
    } cases[] = {
        {"r*", {"a.lzh|red.bmp"}},
        {"R*;b*", {"a.lzh|Red2.bmp", "a.lzh|blue.bmp"}},
        {"r*.;;", {"a.lzh|red.bmp"}},          // trailing dot dropped, empty pieces skipped
        {"*;r*", {"a.lzh|red.bmp", "a.lzh|Red2.bmp", "a.lzh|blue.bmp"}}, // one entry per row, however many pieces match
        {"x*", {}},
    };
    // With "*;r*" red.bmp is taken once although both pieces match it; the listing of a real
    // folder adds such a file once per piece.
    for (const auto &c : cases)
        EXPECT_EQ(names(picturesInListing(listing, types(), c.searchPat, "/", "a.lzh")), c.taken) << c.searchPat;
}

TEST(ArchiveListing, ALineIsTriedForEverySelectedRow)
{
    // "x.bmp.ico" holds both ".bmp " and ".ico ": two rows, two entries.
    const QString listing = memberLine("x.bmp .ico") + u'\n';
    // The bmp row ends the name at the first .bmp followed by a blank and gives x.bmp; the ico
    // row, number 2, reads on to .ico and gives the whole name with 102.
    const QVector<PictEntry> found = picturesInListing(listing, types(), "*", "/", "a.lzh");
    ASSERT_EQ(names(found), QStringList({"a.lzh|x.bmp", "a.lzh|x.bmp .ico"}));
    EXPECT_EQ(found[0].TypeNo, 100);
    EXPECT_EQ(found[1].TypeNo, 102);
}
