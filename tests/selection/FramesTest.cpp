// The raised frames of the selection on the grid surface.
#include "BrowserFixture.h"

#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"

using namespace lv;
using namespace lv::test;

namespace {

class SelectionFrames : public BrowserFixture
{
protected:
    // Eight pictures and no folder, so cell and picture numbers agree and the grid has two rows of
    // four. It is drawn here because the tests read pixels off the surface.
    void SetUp() override
    {
        BrowserFixture::SetUp();
        for (int i = 0; i < 8; ++i)
            addPicture(folder(), QStringLiteral("p%1.ico").arg(i), 2);
        app->thumbnails().DrawBrowser();
    }
    // The five lines of the frame of cell b, each with its colour.
    struct Line {
        QRect r;
        QColor c;
    };
    QVector<Line> frameOf(int b)
    {
        // Cells are 100 pixels apart and the frame starts 2 pixels down: cell 5 has x = 100 and y
        // = 102. Its black edge falls at x + w + 2 = 196, still inside the cell's own column. The
        // height leaves room for metrics().height() and 6 pixels more.
        const int x = (b % 4) * 100, y = (b / 4) * 100 + 2, w = 94, h = 100 - metrics().height() - 6;
        return {
            {QRect(x, y, w + 1, 1), Qt::white},
            {QRect(x, y + h, w + 1, 1), Qt::white},
            {QRect(x, y, 1, h + 1), Qt::white},
            {QRect(x + w, y, 1, h + 1), Qt::white},
            {QRect(x + w + 1, y + 1, 1, h + 1), QColor(0x80, 0x80, 0x80)},
            {QRect(x + 1, y + h + 1, w, 1), QColor(0x80, 0x80, 0x80)},
            {QRect(x + w + 2, y + 2, 1, h + 1), Qt::black},
            {QRect(x + 2, y + h + 2, w, 1), Qt::black},
        };
    }
    // Each line must have its own colour over its whole length.
    bool framed(int b)
    {
        for (const Line &l : frameOf(b))
            if (!filled(surface(), l.r, l.c))
                return false;
        return true;
    }
    // Not the opposite of framed(): a frame that is only partly erased fails both.
    bool bare(int b)
    {
        for (const Line &l : frameOf(b))
            if (!filled(surface(), l.r, Grey))
                return false;
        return true;
    }
};

} // namespace

// With left 10, top 20, width 30 and height 40, the white edges lie at x = 40 and y = 60. Grey
// follows one pixel further out and black two, each starting one pixel later to give the raised
// look.
TEST_F(SelectionFrames, FrameIsFiveLinesAroundTheCell)
{
    // Held by value, so the drawing that follows does not change it.
    const QImage before = surface();
    app->selection().DrawFrame(10, 20, 30, 40);
    const QImage &s = surface();
    EXPECT_TRUE(filled(s, QRect(10, 20, 31, 1), Qt::white));
    EXPECT_TRUE(filled(s, QRect(10, 60, 31, 1), Qt::white));
    EXPECT_TRUE(filled(s, QRect(41, 21, 1, 41), QColor(0x80, 0x80, 0x80)));
    EXPECT_TRUE(filled(s, QRect(11, 61, 30, 1), QColor(0x80, 0x80, 0x80)));
    EXPECT_TRUE(filled(s, QRect(42, 22, 1, 41), Qt::black));
    EXPECT_TRUE(filled(s, QRect(12, 62, 30, 1), Qt::black));
    // These two pixels sit just before the start of the bottom black line and just past the right
    // one. They must keep their old colour.
    EXPECT_EQ(s.pixelColor(11, 62), before.pixelColor(11, 62));
    EXPECT_EQ(s.pixelColor(43, 62), before.pixelColor(43, 62));
    app->selection().EraseFrame(10, 20, 30, 40);
    // The strip runs from x = 10 to 42, so it takes in the columns of the grey and black edges as
    // well as the white line.
    EXPECT_TRUE(filled(s, QRect(10, 20, 33, 1), Grey));
    EXPECT_TRUE(filled(s, QRect(42, 22, 1, 41), Grey));
}

TEST_F(SelectionFrames, CtrlClickOnASelectedPictureErasesOnlyItsFrame)
{
    Selection &sel = app->selection();
    sel.SelectCell(1, ShiftNone);
    sel.ShowSelection();
    sel.SelectCell(2, CtrlKey);
    sel.ShowSelection();
    EXPECT_TRUE(framed(1));
    EXPECT_TRUE(framed(2));
    // SelectCell changes only the lists; the frames follow in ShowSelection. Cell 1 is the one
    // deselected, so the frame of cell 2 has to survive.
    sel.SelectCell(1, CtrlKey);
    sel.ShowSelection();
    EXPECT_TRUE(bare(1));
    EXPECT_TRUE(framed(2));
}

// The run goes from the anchor 6 back to 4. The plain click on 0 then has to erase three frames,
// not just that of the last cell clicked.
TEST_F(SelectionFrames, ShiftRunMovesTheFrames)
{
    Selection &sel = app->selection();
    sel.SelectCell(6, ShiftNone);
    sel.ShowSelection();
    sel.SelectCell(4, ShiftKey);
    sel.ShowSelection();
    for (int b : {4, 5, 6})
        EXPECT_TRUE(framed(b)) << b;
    sel.SelectCell(0, ShiftNone);
    sel.ShowSelection();
    EXPECT_TRUE(framed(0));
    for (int b : {4, 5, 6})
        EXPECT_TRUE(bare(b)) << b;
}

// ShowSelection is not called here, so the frames must come from DrawBrowser itself.
TEST_F(SelectionFrames, RedrawnGridFramesTheSelectionAgain)
{
    app->selection().SelectAll();
    app->thumbnails().DrawBrowser();
    for (int b = 0; b < 8; ++b)
        EXPECT_TRUE(framed(b)) << b;
}
