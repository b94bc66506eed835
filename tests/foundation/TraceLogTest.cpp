// The trace log: written only for a command line of exactly "/t" or "/T", appended, CR LF.
#include "AppSandbox.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {
// The tests start the program with various command lines and then look at lvlog.txt in the
// sandbox's program folder. logOf() reads it without text translation, so CR LF pairs reach the
// comparisons as written, and a file that cannot be opened reads as empty.
QByteArray logOf(const AppSandbox &box)
{
    QFile f(box.appDir() + "/lvlog.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(TraceLog, StartWithTheSwitchWritesTheStepsInOrder)
{
    AppSandbox box;
    box.start({"/t"});
    const QByteArray log = logOf(box);
    ASSERT_TRUE(log.endsWith("\r\n"));
    QList<QByteArray> lines = log.split('\n');
    // The log ends in a line feed, so split() yields an empty last piece: "Start\r\n" becomes
    // "Start\r" and "".
    lines.removeLast();
    for (QByteArray &l : lines) {
        ASSERT_TRUE(l.endsWith('\r')) << l.constData();
        l.chop(1);
    }
    // The screen's measures vary with the display; their place in the order does not.
    const QList<QByteArray> expected{
        "Start", "Lha Version:0.00", " Panel Form Load", " TooBarDisp-0", "Susie Plug-In", "GetRegster",
        "FileFound", "GetTitleList", "FrmRead Position", " Position Screen.Height:", " Position Screen.Width:",
        "GetDeviceCaps", " GetDeviceCaps bpp:", " GetDeviceCaps cplanes:1", "Main End", "ComLine"};
    // The loop below indexes lines by the positions of expected, so the sizes must agree first.
    ASSERT_EQ(lines.size(), expected.size()) << log.constData();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(expected[i])) << i << ": " << lines[i].constData();
    // The height is logged as pixels times 15: 600 pixels give 9000.
    EXPECT_EQ(lines[9], " Position Screen.Height:" + QByteArray::number(QGuiApplication::primaryScreen()->geometry().height() * 15));
}

TEST(TraceLog, LinesOfEarlierRunsStay)
{
    AppSandbox box;
    {
        // The inner block ends the life of f, which flushes and closes the file before the program
        // appends to it.
        QFile f(box.appDir() + "/lvlog.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier\r\n");
    }
    box.start({"/T"});
    EXPECT_TRUE(logOf(box).startsWith("earlier\r\nStart\r\n"));
}

class TraceOff : public ::testing::TestWithParam<QStringList>
{
};

TEST_P(TraceOff, AnyOtherCommandLineNeverTouchesTheFile)
{
    AppSandbox box;
    App &app = box.start(GetParam());
    EXPECT_FALSE(app.core.TraceOn);
    EXPECT_FALSE(QFile::exists(box.appDir() + "/lvlog.txt"));
}

// Near misses show that the whole command line is compared, neither trimmed nor matched by its
// beginning.
INSTANTIATE_TEST_SUITE_P(CommandLines, TraceOff, ::testing::Values(
    QStringList{}, QStringList{"-t"}, QStringList{"/t", "/home/x/"}, QStringList{"/t "}, QStringList{"/tt"}));

TEST(TraceLog, AnEmptyTextIsAnEmptyLine)
{
    AppSandbox box;
    App &app = box.start({"/t"});
    app.trace("");
    // The first CR LF ends the ComLine entry, the second is the empty text's own line.
    EXPECT_TRUE(logOf(box).endsWith("ComLine\r\n\r\n"));
}
