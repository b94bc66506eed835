// The trace log: written only for a command line of exactly "/t" or "/T", appended, CR LF.
#include "AppSandbox.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {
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
    const QByteArray expected =
        "Start\r\nLha Version:0.00\r\n Panel Form Load\r\n TooBarDisp-0\r\nGetRegster\r\nFileFound\r\n"
        "FrmRead Position\r\n";
    const QByteArray log = logOf(box);
    EXPECT_TRUE(log.startsWith(expected)) << log.constData();
    EXPECT_TRUE(log.contains(" Position Screen.Height:"));
    EXPECT_TRUE(log.contains("GetDeviceCaps\r\n GetDeviceCaps bpp:"));
    EXPECT_TRUE(log.endsWith("Main End\r\n"));
}

TEST(TraceLog, LinesOfEarlierRunsStay)
{
    AppSandbox box;
    {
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

INSTANTIATE_TEST_SUITE_P(CommandLines, TraceOff, ::testing::Values(
    QStringList{}, QStringList{"-t"}, QStringList{"/t", "/home/x/"}, QStringList{"/t "}, QStringList{"/tt"}));

TEST(TraceLog, AnEmptyTextIsAnEmptyLine)
{
    AppSandbox box;
    App &app = box.start({"/t"});
    app.trace("");
    EXPECT_TRUE(logOf(box).endsWith("Main End\r\n\r\n"));
}
