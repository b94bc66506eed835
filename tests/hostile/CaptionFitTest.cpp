// Cell captions shortened to their room: the same caption as dropping one character at a time,
// found without measuring a long caption once per character, and its width.
#include "browser/CaptionFit.h"
#include "forms/StatusPanel.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace lv;

namespace {

// The rule as it is stated: while too wide and longer than one character, drop two characters
// and put a "*" in their place.
QString shortenedOneByOne(QString caption, int room, const QFontMetrics &fm)
{
    while (fm.horizontalAdvance(caption) > room && caption.size() > 1) {
        caption.chop(2);
        caption += u'*';
    }
    return caption;
}

} // namespace

TEST(CaptionFit, GivesTheCaptionOfTheOneByOneRule)
{
    const QFontMetrics fm(QFont(QStringLiteral("IPAGothic"), 9));
    const QString texts[] = {"", "a", "ab", "IMG_0001.JPG", "wwwwwwwwwwwwwwwwwwwwwwww.bmp", "iiiiiiiiiiiiiiiiiiiiiiiiiiiii.bmp",
                             "北海道の夏休み 二〇〇一年八月.jpg", "ﾃﾞｼﾞｶﾒ写真ｱﾙﾊﾞﾑ No.12.bmp", "*", "a*b*c*d*e*f*g*h*i*j"};
    for (const QString &text : texts)
        for (const int room : {-5, 0, 1, 7, 20, 55, 95, 115, 251, 2000}) {
            SCOPED_TRACE(text.toStdString() + " in " + std::to_string(room));
            const QString expected = shortenedOneByOne(text, room, fm);
            EXPECT_EQ(caption::fit(text, room, fm), expected);
            // The width handed back with it is the caption's own.
            int width = -1;
            EXPECT_EQ(caption::fit(text, room, fm, &width), expected);
            EXPECT_EQ(width, fm.horizontalAdvance(expected));
        }
}

// An album line of millions of characters: the caption is the longest start that fits beside
// its "*", as the rule would give after millions of steps.
TEST(CaptionFit, HugeAlbumLineIsCutInLogarithmicSteps)
{
    const QFontMetrics fm(QFont(QStringLiteral("IPAGothic"), 9));
    const QString line = QString(4'000'000, u'x') + QStringLiteral(".bmp");
    const QString c = caption::fit(line, 95, fm);
    ASSERT_TRUE(c.endsWith(u'*'));
    const QString kept = c.chopped(1);
    EXPECT_TRUE(line.startsWith(kept));
    EXPECT_LE(fm.horizontalAdvance(c), 95);
    EXPECT_GT(fm.horizontalAdvance(line.left(kept.size() + 1) + u'*'), 95);
}

// A message naming such a line: the same caption as joining the text and the line first, also
// when the line's start is too narrow to decide it (characters of no width).
TEST(CaptionFit, JoinedCaptionOfAHugeLineIsTheCaptionOfTheWholeText)
{
    const QFontMetrics fm(QFont(QStringLiteral("IPAGothic"), 9));
    const QString head = QStringLiteral("File Not Found : ");
    const QString tails[] = {QString(), QStringLiteral("/a/b.jpg"), QString(70'000, u'x') + QStringLiteral(".jpg"),
                             QString(65'536, u'w'), QString(65'537, u'w'), QString(200'000, QChar(0x200B)) + QStringLiteral("tail.jpg")};
    for (const QString &tail : tails)
        for (const int room : {0, 95, 4096}) {
            SCOPED_TRACE(std::to_string(tail.size()) + " in " + std::to_string(room));
            EXPECT_EQ(caption::fitJoined({head, tail}, room, fm), caption::fit(head + tail, room, fm));
            EXPECT_EQ(caption::fitJoined({head, tail, head}, room, fm), caption::fit(head + tail + head, room, fm));
        }
}

// The status line naming such a line shows its start only, so a repaint lays out no megabytes.
TEST(StatusLineText, PanelsHoldTheStartOfAHugeText)
{
    StatusPanel panel;
    const QString line = QString(4'000'000, u'x') + QStringLiteral(".bmp");
    panel.setPanelText(1, line);
    panel.setSimpleText(line);
    EXPECT_TRUE(line.startsWith(panel.panelText(1)));
    EXPECT_LE(panel.panelText(1).size(), 2048);
    EXPECT_GT(panel.panelText(1).size(), 200);
    EXPECT_LE(panel.simpleText().size(), 2048);
    panel.setPanelText(2, QStringLiteral("red.bmp[1/3]"));
    EXPECT_EQ(panel.panelText(2), "red.bmp[1/3]");
}
