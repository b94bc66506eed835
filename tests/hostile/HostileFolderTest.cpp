// Hostile names in a user's folder, through the program's own roads: a FIFO or a link to
// /dev/zero where a cache file, an archive or a picture for a plug-in is expected.
#include "AppSandbox.h"
#include "HostileFiles.h"
#include "browser/FolderLister.h"
#include "browser/ThumbnailSheet.h"
#include "sources/PictureLoader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace lv::test {

namespace {

SandboxOptions withCompanions()
{
    SandboxOptions o;
    o.withPlugins = true;
    o.withUnlha = true;
    return o;
}

} // namespace

TEST(HostileFolder, FifoNamedAsTheCacheDataMeansNoCache)
{
    AppSandbox box;
    App &app = box.start();
    const QString folder = box.scratch() + u'/';
    FifoGuard fifo(folder + "LvBrows.lvd");
    QFile(folder + "LvBrows.lvc").open(QIODevice::WriteOnly);
    app.cache().LoadFolderSheet(folder);
    EXPECT_FALSE(fifo.readerHung());
    EXPECT_EQ(app.sheet.SheetFile, "");
}

TEST(HostileFolder, FifoOrEndlessLinkNamedAsAnArchiveHasNoMembers)
{
    AppSandbox box(withCompanions());
    App &app = box.start();
    const QString folder = box.scratch() + u'/';
    FifoGuard fifo(folder + "pictures.lzh");
    linkToDevZero(folder + "zero.lzh");
    for (const char *archive : {"pictures.lzh", "zero.lzh"}) {
        QVector<PictEntry> members;
        EXPECT_EQ(app.lister().ListArchive(folder, archive, members), 0) << archive;
        EXPECT_TRUE(members.isEmpty());
    }
    EXPECT_FALSE(fifo.readerHung());
}

TEST(HostileFolder, FifoOrEndlessLinkNamedAsAPluginPictureIsNotShown)
{
    AppSandbox box(withCompanions());
    App &app = box.start();
    const QString folder = box.scratch() + u'/';
    FifoGuard fifo(folder + "b.jpg");
    linkToDevZero(folder + "zero.jpg");
    // Each load ends, and with no picture of the file in the buffer.
    for (const char *name : {"b.jpg", "zero.jpg"}) {
        app.buffer.PicLoad = QImage();
        app.loader().PicLoad(folder + name);
        EXPECT_LE(qint64(app.buffer.PicLoad.sizeInBytes()), qint64(4) << 20) << name;
    }
    EXPECT_FALSE(fifo.readerHung());
}

} // namespace lv::test
