// The data file's text: what is written byte for byte, and which files are read to the end.
#include "browser/SheetDataFile.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::sheetdata;

TEST(SheetDataFile, WritesQuotedTextsBareNumbersAndCrLf)
{
    // The numbers are top, left, width and height. The second thumbnail ends at 2077 + 107 = 2184,
    // which is the next X in the header written below.
    const QVector<Line> lines{{QStringLiteral("a.bmp"), 0, QStringLiteral("10 x 20"), 0, 0, 10, 20},
                              {QStringLiteral("x,\"y\".jpg"), 3, QString(), 80, 2077, 107, 5}};
    // A quote inside a text is doubled, a comma inside quotes stays as it is, and an empty text is
    // still written as a pair of quotes.
    EXPECT_EQ(write({80, 2184, 20}, lines, Key::Name),
              QByteArray("80,2184,20\r\n\"a.bmp\",\"10 x 20\",0,0,10,20\r\n\"x,\"\"y\"\".jpg\",\"\",80,2077,107,5\r\n"));
    // With the index as key, a bare number takes the place of the quoted name; the rest of the
    // line is the same.
    EXPECT_EQ(write({0, 0, 0}, lines, Key::Index), QByteArray("0,0,0\r\n0,\"10 x 20\",0,0,10,20\r\n3,\"\",80,2077,107,5\r\n"));
}

TEST(SheetDataFile, WhatIsWrittenReadsBackTheSame)
{
    // Names that are hard on a reader: characters beyond ASCII, and a comma and quotes inside an
    // archive member's name.
    const QVector<Line> lines{{QStringLiteral("ｶﾀｶﾅ 名前.jpg"), 0, QStringLiteral("4000 x 3000"), 0, 0, 107, 80},
                              {QStringLiteral("a.lzh|in, \"x\".bmp"), 7, QStringLiteral("1 x 1"), 80, 107, 1, 1}};
    for (Key key : {Key::Name, Key::Index}) {
        const Contents c = parse(write({80, 108, 1}, lines, key), key);
        ASSERT_TRUE(c.complete);
        EXPECT_EQ(c.rows.top, 80);
        EXPECT_EQ(c.rows.nextX, 108);
        EXPECT_EQ(c.rows.rowHeight, 1);
        ASSERT_EQ(c.lines.size(), 2);
        for (int i = 0; i < 2; ++i) {
            // A line carries either the name or the index, so only the field that was written can
            // be compared.
            if (key == Key::Name)
                EXPECT_EQ(c.lines[i].name, lines[i].name);
            else
                EXPECT_EQ(c.lines[i].index, lines[i].index);
            EXPECT_EQ(c.lines[i].sizeText, lines[i].sizeText);
            EXPECT_EQ(c.lines[i].left, lines[i].left);
            EXPECT_EQ(c.lines[i].height, lines[i].height);
        }
    }
}

TEST(SheetDataFile, DamagedFilesStopWhereTheyFail)
{
    struct Case {
        const char *why;
        QByteArray data;
        bool complete;
        int linesBefore;
    };
    // The count is of the lines accepted before the failure; the failing line itself is not among
    // them. In the short line case the line of "a" is kept and that of "b" is not. In the text
    // that never ends, the two quotes after the comma read as one quote inside the text, so
    // nothing closes it.
    const Case cases[] = {
        {"good, with a line feed only", "0,10,10\n\"a\",\"\",0,0,10,10\n", true, 1},
        {"good, without a last line end", "0,10,10\r\n\"a\",\"\",0,0,10,10", true, 1},
        {"empty", "", false, 0},
        {"header too short", "0,10\r\n", false, 0},
        {"header of no sheet", "0,3000,10\r\n", false, 0},
        {"negative header", "-1,0,0\r\n", false, 0},
        {"short line", "0,0,0\r\n\"a\",\"\",0,0,10,10\r\n\"b\",\"\",0,0\r\n", false, 1},
        {"long line", "0,0,0\r\n\"a\",\"\",0,0,10,10,10\r\n", false, 0},
        {"number past 16 bits", "0,0,0\r\n\"a\",\"\",0,0,40000,10\r\n", false, 0},
        {"text for a number", "0,0,0\r\n\"a\",\"\",0,zero,10,10\r\n", false, 0},
        {"quoted number", "0,0,0\r\n\"a\",\"\",\"0\",0,10,10\r\n", false, 0},
        {"text that never ends", "0,0,0\r\n\"a,\"\",0,0,10,10\r\n", false, 0},
        {"bare name", "0,0,0\r\na,\"\",0,0,10,10\r\n", false, 0},
        {"binary", QByteArray("\x00\xff\xfe,\x01", 5), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const Contents got = parse(c.data, Key::Name);
        EXPECT_EQ(got.complete, c.complete);
        EXPECT_EQ(got.lines.size(), c.linesBefore);
    }
}

TEST(SheetDataFile, OversizedFileIsNotRead)
{
    // The header is a good one of 7 bytes, so the whole is 7 bytes over the limit. That no row
    // state comes back shows that the size is judged before even the header is taken.
    QByteArray big("0,0,0\r\n");
    big.append(QByteArray(MaxDataFileBytes, ' '));
    const Contents c = parse(big, Key::Name);
    EXPECT_FALSE(c.complete);
    EXPECT_FALSE(c.hasRowState);
}
