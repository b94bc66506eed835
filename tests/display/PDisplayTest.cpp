// The picture tab end to end: a picture file decoded once and shown centred or scrolled, the
// zoom, fit and redraw menus, the scroll bars, the zoom text, and what the viewport paints.
#include "AppSandbox.h"

#include "browser/StatusLine.h"

#include "core/PanelDispatch.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/StretchView.h"
#include "forms/TabPanel.h"
#include "sources/PictureLoader.h"
#include "viewer/PictureDisplay.h"
#include "viewer/WindowLayout.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// A started App with its window 1000 × 700 pixels on the picture tab.
struct PictureTab {
    // Members are initialised in the order declared: box must come first because app is taken from
    // its start and f from app. It is also destroyed last, after the references into it.
    AppSandbox box;
    App &app;
    FrmPanel &f;
    explicit PictureTab(const QStringList &arguments = {}) : app(box.start(arguments)), f(app.panel())
    {
        // Shown offscreen, so that the window lays its client area out.
        f.show();
        f.resize(1000, 700);
        // Delivers the resize before the layout runs, so that the layout works from the new window
        // size.
        QCoreApplication::processEvents();
        app.layout().LayoutMain();
        f.SSTabPanel->setTab(1);
        app.layout().LayoutTabs();
    }
    // A bitmap file of w × h pixels, red up to `redWidth` and blue after.
    QString bitmap(const QString &name, int w, int h, int redWidth = -1)
    {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Without a redWidth the colours meet in the middle: a width of 100 gives red in columns 0
        // to 49 and blue from 50.
        const int split = redWidth < 0 ? w / 2 : redWidth;
        // The temporary painter ends with this statement, so it no longer holds the image when the
        // file is saved.
        QPainter(&picture).fillRect(split, 0, w - split, h, Qt::blue);
        const QString path = box.scratch() + u'/' + name;
        // BMP keeps the pixels exactly, so tests can compare colours without a tolerance.
        EXPECT_TRUE(picture.save(path, "BMP"));
        return path;
    }
    QRect viewport() const { return f.PicContena->geometry(); }
    // The position is relative to the viewport, so x and y turn negative once a large picture is
    // scrolled.
    QRect surface() const { return f.ImgStretch->geometry(); }
    // Runs the command by name without touching the QAction. A real click, which also toggles the
    // item's mark, needs trigger().
    void menu(const char *name) { app.dispatch().menuClicked(QLatin1String(name)); }
    bool checked(const char *name) const { return f.mnu(QLatin1String(name))->isChecked(); }
    // What the viewport shows at a point of its own.
    QColor shownAt(int x, int y) const { return f.PicContena->grab().toImage().pixelColor(x, y); }
};

} // namespace

TEST(PDisplay, ANewSmallPictureIsCentredWithoutScrollBars)
{
    PictureTab t;
    // Set beforehand so that the check below proves that PDisplay clears it.
    t.app.view.PictPending = true;
    t.app.display().PDisplay(t.bitmap("small.bmp", 100, 80));
    EXPECT_FALSE(t.f.ImgStretch->isHidden());
    EXPECT_TRUE(t.f.HScrlPict->isHidden());
    EXPECT_TRUE(t.f.VScrlPict->isHidden());
    EXPECT_EQ(t.surface().size(), QSize(100, 80));
    EXPECT_EQ(t.surface().x(), (t.viewport().width() - 100) / 2);
    EXPECT_EQ(t.surface().y(), (t.viewport().height() - 80) / 2);
    EXPECT_EQ(t.app.view.ShownScale, 1);
    EXPECT_FALSE(t.app.view.PictPending);
    // Both flags have to be on again afterwards, or later resizes and bar movements would be
    // ignored.
    EXPECT_TRUE(t.app.busy.ResizeEnabled);
    EXPECT_TRUE(t.app.busy.ScrollEnabled);
    // The backup shares the decoded picture; the surface paints from it.
    EXPECT_EQ(t.app.buffer.ImgBak.constBits(), t.app.buffer.PicLoad.constBits());
    EXPECT_EQ(t.f.ImgStretch->picture().size(), QSize(100, 80));
    EXPECT_EQ(t.f.ImgStretch->source(), QRectF(0, 0, 100, 80));
    EXPECT_TRUE(t.box.dialogs().asked.isEmpty());
}

TEST(PDisplay, AWidePictureStartsAtItsLeftEdgeAndScrolls)
{
    PictureTab t;
    t.app.display().PDisplay(t.bitmap("wide.bmp", 3000, 100));
    ASSERT_FALSE(t.f.HScrlPict->isHidden());
    EXPECT_TRUE(t.f.VScrlPict->isHidden());
    EXPECT_EQ(t.f.HScrlPict->value(), 0);
    EXPECT_EQ(t.surface().topLeft().x(), 0);
    EXPECT_EQ(t.f.HScrlPict->width(), t.viewport().width());
    // The bars count in thousandths of the picture: a viewport 900 pixels wide would show 300 of
    // 1000.
    EXPECT_EQ(t.f.HScrlPict->pageStep(), qRound(t.viewport().width() * 1000.0 / 3000));

    t.f.HScrlPict->setValue(1000);
    // At 1000 the picture's right edge meets the viewport's. With a viewport 900 wide, x would be
    // 900 - 3000 = -2100, and half of that at 500.
    EXPECT_EQ(t.surface().x(), t.viewport().width() - 3000);
    t.f.HScrlPict->setValue(500);
    EXPECT_EQ(t.surface().x(), (t.viewport().width() - 3000) / 2);

    // While the program sets the bars itself, their changes move nothing.
    t.app.busy.ScrollEnabled = false;
    t.f.HScrlPict->setValue(0);
    // The bar now stands at 0, but the picture keeps the place it had at 500.
    EXPECT_EQ(t.surface().x(), (t.viewport().width() - 3000) / 2);
}

TEST(PDisplay, WhateverMovesABarMovesThePicture)
{
    // The bar's own key handling (Page Down, arrows, End, Home) as well as a value set by the
    // program: the picture follows the bar's value each time.
    PictureTab t;
    t.app.display().PDisplay(t.bitmap("square.bmp", 3000, 3000));
    ASSERT_FALSE(t.f.HScrlPict->isHidden());
    ASSERT_FALSE(t.f.VScrlPict->isHidden());
    // sendEvent delivers at once and straight to the bar, so the bar needs no focus and the events
    // can live on the stack.
    const auto press = [](QScrollBar *bar, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &up);
    };
    // The cases build on each other, as each starts where the one before left its bar. End comes
    // before Page Up and Home so that these have somewhere to go back from.
    const struct {
        bool vertical;
        int key;     // 0: the program sets the value 250
    } cases[] = {
        {true, Qt::Key_PageDown}, {true, Qt::Key_Down}, {true, Qt::Key_End}, {true, Qt::Key_PageUp},
        {true, Qt::Key_Home},     {false, Qt::Key_PageDown}, {false, Qt::Key_Right}, {false, Qt::Key_End},
        {false, 0},               {true, 0},
    };
    for (const auto &c : cases) {
        QScrollBar *bar = c.vertical ? t.f.VScrlPict : t.f.HScrlPict;
        const int before = bar->value();
        if (c.key)
            press(bar, c.key);
        else
            bar->setValue(250);
        // In the table's order the other cases have room to move, so an unchanged value would mean
        // that the key or the setting had no effect.
        if (c.key != Qt::Key_Home && c.key != Qt::Key_PageUp)
            EXPECT_NE(bar->value(), before) << c.key;
        // The room is negative, as the picture is larger than the viewport. With a viewport 600
        // high it is -2400, and a bar at 250 puts the picture at -600.
        const int room = c.vertical ? t.viewport().height() - 3000 : t.viewport().width() - 3000;
        const int shown = c.vertical ? t.surface().y() : t.surface().x();
        // One pixel of tolerance covers the rounding to whole pixels.
        EXPECT_NEAR(shown, room * bar->value() / 1000.0, 1) << c.vertical << " " << c.key;
    }
}

TEST(PDisplay, ANewPictureResetsTheBars)
{
    PictureTab t;
    t.app.display().PDisplay(t.bitmap("big.bmp", 3000, 3000));
    t.f.HScrlPict->setValue(700);
    t.f.VScrlPict->setValue(300);
    // This picture is larger than the viewport too, so its bars stay in use and the zeros below
    // come from a real reset.
    t.app.display().PDisplay(t.bitmap("other.bmp", 2500, 2500));
    EXPECT_EQ(t.f.HScrlPict->value(), 0);
    EXPECT_EQ(t.f.VScrlPict->value(), 0);
    EXPECT_EQ(t.surface().topLeft(), QPoint(0, 0));
}

TEST(PDisplay, TheZoomMenuRedrawsFromTheBackupWithoutReadingTheFileAgain)
{
    PictureTab t;
    const QString path = t.bitmap("zoom.bmp", 100, 60);
    t.app.display().PDisplay(path);
    // With the file gone, the zooms below can only draw from the picture kept in the buffer.
    ASSERT_TRUE(QFile::remove(path));
    // A known text to start from: a zoom has to replace the percentage in brackets and keep the
    // size before it.
    t.f.StatusBar->setPanelText(2, "100 x 60 [100%]");

    t.menu("mnuMag400");
    // DispSize is a factor and not a percentage: 4 turns 100 x 60 into 400 x 240.
    EXPECT_EQ(t.app.view.DispSize, 4);
    EXPECT_TRUE(t.checked("mnuMag400"));
    EXPECT_FALSE(t.checked("mnuMag100"));
    EXPECT_EQ(t.surface().size(), QSize(400, 240));
    // The surface still holds the picture at its natural size.
    EXPECT_EQ(t.f.ImgStretch->picture().size(), QSize(100, 60));
    EXPECT_EQ(t.f.StatusBar->panelText(2), "100 x 60 [400%]");

    t.menu("mnuMag25");
    EXPECT_EQ(t.surface().size(), QSize(25, 15));
    EXPECT_FALSE(t.checked("mnuMag400"));
    EXPECT_EQ(t.f.StatusBar->panelText(2), "100 x 60 [25%]");
    EXPECT_TRUE(t.box.dialogs().asked.isEmpty());
}

TEST(PDisplay, FitModesAreExclusiveAndTurnOffWhenClickedAgain)
{
    PictureTab t;
    t.app.display().PDisplay(t.bitmap("fit.bmp", 100, 50));
    const QSize frame = t.viewport().size();
    // The smaller ratio wins so that both sides fit. A frame of 900 x 600 would give min(9, 12) =
    // 9.
    const double factor = std::min(frame.width() / 100.0, frame.height() / 50.0);

    t.menu("mnuSizeHold");
    EXPECT_TRUE(t.checked("mnuSizeHold"));
    // This fit also enlarges a picture smaller than the frame, unlike mnuMaxHold below, which
    // leaves it at the zoom.
    EXPECT_DOUBLE_EQ(t.app.view.ShownScale, factor);
    EXPECT_EQ(t.surface().width(), qRound(100 * factor));

    t.menu("mnuMaxHold");
    EXPECT_TRUE(t.checked("mnuMaxHold"));
    EXPECT_FALSE(t.checked("mnuSizeHold"));
    EXPECT_EQ(t.app.view.ShownScale, 1);   // it fits: shown at the zoom
    EXPECT_EQ(t.surface().size(), QSize(100, 50));

    // A second click on the fit in force turns it off and does not fall back to the one used
    // before.
    t.menu("mnuMaxHold");
    EXPECT_FALSE(t.checked("mnuMaxHold"));
    EXPECT_FALSE(t.checked("mnuSizeHold"));
}

// The fit in force is the view's state: a display fits as it says, and the items show it.
TEST(PDisplay, TheFitComesFromTheViewsState)
{
    PictureTab t;
    const QSize frame = t.viewport().size();
    const double factor = std::min(frame.width() / 100.0, frame.height() / 50.0);
    // Set straight in the state, with no menu involved, so the scale below must come from this
    // field.
    t.app.view.Fit = FitMode::Frame;
    t.app.display().PDisplay(t.bitmap("state.bmp", 100, 50));
    EXPECT_DOUBLE_EQ(t.app.view.ShownScale, factor);
    t.menu("mnuMaxHold");
    EXPECT_EQ(t.app.view.Fit, FitMode::BigOnly);
    EXPECT_TRUE(t.checked("mnuMaxHold"));
    EXPECT_FALSE(t.checked("mnuSizeHold"));
    t.menu("mnuMaxHold");
    EXPECT_EQ(t.app.view.Fit, FitMode::None);
}

TEST(PDisplay, AClickOnACheckedMenuItemLeavesTheMarkToTheCommand)
{
    PictureTab t;
    t.app.display().PDisplay(t.bitmap("click.bmp", 10, 10));
    QAction *sizeHold = t.f.mnu("mnuSizeHold");
    // trigger() makes Qt flip a checkable item's mark before the command runs, so the command has
    // to set the mark to match the state it ends in.
    sizeHold->trigger();
    EXPECT_TRUE(sizeHold->isChecked());
    sizeHold->trigger();
    EXPECT_FALSE(sizeHold->isChecked());
    QAction *mag200 = t.f.mnu("mnuMag200");
    mag200->trigger();
    // Qt's own flip would clear the mark on this second click. A zoom is not a toggle, so the
    // command has to set it again.
    mag200->trigger();
    EXPECT_TRUE(mag200->isChecked());
    EXPECT_EQ(t.app.view.DispSize, 2);
}

TEST(PDisplay, TheViewportPaintsTheVisiblePartOfTheZoomedPicture)
{
    PictureTab t;
    // Red in the first quarter: at 400 % the viewport's left edge shows red, and blue once
    // scrolled to the right edge.
    t.app.display().PDisplay(t.bitmap("quarter.bmp", 400, 300, 100));
    t.menu("mnuMag400");
    ASSERT_FALSE(t.f.HScrlPict->isHidden());
    // The zoomed picture is 1600 wide with red up to 400. Scrolled fully right, the view begins at
    // 1600 less its own width, which lies past 400 only if the viewport is narrower than 1200.
    ASSERT_LT(t.viewport().width(), 1200);
    EXPECT_EQ(t.shownAt(10, 10), QColor(Qt::red));
    t.f.HScrlPict->setValue(1000);
    // QRect::right() is the last column inside the rectangle, hence the + 1.
    EXPECT_EQ(t.surface().right() + 1, t.viewport().width());
    EXPECT_EQ(t.shownAt(10, 10), QColor(Qt::blue));
    EXPECT_EQ(t.shownAt(t.viewport().width() - 2, 10), QColor(Qt::blue));
    EXPECT_EQ(t.f.ImgStretch->picture().size(), QSize(400, 300));
}

TEST(PDisplay, RedrawOnThePictureTabShowsTheBackupAgain)
{
    PictureTab t;
    t.app.display().PDisplay(t.bitmap("again.bmp", 30, 20));
    // Hidden by hand so that the redraw has something to bring back.
    t.f.ImgStretch->hide();
    t.menu("mnuReDraw");
    EXPECT_FALSE(t.f.ImgStretch->isHidden());
    EXPECT_EQ(t.surface().size(), QSize(30, 20));
}

TEST(PDisplay, AMissingFileIsShownAsItsMessageWithThePathAsTheDiskSpellsIt)
{
    PictureTab t;
    const QString path = t.box.scratch() + "/Gone.bmp";
    t.app.display().PDisplay(path);
    // Kept before ShowText draws its message into the same buffer. The comparison then goes pixel
    // by pixel, so the expected picture need not be stored anywhere.
    const QImage shown = t.app.buffer.PicLoad;
    t.app.loader().ShowText("File Not Found : " + path);
    EXPECT_EQ(shown, t.app.buffer.PicLoad);
    EXPECT_EQ(t.surface().size(), shown.size());
    EXPECT_TRUE(t.box.dialogs().asked.isEmpty());
}

TEST(PDisplay, UncheckZoomMenuKnowsOnlyTheSevenFactors)
{
    PictureTab t;
    t.f.mnu("mnuMag200")->setChecked(true);
    // 0.3 is no zoom of the menu, so no mark may change. With 2 the matching item loses its mark.
    t.app.display().UncheckZoomMenu(0.3);
    EXPECT_TRUE(t.checked("mnuMag200"));
    t.app.display().UncheckZoomMenu(2);
    EXPECT_FALSE(t.checked("mnuMag200"));
}

TEST(PDisplay, WritesItsTraceLines)
{
    // The trace has to be switched on by the start's argument, before the display that is to be
    // logged.
    PictureTab t({"/t"});
    t.app.display().PDisplay(t.bitmap("traced.bmp", 64, 48));
    QFile log(t.app.core.WritableDir + "/lvlog.txt");
    // Opened without QIODevice::Text, so the carriage returns stay and the match below can include
    // them.
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The loader's own line comes between.
    EXPECT_TRUE(text.contains("PDisplay\r\nFileFound\r\n DispSize:1\r\n pw:64\r\n ph:48\r\n")) << qPrintable(text.right(200));
}

// A list entry whose name no file can have (an album line of megabytes) is shown without its
// path being joined: the same message picture, status texts, size and redraw as its path gives.
TEST(PDisplay, EntryOfANameNoFileCanHaveShowsAsItsPathDoes)
{
    PictureTab t;
    const QString dir = t.box.scratch() + u'/';
    // The excessive length sits in a different part each time: the file name, the folder, a name
    // with a turn mark and no folder, and a member inside a packed file.
    const struct {
        QString folder, name;
    } entries[] = {
        {dir, QString(5000, u'n') + QStringLiteral(".jpg")},
        {dir + QString(5000, u'd') + u'/', QStringLiteral("x.jpg")},
        {QString(), QString(5000, u'n') + QStringLiteral(".jpg >R")},
        {dir, QStringLiteral("pack.lzh|") + QString(5000, u'm') + QStringLiteral(".gif")},
    };
    ListState &l = t.app.list;
    // Holds all that the two ways of displaying must agree on. The panels are texts 1 to 3 after
    // the display, then text 2 again after a fresh status call.
    struct Shown {
        QImage picture;
        QStringList panels;
        QString size;
        QImage redrawn;
    };
    // Runs one way of displaying and gathers its results. Size text and buffer are emptied first,
    // so that nothing left by the path run can make the entry run look right.
    const auto shown = [&](const std::function<void()> &display) {
        l.PictList[0].SizeText.clear();
        t.app.buffer = LoadBuffer();
        display();
        Shown s{t.app.buffer.PicLoad, {}, l.PictList[0].SizeText, {}};
        for (int panel = 1; panel <= 3; ++panel)
            s.panels << t.f.StatusBar->panelText(panel);
        // This word is a request and not a path: PDisplay draws the kept picture again. The first
        // picture was copied into s before, so the two can be compared separately.
        t.app.display().PDisplay(QStringLiteral("PictureReDraw"));
        s.redrawn = t.app.buffer.PicLoad;
        // Emptied again so that ShowStatus has to work out the size itself and cannot reuse the
        // text left by the display.
        l.PictList[0].SizeText.clear();
        t.app.status().ShowStatus(0, StatusDescribe);
        s.panels << t.f.StatusBar->panelText(2);
        return s;
    };
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.folder.size() + entry.name.size());
        l.PictList[0] = PictEntry();
        l.PictList[0].Folder = entry.folder;
        l.PictList[0].FileName = entry.name;
        l.PictCount = 1;
        l.CurPict = 0;
        // The run by path is the reference; the run by entry has to match it in every field.
        const Shown byPath = shown([&] { t.app.display().PDisplay(l.PictList[0].path()); });
        const Shown byEntry = shown([&] { t.app.display().PDisplay(l.PictList[0]); });
        // Two null images would compare equal, so this makes sure that a message was really drawn.
        EXPECT_FALSE(byPath.picture.isNull());
        EXPECT_EQ(byEntry.picture, byPath.picture);
        EXPECT_EQ(byEntry.panels, byPath.panels);
        EXPECT_EQ(byEntry.size, byPath.size);
        EXPECT_TRUE(byPath.size.isEmpty());   // the message shown has no picture's size
        EXPECT_EQ(byEntry.redrawn, byPath.redrawn);
    }
    EXPECT_TRUE(t.box.dialogs().asked.isEmpty());
}
