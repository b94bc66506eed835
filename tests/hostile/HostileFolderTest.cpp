// Hostile names in a user's folder, through the program's own roads: a FIFO or a link to
// /dev/zero where a cache file, an archive or a picture for a plug-in is expected.
#include "AppSandbox.h"
#include "HostileFiles.h"
#include "browser/FolderLister.h"
#include "browser/ThumbnailSheet.h"
#include "platform/LocalConversation.h"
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
    app.sheet().LoadFolderSheet(folder);
    EXPECT_FALSE(fifo.readerHung());
    EXPECT_EQ(app.sheetState.SheetFile, "");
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

// GV opens whatever name it is given: a FIFO or a device under a name of a GV type is refused
// before GV is asked, with the text a missing file gets, and no message box.
TEST(HostileFolder, FifoOrEndlessLinkNamedAsAGvPictureIsNeverHandedToGv)
{
    int conversations = 0;
    SandboxOptions options;
    options.conversation = [&conversations]() -> std::unique_ptr<LocalConversation> {
        ++conversations;
        return nullptr;
    };
    AppSandbox box(std::move(options));
    // A GV that starts and never answers.
    QDir(box.scratch()).mkpath("gv");
    QFile gv(box.scratch() + "/gv/GV");
    ASSERT_TRUE(gv.open(QIODevice::WriteOnly));
    gv.write("#!/bin/sh\nsleep 2\n");
    gv.close();
    gv.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile list(box.appDir() + "/LVGVEXT.TXT");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("png,PNG (*.png)\n");
    list.close();
    box.settings().insert("Gv", box.scratch() + "/gv/");
    box.settings().insert("TypeExt", "bmp GV-png");
    App &app = box.start();
    ASSERT_TRUE(app.types.GvReady);

    const QString folder = box.scratch() + u'/';
    FifoGuard fifo(folder + "c.png");
    linkToDevZero(folder + "zero.png");
    for (const char *name : {"c.png", "zero.png"}) {
        app.buffer.PicLoad = QImage();
        app.loader().PicLoad(folder + name);
        // The text in place of the picture.
        EXPECT_FALSE(app.buffer.PicLoad.isNull()) << name;
    }
    EXPECT_EQ(conversations, 0);
    EXPECT_FALSE(app.busy.GvStarted);
    EXPECT_TRUE(box.dialogs().texts().isEmpty()) << box.dialogs().texts().join(u'|').toStdString();
    EXPECT_FALSE(fifo.readerHung());
}

} // namespace lv::test
