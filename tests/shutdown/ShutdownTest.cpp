// The end of the program: what the unload removes and saves, and a close that has to wait for
// GV or for long work that lets events run.
#include "AlbumsTestKit.h"

#include "core/PanelDispatch.h"
#include "core/Shutdown.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "viewer/Player.h"

#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

class ShutdownTest : public ::testing::Test
{
protected:
    ShutdownTest() { kit.start(); }
    App &app() { return kit.app(); }
    // A temporary album of the catalogue with its two thumbnail files.
    QString temporaryAlbum(const QString &name)
    {
        const QString path = app().core.TempDir + u'/' + name;
        for (const char *ext : {"", ".lvc", ".lvd"})
            writeBytes(path + QLatin1String(ext), "x");
        app().cat.LstTitleList.append({path, CodeTempAlbum});
        return path;
    }
    QStringList tempFiles() { return QDir(kit.app().core.TempDir).entryList(QDir::Files | QDir::Hidden); }
    void close() { app().panel().close(); }

    Kit kit;
};

TEST_F(ShutdownTest, TemporaryAlbumsAndTheirThumbnailsGoAndSavedAlbumsStay)
{
    temporaryAlbum(QStringLiteral("NEW.tmp"));
    temporaryAlbum(QStringLiteral("NEW(1).tmp"));
    const QString saved = kit.albumFolder() + QStringLiteral("/trip.lvl");
    writeBytes(saved, "x");
    writeBytes(kit.albumFolder() + QStringLiteral("/trip.lvc"), "x");
    app().cat.LstTitleList.append({saved, CodeSavedAlbum});
    // A temporary album already gone is passed over.
    app().cat.LstTitleList.append({app().core.TempDir + QStringLiteral("/NEW(2).tmp"), CodeTempAlbum});

    app().dispatch().menuClicked(QStringLiteral("mnuEnd"));
    EXPECT_EQ(tempFiles(), QStringList());
    EXPECT_TRUE(exists(saved));
    EXPECT_TRUE(exists(kit.albumFolder() + QStringLiteral("/trip.lvc")));
    EXPECT_TRUE(kit.dialogs().asked.isEmpty());
}

TEST_F(ShutdownTest, SettingsAreSavedAtTheEndOnlyWithEndSave)
{
    struct Case {
        int endSave;
        const char *speedAfter;
    };
    for (const Case &c : {Case{0, nullptr}, Case{1, "20"}}) {
        Kit k;
        k.start();
        k.box().settings().remove(QStringLiteral("Speed"));
        k.app().cfg.EndSave = c.endSave;
        k.app().cfg.PlaySpeed = 20;
        k.app().panel().close();
        EXPECT_EQ(k.box().settings().value(QStringLiteral("Speed"), QStringLiteral("<none>")),
                  c.speedAfter ? QString::fromLatin1(c.speedAfter) : QStringLiteral("<none>"))
            << "EndSave " << c.endSave;
    }
}

TEST_F(ShutdownTest, ACloseWhileGvWorksWaitsForTheFirstTickAfterGvAnswered)
{
    const QString album = temporaryAlbum(QStringLiteral("NEW.tmp"));
    app().busy.GvBusy = true;
    close();
    EXPECT_TRUE(app().busy.ClosePending);
    EXPECT_TRUE(app().player().timerRunning());
    EXPECT_EQ(app().player().timerInterval(), 500);
    EXPECT_TRUE(app().panel().StatusBar->isSimple());
    EXPECT_EQ(app().panel().StatusBar->simpleText(), QStringLiteral("GVの処理終了待ち"));

    app().dispatch().timerTick();
    EXPECT_TRUE(exists(album));
    // The user may go on working; stopping the show leaves the waiting close its tick.
    app().player().StopShow();
    EXPECT_TRUE(app().player().timerRunning());

    app().busy.GvBusy = false;
    app().busy.LhaBusy = true;
    app().dispatch().timerTick();
    EXPECT_TRUE(exists(album));

    app().busy.LhaBusy = false;
    app().dispatch().timerTick();
    EXPECT_FALSE(exists(album));
}

TEST_F(ShutdownTest, ACloseDuringLongWorkStopsItAndEndsOnceItReturned)
{
    const QString album = temporaryAlbum(QStringLiteral("NEW.tmp"));
    app().cfg.EndSave = 1;
    app().cfg.PlaySpeed = 30;
    app().grid.GridBusy = true;   // a drawing runs below the close
    close();
    EXPECT_TRUE(app().grid.StopAsked);
    EXPECT_TRUE(exists(album));
    EXPECT_NE(kit.box().settings().value(QStringLiteral("Speed")), QStringLiteral("30"));

    app().dispatch().timerTick();   // the drawing has not returned yet
    EXPECT_TRUE(exists(album));

    app().grid.GridBusy = false;
    app().dispatch().timerTick();
    EXPECT_FALSE(exists(album));
    EXPECT_EQ(kit.box().settings().value(QStringLiteral("Speed")), QStringLiteral("30"));
}

// A drawing through GV is inside GV's request at almost every tick: the close stops the drawing
// at once, so that the first tick after GV's answer ends the program instead of one that happens
// to fall between two pictures.
TEST_F(ShutdownTest, ACloseWhileADrawingWaitsForGvStopsTheDrawingAtOnce)
{
    const QString album = temporaryAlbum(QStringLiteral("NEW.tmp"));
    app().grid.GridBusy = true;
    app().busy.GvBusy = true;
    close();
    EXPECT_TRUE(app().grid.StopAsked);
    EXPECT_TRUE(app().busy.ClosePending);
    EXPECT_EQ(app().panel().StatusBar->simpleText(), QStringLiteral("GVの処理終了待ち"));

    app().dispatch().timerTick();   // GV has not answered yet
    EXPECT_TRUE(exists(album));

    app().busy.GvBusy = false;
    app().grid.GridBusy = false;    // the drawing saw the stop and returned
    app().dispatch().timerTick();
    EXPECT_FALSE(exists(album));
}

// An end asked from outside (SIGTERM) while the start-up still draws or asks: the work is
// stopped, and the close with its unload follows once the start-up is over, from the event loop;
// afterwards such an end is the close box's.
TEST_F(ShutdownTest, AnEndAskedDuringTheStartUpStopsItsWorkAndEndsOnceItIsOver)
{
    const QString album = temporaryAlbum(QStringLiteral("NEW.tmp"));
    app().grid.GridBusy = true;   // the first folder is being drawn
    app().shutdown().EndAsked();
    EXPECT_TRUE(app().grid.StopAsked);
    app().grid.GridBusy = false;
    QCoreApplication::processEvents();
    app().dispatch().timerTick();
    EXPECT_TRUE(exists(album)) << "ended inside the start-up";

    app().shutdown().StartUpOver();
    EXPECT_TRUE(exists(album));
    QCoreApplication::processEvents();
    EXPECT_FALSE(exists(album));
}

TEST_F(ShutdownTest, AnEndAskedAfterTheStartUpIsTheCloseBoxs)
{
    const QString album = temporaryAlbum(QStringLiteral("NEW.tmp"));
    app().shutdown().StartUpOver();
    QCoreApplication::processEvents();
    EXPECT_TRUE(exists(album));
    app().shutdown().EndAsked();
    EXPECT_FALSE(exists(album));
}

} // namespace
