// The external program of a picture's type: which picture each tab hands over, the file as
// the program's one argument whatever its path holds, members extracted into a folder of their
// own in the cache, and the message for a program that is not there.
#include "FileOpsKit.h"

#include "fileops/FileCommands.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

using namespace lv;
using namespace lv::test;

namespace {

class ExternalProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldCache_ = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path()));
        // A program whose folder and name hold blanks and a quote; it writes how many
        // arguments it got and the first one.
        program_ = tools_.path() + "/my tools/show 'pic'.sh";
        writeBytes(program_, "#!/bin/sh\n"
                             "out=\"$(dirname \"$0\")/args\"\n"
                             "{ echo \"$#\"; printf '%s' \"$1\"; } > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
        QFile::setPermissions(program_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        bmpRow_ = -1;
        for (int row = 0; row <= k.app().types.TypeLast; ++row)
            if (k.app().types.TypeTable[row].Ext == QLatin1String("bmp"))
                bmpRow_ = row;
        ASSERT_GE(bmpRow_, 0);
        k.app().types.TypeTable[bmpRow_].ExtProgram = program_;
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", oldCache_); }

    QString argsFile() const { return tools_.path() + "/my tools/args"; }
    // What the started program was given: the count and the first argument; {} when it did not run.
    QStringList waitForArguments()
    {
        for (QDeadlineTimer deadline(20000); !deadline.hasExpired(); QThread::msleep(20))
            if (exists(argsFile()))
                return QString::fromUtf8(readBytes(argsFile())).split(u'\n');
        return {};
    }
    void run() { k.app().fileCommands().RunExternalProgram(); }

    QTemporaryDir cache_, tools_;
    QByteArray oldCache_;
    QString program_;
    int bmpRow_ = -1;
    FileOpsKit k{true};
};

} // namespace

TEST_F(ExternalProgram, GetsThePathAsItsOneArgumentWhateverThePathHolds)
{
    const QString name = QStringLiteral("it's a \"quoted\" $(touch pwned); name.bmp");
    k.picture(name, "x");
    k.list({"first.bmp", name + " >L"}, {}, bmpRow_);
    k.app().grid.ClickedPict = 1;
    run();
    EXPECT_EQ(waitForArguments(), QStringList({"1", k.pics() + name}));
    EXPECT_FALSE(exists(QStringLiteral("pwned")));
    EXPECT_FALSE(exists(k.pics() + "pwned"));
}

TEST_F(ExternalProgram, ThePictureTabHandsOverTheShownPictureTheBrowserTheClickedOne)
{
    k.list({"shown.bmp", "clicked.bmp"}, {}, bmpRow_);
    k.app().list.CurPict = 0;
    k.app().grid.ClickedPict = -1;
    run();   // the browser tab, nothing clicked
    QThread::msleep(200);
    EXPECT_FALSE(exists(argsFile()));

    k.app().grid.ClickedPict = 1;
    k.app().panel().SSTabPanel->setTab(1);
    ASSERT_EQ(k.app().panel().SSTabPanel->Tab(), 1);
    run();
    EXPECT_EQ(waitForArguments().value(1), k.pics() + "shown.bmp");
}

TEST_F(ExternalProgram, AMissingProgramIsNamedATypeWithoutOneDoesNothing)
{
    k.list({"a.bmp"}, {}, bmpRow_);
    k.app().grid.ClickedPict = 0;
    k.app().types.TypeTable[bmpRow_].ExtProgram = tools_.path() + "/nowhere";
    run();
    EXPECT_EQ(k.dialogs().texts(), QStringList({tools_.path() + "/nowhere が見つかりません"}));

    k.dialogs().asked.clear();
    k.app().types.TypeTable[bmpRow_].ExtProgram.clear();
    run();
    EXPECT_TRUE(k.dialogs().asked.isEmpty());
}

TEST_F(ExternalProgram, AMemberIsExtractedIntoAFolderOfItsOwnThatOutlivesTheRun)
{
    k.archive();
    k.list({"three.lzh|red.bmp >R", "three.lzh|blue.bmp"}, {}, bmpRow_);
    k.app().grid.ClickedPict = 0;
    run();
    const QStringList first = waitForArguments();
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0], "1");
    const QString lumivue = cache_.path() + "/lumivue/";
    EXPECT_TRUE(first[1].startsWith(lumivue + "member-")) << first[1].toStdString();
    EXPECT_TRUE(first[1].endsWith(QLatin1String("/red.bmp")));
    EXPECT_EQ(readBytes(first[1]), readBytes(testenv::fixture(QStringLiteral("lzh/src/red.bmp"))));

    // A second member of the same name gets a folder of its own: the first file stays.
    QFile::remove(argsFile());
    run();
    const QStringList second = waitForArguments();
    ASSERT_EQ(second.size(), 2);
    EXPECT_NE(second[1], first[1]);
    EXPECT_TRUE(exists(first[1]));

    // Without the archive library a member does nothing.
    QFile::remove(argsFile());
    k.app().core.LhaReady = false;
    run();
    QThread::msleep(200);
    EXPECT_FALSE(exists(argsFile()));
}

TEST_F(ExternalProgram, ExtractionFoldersOlderThanAWeekGoAtStart)
{
    const QString lumivue = cache_.path() + "/lumivue/";
    for (const char *name : {"member-old", "member-new", "other-old"})
        writeBytes(lumivue + name + "/pic.bmp", "x");
    const QDateTime eightDaysAgo = QDateTime::currentDateTime().addDays(-8);
    struct utimbuf old {eightDaysAgo.toSecsSinceEpoch(), eightDaysAgo.toSecsSinceEpoch()};
    for (const char *name : {"member-old", "other-old"})
        ASSERT_EQ(::utime(QFile::encodeName(lumivue + name).constData(), &old), 0);
    k.app().fileCommands().RemoveOldExtractions();
    EXPECT_EQ(namesIn(lumivue), QStringList({"member-new", "other-old"}));
}
