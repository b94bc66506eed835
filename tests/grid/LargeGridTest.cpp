// A grid taller than the tallest image keeps only a band of rows around the ones in view: every
// cell can still be reached, the scroll bar moves by pixels, and whatever scrolls into view looks
// exactly as on a surface that holds the whole grid, frames of the selection included.
#include "BrowserFixture.h"

#include "albums/AlbumEditor.h"
#include "browser/BandFill.h"
#include "browser/FolderLister.h"
#include "browser/GridCells.h"
#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailPrefetch.h"
#include "core/ControlsWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

namespace lv::test {
namespace {

class LargeGrid : public BrowserFixture
{
protected:
    // 46 pictures in four columns of 100: 12 rows, 1200 pixels, in a viewport 300 high.
    void fill()
    {
        const QString pics = folder();
        for (int i = 0; i < 46; ++i) {
            const QString name = QStringLiteral("p%1.bmp").arg(i, 2, 10, QChar(u'0'));
            writeBitmap(pics + name, 40 + i, 30 + (i * 7) % 50, QColor::fromHsv((i * 37) % 360, 200, 220));
            addPicture(pics, name);
        }
        ListState &l = app->list;
        l.SelList[0] = 2;
        l.SelList[1] = 44;
        l.SelList[2] = 3;
    }
    BandFill &band() { return app->thumbnails().band(); }
    // Runs the event loop until the band has drawn every cell that waited for its picture.
    void settle()
    {
        QElapsedTimer clock;
        clock.start();
        while ((band().waiting() > 0 || band().stale()) && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(band().waiting(), 0);
        ASSERT_FALSE(band().stale());
    }
    // Picture files read since `from` (index into the reads of the file system).
    QStringList readSince(qsizetype from)
    {
        const QMutexLocker lock(&hooked->readsGuard);
        return hooked->reads.mid(from);
    }
    qsizetype readsNow()
    {
        const QMutexLocker lock(&hooked->readsGuard);
        return hooked->reads.size();
    }
    // The pixels the viewport shows with the bar at `value`, once the band has drawn them.
    QImage shown(int value)
    {
        GridWindow &w = grid();
        w.setBarValue(GridBar::Vertical, value);
        settle();
        const int top = -w.surfacePos().y();
        return w.image().copy(0, top - w.imageTop(), w.surfaceSize().width(), w.viewportSize().height());
    }
};

TEST_F(LargeGrid, EveryRowIsReachedAndDrawnAsOnTheWholeSurface)
{
    fill();
    app->thumbnails().DrawBrowser();
    ASSERT_FALSE(app->thumbnails().banded());
    const QImage whole = surface();
    ASSERT_EQ(whole.height(), 1200);

    // Five rows: a view of 300 pixels at any offset and a row to spare.
    app->thumbnails().setSurfaceLimits(500, 0);
    app->thumbnails().DrawBrowser();
    GridWindow &g = grid();
    EXPECT_TRUE(box->dialogs().asked.isEmpty());
    ASSERT_TRUE(app->thumbnails().banded());
    EXPECT_EQ(g.surfaceSize().height(), 1200);
    EXPECT_EQ(surface().height(), 500);
    for (int j = 0; j < app->list.PictCount; ++j)
        EXPECT_EQ(app->list.PictList[j].Shown, -1) << j;

    // The bar counts pixels: its end shows the last row.
    const int view = g.viewportSize().height();
    ASSERT_TRUE(g.barShown(GridBar::Vertical));
    EXPECT_EQ(g.barMaximum(GridBar::Vertical), 1200 - view);
    EXPECT_EQ(g.barPageStep(GridBar::Vertical), view);
    for (int value : {0, 1200 - view, 450, 120, 0, 777}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(shown(value) == whole.copy(0, value, whole.width(), view)) << "the rows in view differ";
    }
}

TEST_F(LargeGrid, EveryCellSelectedIsFramedAsOnTheWholeSurface)
{
    // The band frames only the cells it holds; those that come into it are framed as drawn.
    fill();
    app->thumbnails().DrawBrowser();
    app->selection().SelectAll();
    const QImage whole = surface();
    app->thumbnails().setSurfaceLimits(500, 0);
    app->thumbnails().DrawBrowser();
    app->selection().SelectAll();
    GridWindow &g = grid();
    const int view = g.viewportSize().height();
    for (int value : {0, g.barMaximum(GridBar::Vertical), 450, 0}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(shown(value) == whole.copy(0, value, whole.width(), view));
    }
}

TEST_F(LargeGrid, CellsMovedOnTheBandAsOnTheWholeSurface)
{
    // The album edits slide and swap drawn cells; in the band they land where they would on the
    // whole surface.
    fill();
    GridCells cells(*app);
    app->thumbnails().DrawBrowser();
    cells.swapCells(41, 44);
    cells.putFromRows(cells.grabRows(9), 9, 38, 37);
    const QImage whole = surface();

    app->thumbnails().setSurfaceLimits(500, 0);
    app->thumbnails().DrawBrowser();
    ASSERT_TRUE(app->thumbnails().banded());
    GridWindow &g = grid();
    const int last = g.barMaximum(GridBar::Vertical);
    shown(last);
    cells.swapCells(41, 44);
    cells.putFromRows(cells.grabRows(9), 9, 38, 37);
    const int view = g.viewportSize().height();
    EXPECT_TRUE(shown(last) == whole.copy(0, last, whole.width(), view));
    EXPECT_EQ(cells.grabCell(44), whole.copy(cells.cellRect(44)));
}

TEST_F(LargeGrid, NarrowWindowStillReachesTheLastCell)
{
    // One column of 60-pixel cells: 46 rows without thumbnails, past an image of 420 pixels.
    fill();
    setThumbnails(false);
    app->grid.CellSize = 60;
    GridWindow &g = grid();
    app->mainWindow().controls().placeTw(Control::SSTabPanel, 0, 0, 1200, TabHeight);
    app->thumbnails().DrawBrowser();
    const QImage whole = surface();
    app->thumbnails().setSurfaceLimits(420, 0);
    app->thumbnails().DrawBrowser();
    ASSERT_TRUE(app->thumbnails().banded());
    EXPECT_EQ(app->grid.GridCols, 1);
    EXPECT_EQ(g.surfaceSize().height(), 46 * 60);
    const int view = g.viewportSize().height();
    const int last = g.barMaximum(GridBar::Vertical);
    EXPECT_EQ(last, 46 * 60 - view);
    EXPECT_TRUE(shown(last) == whole.copy(0, last, whole.width(), view));
    EXPECT_TRUE(anyOtherThan(shown(last), QRect(0, view - 60, 60, 60), Grey));
}

TEST_F(LargeGrid, RowsComingIntoViewAreDecodedWithoutHoldingTheWindow)
{
    // Nothing of this sheet is fresh (it was never written): every row that comes into the band
    // is decoded again. The bar's move itself decodes nothing; the cells are drawn from the event
    // loop, one decode per pass where there are no workers, by the workers otherwise.
    fill();
    app->thumbnails().DrawBrowser();
    const QImage whole = surface();
    app->thumbnails().setSurfaceLimits(500, 0);
    GridWindow &g = grid();
    const int view = g.viewportSize().height();
    for (int workers : {0, 4}) {
        SCOPED_TRACE(workers);
        app->thumbnails().prefetch().setWorkers(workers);
        app->thumbnails().DrawBrowser();
        ASSERT_TRUE(app->thumbnails().banded());
        const int last = g.barMaximum(GridBar::Vertical);
        const qsizetype before = readsNow();
        g.setBarValue(GridBar::Vertical, last);
        if (workers == 0)
            EXPECT_TRUE(readSince(before).isEmpty()) << "decoded while the bar moved";
        EXPECT_GT(band().waiting(), 0);
        if (workers == 0) {
            // A pass of the event loop draws some of the cells, not all.
            const int waiting = band().waiting();
            QCoreApplication::processEvents();
            EXPECT_LT(band().waiting(), waiting);
            EXPECT_GT(band().waiting(), 0);
        }
        settle();
        const GridWindow &w = g;
        EXPECT_TRUE(w.image().copy(0, last - w.imageTop(), w.surfaceSize().width(), view) == whole.copy(0, last, whole.width(), view));
    }
}

TEST_F(LargeGrid, MovingOnOrChoosingAnotherPlaceDropsWhatWaits)
{
    fill();
    app->thumbnails().prefetch().setWorkers(0);
    app->thumbnails().setSurfaceLimits(500, 0);
    app->thumbnails().DrawBrowser();
    GridWindow &g = grid();
    const GridWindow &w = g;
    const int last = g.barMaximum(GridBar::Vertical);
    const int cols = app->grid.GridCols;

    // The view leaves the band's rows before they were drawn: only the new band's are decoded.
    g.setBarValue(GridBar::Vertical, last);
    ASSERT_GT(band().waiting(), 0);
    const qsizetype before = readsNow();
    g.setBarValue(GridBar::Vertical, 450);
    const int firstCell = w.imageTop() / 100 * cols, endCell = (w.imageTop() + w.image().height()) / 100 * cols;
    settle();
    for (const QString &path : readSince(before)) {
        const int j = QFileInfo(path).baseName().mid(1).toInt();
        EXPECT_TRUE(j >= firstCell && j < endCell) << path.toStdString() << " lies outside the band";
    }

    // Another place is chosen while cells wait: none of the old list is decoded after it.
    g.setBarValue(GridBar::Vertical, last);
    ASSERT_GT(band().waiting(), 0);
    const QString other = folder(QStringLiteral("other"));
    writeBitmap(other + QStringLiteral("q.bmp"), 20, 20, Qt::red);
    const qsizetype chosen = readsNow();
    app->lister().GetDirList(other);
    EXPECT_EQ(band().waiting(), 0);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (const QString &path : readSince(chosen))
        EXPECT_FALSE(path.contains(QLatin1String("/pics/"))) << path.toStdString();
}

TEST_F(LargeGrid, RemovingCellsAboveTheBandLeavesTheBandAsOnTheWholeSurface)
{
    // Cells taken out above the band slide every later cell, the band's included, as far as
    // rows it does not hold: once the edit has ended the band shows what the whole surface shows.
    auto removeSecondAndThird = [this] {
        Selection &s = app->selection();
        s.SelectCell(1, ShiftNone);
        s.ShowSelection();
        s.SelectCell(2, CtrlKey);
        s.ShowSelection();
        app->albumEditor().RemoveEntries();
    };
    fill();
    app->thumbnails().DrawBrowser();
    grid().setBarValue(GridBar::Vertical, grid().barMaximum(GridBar::Vertical));
    removeSecondAndThird();
    ASSERT_EQ(app->list.PictCount, 44);
    const QImage whole = surface();

    clearList();
    fill();
    app->thumbnails().setSurfaceLimits(500, 0);
    app->thumbnails().DrawBrowser();
    ASSERT_TRUE(app->thumbnails().banded());
    GridWindow &g = grid();
    const int last = g.barMaximum(GridBar::Vertical);
    shown(last);
    removeSecondAndThird();
    ASSERT_EQ(app->list.PictCount, 44);
    const int view = g.viewportSize().height();
    EXPECT_TRUE(band().stale());
    EXPECT_TRUE(shown(last) == whole.copy(0, last, whole.width(), view)) << "the band differs after the removal";
    for (int value : {0, 450}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(shown(value) == whole.copy(0, value, whole.width(), view));
    }
}

} // namespace
} // namespace lv::test
