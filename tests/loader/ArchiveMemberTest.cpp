// Pictures inside LZH archives: extracted into TempDir, decoded and deleted; refused member
// names never reach the extraction; the deletion meets only what the extraction made.
#include "LoaderSandbox.h"

#include "TestEnv.h"
#include "sources/PictureLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// A failed copy is only recorded, and the path is returned all the same.
QString archiveIn(LoaderSandbox &s, const char *name)
{
    const QString path = s.folder + QLatin1String(name);
    EXPECT_TRUE(QFile::copy(testenv::fixture(QStringLiteral("lzh/") + QLatin1String(name)), path));
    return path;
}

// Hidden entries count too, so a leftover cannot go unseen, and the order by name lets two
// snapshots be compared directly.
QStringList tempEntries(const App &app)
{
    return QDir(app.core.TempDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(ArchiveMember, IsExtractedDecodedAndDeleted)
{
    LoaderSandbox s(true);
    ASSERT_TRUE(s.app->core.LhaReady) << "unlha32.so was not built";
    const QString archive = archiveIn(s, "lh5.lzh");
    // Taken after the start, so whatever the App itself keeps in TempDir stands in both snapshots.
    const QStringList before = tempEntries(*s.app);
    s.load(archive + "|red.bmp");
    EXPECT_EQ(s.app->buffer.PicLoad.size(), QSize(8, 8));
    EXPECT_TRUE(s.messages().isEmpty());
    // The one recorded deletion must be the member itself, below TempDir. The snapshot then shows
    // that nothing else stayed behind.
    ASSERT_EQ(s.fs->removed.size(), 1);
    EXPECT_TRUE(s.fs->removed[0].startsWith(s.app->core.TempDir + '/'));
    EXPECT_TRUE(s.fs->removed[0].endsWith("/red.bmp"));
    EXPECT_EQ(tempEntries(*s.app), before);
}

TEST(ArchiveMember, AMemberTheArchiveDoesNotHoldIsNotFound)
{
    LoaderSandbox s(true);
    const QString archive = archiveIn(s, "lh5.lzh");
    s.load(archive + "|Blue.bmp");
    EXPECT_TRUE(s.shows("File Not Found : " + archive + "|Blue.bmp"));
    EXPECT_TRUE(s.messages().isEmpty());
}

TEST(ArchiveMember, WithoutTheLibraryTheTextNamesTheArchive)
{
    LoaderSandbox s(false);
    ASSERT_FALSE(s.app->core.LhaReady);
    const QString archive = archiveIn(s, "lh5.lzh");
    // The mixed-case name shows that the text keeps the path's letters as given.
    QFile::rename(archive, s.folder + "Pics.LZH");
    s.load(s.folder + "Pics.LZH|red.bmp");
    EXPECT_TRUE(s.shows("UNLHA32.DLLが無いので " + s.folder + "Pics.LZHは表示出来ません。"));
}

TEST(ArchiveMember, ADeletionNeverMeetsAFileThatWasThereBefore)
{
    LoaderSandbox s(true);
    const QString archive = archiveIn(s, "lh5.lzh");
    // Something of the program's own in TempDir under the member's name.
    const QString kept = s.app->core.TempDir + "/red.bmp";
    {
        // The inner scope closes the file, so its content is on the disk before the load.
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not from the archive");
    }
    s.load(archive + "|red.bmp");
    EXPECT_EQ(s.app->buffer.PicLoad.size(), QSize(8, 8));
    // The picture was decoded, yet this file is unchanged: the member was extracted to some other
    // path than TempDir/red.bmp.
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "not from the archive");
}

TEST(ArchiveMember, NamesFromOutsideThatLeaveTheirFolderAreRefused)
{
    LoaderSandbox s(true);
    const QString archive = archiveIn(s, "hostile.lzh");
    // A file beside TempDir that "../" would reach.
    const QString victimName = "victim-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".bmp";
    // path() drops the last part of TempDir, which leaves its parent folder. The UUID keeps the
    // name from meeting a file of another run.
    const QString victim = QFileInfo(s.app->core.TempDir).path() + '/' + victimName;
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    const QStringList before = tempEntries(*s.app);
    // The second name goes down one folder and up two, so it reaches the same file as the first.
    // The zero character is added as a QChar because a plain literal would end there.
    const QString names[] = {
        "../" + victimName, "sub/../../" + victimName, "..", ".", "", "a/b.bmp",
        QStringLiteral("line\nfeed.bmp"), QStringLiteral("car\rriage.bmp"), QString("nul") + QChar(0) + ".bmp",
    };
    for (const QString &name : names) {
        const QString source = archive + '|' + name;
        s.load(source);
        EXPECT_TRUE(s.shows("File Not Found : " + source)) << qPrintable(name);
    }
    // `removed` gathers over the whole loop, so one check covers all the names.
    EXPECT_TRUE(s.fs->removed.isEmpty());
    EXPECT_TRUE(QFile::exists(victim));
    EXPECT_EQ(tempEntries(*s.app), before);
    QFile::remove(victim);
}
