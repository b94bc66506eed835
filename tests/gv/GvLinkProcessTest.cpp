// Lumivue's link driving a real GV and stand-ins that do not come up, hang, crash or answer
// nonsense: the picture arrives, the desktop clipboard is left alone, and every fault costs a
// bounded time and leaves the program working.
#include "GvProcessKit.h"
#include "browser/FolderLister.h"
#include "browser/ThumbnailGrid.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/TabPanel.h"
#include "platform/QuarterTurn.h"
#include "sources/GvLink.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureRotation.h"

#include <QProgressBar>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using gvtest::GvSandbox;
using gvtest::Stand;

namespace {

// The tests compare the whole list of dialog texts with this one string, so a second message, or
// the same one given twice, fails them as surely as none.
const QString CopyFailed = QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞからの絵のｺﾋﾟｰに失敗しました。");

} // namespace

TEST(GvLinkProcess, TheFirstPictureAfterTheStartArrivesAndTheClipboardKeepsItsText)
{
    // Set before GV starts and read back after the last load, so a picture passed through the
    // desktop clipboard at any point between would show as a changed text.
    QGuiApplication::clipboard()->setText("the user's own copy");
    GvSandbox s;
    lv::App &app = s.app();
    EXPECT_TRUE(app.types.GvReady) << "GV beside the program needs no folder setting";
    for (const char *ext : {"png", "webp", "heic", "avif", "jxl"}) {
        // Emptied before each format: the fixtures look alike, so a picture left from the previous
        // round would otherwise pass for this one.
        app.buffer.PicLoad = QImage();
        app.gv().GvOpen(gvtest::quarters(ext));
        EXPECT_TRUE(gvtest::showsQuarters(app.buffer.PicLoad)) << ext;
        EXPECT_FALSE(app.busy.GvBusy);
    }
    app.gv().GvOpen(gvtest::quarters("png") + " >R");
    EXPECT_TRUE(gvtest::showsQuarters(app.buffer.PicLoad, 'R'));
    // The turn letter is accepted in lower case too. PicLoad still holds the picture turned right,
    // so a load that did nothing would fail the check for the left turn.
    app.gv().GvOpen(gvtest::quarters("png") + " >l");
    EXPECT_TRUE(gvtest::showsQuarters(app.buffer.PicLoad, 'L'));
    EXPECT_TRUE(s.box().dialogs().texts().isEmpty()) << s.box().dialogs().texts().join('|').toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's own copy");
}

TEST(GvLinkProcess, NoLoadRunsInsideAnotherAndGvBusyIsGivenBackAsItWas)
{
    GvSandbox s;
    lv::App &app = s.app();
    app.gv().GvOpen(gvtest::quarters("png"));
    ASSERT_TRUE(gvtest::showsQuarters(app.buffer.PicLoad));
    // As if asked while another load waits: GV's picture and exchange are the other load's.
    app.busy.GvBusy = true;
    // PicLoad holds the picture loaded above, so finding it null afterwards shows that a refused
    // load empties it and does not leave an old picture to be taken for the new one.
    app.gv().GvOpen(gvtest::quarters("webp"));
    EXPECT_TRUE(app.buffer.PicLoad.isNull());
    EXPECT_TRUE(app.busy.GvBusy) << "the outer load still waits";
    {
        // The hold ends with this block and must put back the value it found, here true. Setting
        // the flag to false instead would declare GV idle while the outer load still waits.
        const lv::GvBusyHold inner(app);
    }
    EXPECT_TRUE(app.busy.GvBusy);
    app.busy.GvBusy = false;
    bool ran = false;
    // The callable must run within the call itself: no events are processed before the flag is
    // checked.
    app.gv().whenIdle([&] { ran = true; });
    EXPECT_TRUE(ran) << "nothing waits while GV is idle";
}

TEST(GvLinkProcess, AGvThatDiedIsStartedAgainAtTheNextPicture)
{
    GvSandbox s;
    lv::App &app = s.app();
    app.gv().GvOpen(gvtest::quarters("png"));
    const qint64 first = app.gv().GvProcessId();
    ASSERT_NE(first, 0);
    ::kill(pid_t(first), SIGKILL);
    // The kill call only sends the signal, so the process gets a moment to end before the next
    // load has to notice that it is gone.
    QThread::msleep(300);
    app.buffer.PicLoad = QImage();
    app.gv().GvOpen(gvtest::quarters("webp"));
    EXPECT_TRUE(gvtest::showsQuarters(app.buffer.PicLoad));
    EXPECT_NE(app.gv().GvProcessId(), first);
    EXPECT_NE(app.gv().GvProcessId(), 0);
}

TEST(GvLinkProcess, AGvThatNeverAnswersIsAbsentForTheRestOfTheDrawing)
{
    GvSandbox s(Stand::Silent);
    lv::App &app = s.app();
    // Set by hand to stand for a drawing under way. The failed start below is remembered during
    // it, so the second request returns within half a second and does not wait for another start.
    app.grid.GridBusy = true;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(app.gv().GvLaunch());
    EXPECT_LT(t.elapsed(), 8000);
    EXPECT_EQ(app.gv().GvProcessId(), 0);
    t.restart();
    app.gv().GvOpen(gvtest::quarters("png"));
    EXPECT_LT(t.elapsed(), 500) << "no second start while the drawing goes on";
    EXPECT_TRUE(app.buffer.PicLoad.isNull());
    EXPECT_FALSE(app.busy.GvStarted);
    EXPECT_TRUE(s.box().dialogs().texts().isEmpty());
}

TEST(GvLinkProcess, AGvThatHangsCostsAPictureFiveSecondsAndIsReplaced)
{
    GvSandbox s(Stand::Hang);
    lv::App &app = s.app();
    ASSERT_TRUE(app.gv().GvLaunch());
    app.buffer.PicLoad = QImage();
    QElapsedTimer t;
    t.start();
    app.gv().GvOpen(gvtest::quarters("png"));
    EXPECT_LT(t.elapsed(), 7000);
    // The lower bound matters as well: a load that failed early for some other reason would also
    // give no picture and one message, but would never have waited out the hang.
    EXPECT_GE(t.elapsed(), 4500);
    EXPECT_TRUE(app.buffer.PicLoad.isNull());
    EXPECT_EQ(s.box().dialogs().texts(), QStringList{CopyFailed});
    EXPECT_EQ(app.gv().GvProcessId(), 0) << "the hung GV is ended";
    EXPECT_FALSE(app.busy.GvBusy);
    EXPECT_TRUE(app.gv().GvLaunch()) << "and the next picture starts another";
}

TEST(GvLinkProcess, StopAskedEndsTheWaitForAHungGvAtOnce)
{
    GvSandbox s(Stand::Hang);
    lv::App &app = s.app();
    ASSERT_TRUE(app.gv().GvLaunch());
    // Asked before the load begins, so the wait has to give up well short of the roughly five
    // seconds a hang costs otherwise. Unlike that timeout, a stop gives no message.
    app.grid.StopAsked = true;
    QElapsedTimer t;
    t.start();
    app.gv().GvOpen(gvtest::quarters("png"));
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_TRUE(app.buffer.PicLoad.isNull());
    EXPECT_TRUE(s.box().dialogs().texts().isEmpty());
    EXPECT_FALSE(app.busy.GvBusy);
}

TEST(GvLinkProcess, CrashesAndNonsenseGiveTheCopyMessageAndNoPicture)
{
    for (Stand stand : {Stand::Crash, Stand::Nonsense}) {
        GvSandbox s(stand);
        lv::App &app = s.app();
        ASSERT_TRUE(app.gv().GvLaunch());
        app.buffer.PicLoad = QImage(3, 3, QImage::Format_RGB32);
        app.gv().GvOpen(gvtest::quarters("png"));
        EXPECT_TRUE(app.buffer.PicLoad.isNull() || app.buffer.PicLoad.size() == QSize(3, 3));
        EXPECT_EQ(s.box().dialogs().texts(), QStringList{CopyFailed});
        EXPECT_FALSE(app.busy.GvBusy);
    }
    GvSandbox babble(Stand::Babble);
    EXPECT_FALSE(babble.app().gv().GvLaunch()) << "a GV whose answers are no answers is not there";
}

namespace {

// Every pixel has its own colour and the sides differ, so a turn the wrong way or a mirrored
// result cannot equal the expected one. Index 4, for example, lands at column 1, row 1.
QImage sixColours()
{
    QImage p(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)};
    for (int i = 0; i < 6; ++i)
        p.setPixel(i % 3, i / 3, colours[i]);
    return p;
}

// Shows a 3 x 2 bitmap on the picture tab.
void showSix(GvSandbox &s)
{
    const QString path = s.box().scratch() + QStringLiteral("/six.bmp");
    // A failed assertion here returns only from this helper, and the calling test runs on.
    ASSERT_TRUE(sixColours().save(path, "BMP"));
    s.app().panel().SSTabPanel->setTab(1);
    s.app().display().PDisplay(path);
}

} // namespace

TEST(GvLinkProcess, GvTurnsTheShownPictureBothWays)
{
    GvSandbox s;
    lv::App &app = s.app();
    showSix(s);
    app.rotation().RotatePicture("R");
    // Both sides are brought to RGB32, so that only the pixels are compared and not the format in
    // which the turned picture came back.
    EXPECT_EQ(app.buffer.ImgBak.convertToFormat(QImage::Format_RGB32), lv::quarterTurn(sixColours(), lv::TurnDirection::Right));
    app.rotation().RotatePicture("L");
    // The turns add up: one right, then two left, leave the picture one quarter to the left of the
    // file's own position, which is what the next check expects.
    app.rotation().RotatePicture("L");
    EXPECT_EQ(app.buffer.ImgBak.convertToFormat(QImage::Format_RGB32), lv::quarterTurn(sixColours(), lv::TurnDirection::Left));
    EXPECT_FALSE(app.busy.GvBusy);
    EXPECT_TRUE(app.panel().ProgressBar->isHidden());
    EXPECT_TRUE(s.box().dialogs().texts().isEmpty());
}

TEST(GvLinkProcess, AGvThatGivesNoPictureBackLeavesTheUnturnedOneShown)
{
    GvSandbox s(Stand::Nonsense);
    lv::App &app = s.app();
    showSix(s);
    app.rotation().RotatePicture("R");
    EXPECT_EQ(app.buffer.ImgBak.convertToFormat(QImage::Format_RGB32), sixColours());
    EXPECT_FALSE(app.busy.GvBusy);
}

// Pictures GV cannot decode: while the grid is drawn each cell says so as for any decoder, with
// no question at all; the same picture shown on the picture tab gives the message once.
TEST(GvLinkProcess, BrokenPicturesAskNothingInTheGridAndOnceOnThePictureTab)
{
    GvSandbox s;
    lv::App &app = s.app();
    const QString folder = s.box().scratch() + QStringLiteral("/broken/");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char *name : {"b1.png", "b2.png", "b3.png"}) {
        QFile f(folder + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The name and the first bytes are those of a PNG, so the files are listed as pictures and
        // fail only when they are decoded.
        f.write("\x89PNG but nothing of a picture");
    }
    lv::TypeTableState &t = app.types;
    // TypeLast is itself a valid row, hence the inclusive bound. Only the png rows handled by GV
    // stay selected (-1), so the three files can reach no other decoder.
    for (int row = 0; row <= t.TypeLast; ++row)
        t.TypeTable[row].Selected = t.TypeTable[row].Kind == lv::TypeKind::Gv && t.TypeTable[row].Ext == "png" ? -1 : 0;
    app.lister().GetDirList(folder);
    ASSERT_EQ(app.list.PictCount, 3);
    app.list.ViewKind = 1;
    app.thumbnails().DrawBrowser();
    EXPECT_TRUE(s.box().dialogs().texts().isEmpty()) << s.box().dialogs().texts().join('|').toStdString();
    EXPECT_FALSE(app.busy.GvBusy);

    app.list.CurPict = 1;
    app.panel().SSTabPanel->setTab(1);   // shows b2.png
    // The list was still empty after the grid was drawn, so this single message comes from showing
    // the picture on the tab.
    EXPECT_EQ(s.box().dialogs().texts(), QStringList{CopyFailed});
    // Nothing was shown: no size of it either.
    EXPECT_TRUE(app.list.PictList[1].SizeText.isEmpty()) << app.list.PictList[1].SizeText.toStdString();
    EXPECT_EQ(app.panel().StatusBar->panelText(2), QStringLiteral(" [100%]"));
}
