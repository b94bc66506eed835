// The settings shipped beside the program: a first start with an empty store shows what an
// installed copy shows; whatever the user's store holds wins over them.
#include "AppSandbox.h"
#include "TestEnv.h"
#include "TestFiles.h"

#include "browser/FolderLister.h"
#include "core/SettingsStore.h"
#include "forms/FrmPanel.h"
#include "platform/ShippedDefaults.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// A copy of the built program folder: plug-ins, the archive library, GV, its list of formats
// and the shipped settings.
SandboxOptions installedCopy(QMap<QString, QString> userStore = {})
{
    SandboxOptions o;
    o.settings = std::move(userStore);
    o.withPlugins = true;
    o.withUnlha = true;
    o.screenSize = QSize(1366, 768);
    return o;
}

void shipGvAndDefaults(AppSandbox &box)
{
    for (const char *name : {"GV", "LVGVEXT.TXT", ShippedDefaults::FileName})
        box.putInAppDir(testenv::binDir() + u'/' + QLatin1String(name), QLatin1String(name));
}

// A photographer's folder: camera pictures, a PNG, an archive of bitmaps, a bitmap.
QString photoFolder(const QString &root)
{
    const QString dir = root + QStringLiteral("/photos/");
    writeBytes(dir + "DSC0001.JPG", readBytes(testenv::fixture("gv/quarters.jpg")));
    writeBytes(dir + "DSC0002.jpg", readBytes(testenv::fixture("gv/quarters.jpg")));
    writeBytes(dir + "screen.png", readBytes(testenv::fixture("gv/quarters.png")));
    writeBytes(dir + "old.lzh", readBytes(testenv::fixture("fileops/three.lzh")));
    writeBytes(dir + "scan.bmp", readBytes(testenv::fixture("gv/quarters.bmp")));
    return dir;
}

QStringList listedNames(App &app)
{
    QStringList names;
    for (int i = 0; i < app.list.PictCount; ++i)
        names << app.list.PictList[i].FileName;
    names.sort();
    return names;
}

} // namespace

TEST(ShippedDefaults, FirstStartListsEveryPictureOfTheFolder)
{
    AppSandbox box(installedCopy());
    shipGvAndDefaults(box);
    App &app = box.start();
    app.lister().GetDirList(photoFolder(box.scratch()));
    EXPECT_EQ(listedNames(app), (QStringList{"DSC0001.JPG", "DSC0002.jpg", "old.lzh|blue.bmp", "old.lzh|green.bmp",
                                             "old.lzh|red.bmp", "scan.bmp", "screen.png"}));
    EXPECT_TRUE(box.dialogs().asked.isEmpty());
}

TEST(ShippedDefaults, FirstStartFitsBigPicturesKeepsSettingsAndOpensAUsefulWindow)
{
    AppSandbox box(installedCopy());
    shipGvAndDefaults(box);
    App &app = box.start();
    FrmPanel &f = app.panel();
    EXPECT_TRUE(f.mnu("mnuMaxHold")->isChecked());
    EXPECT_EQ(app.cfg.EndSave, 1);
    // About two thirds of a 1366 x 768 screen, in its middle.
    EXPECT_NEAR(f.WidthTw(), 930 * 15, 15);
    EXPECT_NEAR(f.HeightTw(), 512 * 15, 15);
    EXPECT_NEAR(f.LeftTw(), 218 * 15, 15);
    EXPECT_NEAR(f.TopTw(), 128 * 15, 15);
    // The rest as without the file.
    EXPECT_EQ(app.cfg.PictSize, 100);
    EXPECT_EQ(app.cfg.AutoStart, 1);
}

TEST(ShippedDefaults, TheUsersOwnStoreWins)
{
    AppSandbox box(installedCopy({{"TypeExt", " SUSIE-jpg"}, {"Size", "3"}, {"EndSave", "0"}, {"Width", "9000"}}));
    shipGvAndDefaults(box);
    App &app = box.start();
    app.lister().GetDirList(photoFolder(box.scratch()));
    EXPECT_EQ(listedNames(app), (QStringList{"DSC0001.JPG", "DSC0002.jpg"}));
    EXPECT_FALSE(app.panel().mnu("mnuMaxHold")->isChecked());
    EXPECT_EQ(app.cfg.EndSave, 0);
    EXPECT_EQ(app.panel().WidthTw(), 9000);
    // A key the store lacks still comes from the shipped file.
    EXPECT_NEAR(app.panel().HeightTw(), 512 * 15, 15);
}

TEST(ShippedDefaults, WithoutTheFileAnEmptyStoreKeepsTheProgramsDefaults)
{
    AppSandbox box(installedCopy());
    box.putInAppDir(testenv::binDir() + QStringLiteral("/GV"), QStringLiteral("GV"));
    box.putInAppDir(testenv::binDir() + QStringLiteral("/LVGVEXT.TXT"), QStringLiteral("LVGVEXT.TXT"));
    App &app = box.start();
    app.lister().GetDirList(photoFolder(box.scratch()));
    EXPECT_EQ(listedNames(app), (QStringList{"scan.bmp"}));
    EXPECT_FALSE(app.panel().mnu("mnuMaxHold")->isChecked());
    EXPECT_EQ(app.cfg.EndSave, 0);
    EXPECT_EQ(app.panel().WidthTw(), 6915);
}

TEST(ShippedDefaults, SavedSettingsComeBackOverTheShippedOnes)
{
    AppSandbox box(installedCopy());
    shipGvAndDefaults(box);
    App &app = box.start();
    app.cfg.PictSize = 160;
    app.view.Fit = FitMode::None;
    app.settings().SaveRegster();

    AppSandbox again(installedCopy(box.settings()));
    shipGvAndDefaults(again);
    App &app2 = again.start();
    EXPECT_EQ(app2.cfg.PictSize, 160);
    EXPECT_EQ(app2.view.Fit, FitMode::None);
    EXPECT_FALSE(app2.panel().mnu("mnuMaxHold")->isChecked());
}
