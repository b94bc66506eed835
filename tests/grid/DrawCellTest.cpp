// One cell's arithmetic: where the picture lands, its frame, and the caption under it.
#include "BrowserFixture.h"

#include "browser/ThumbnailGrid.h"

#include <QPainter>

#include <cmath>

using namespace lv;
using namespace lv::test;

namespace {

class DrawCell : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        surface() = QImage(400, 300, QImage::Format_RGB32);
        surface().fill(Grey);
    }
    void load(int w, int h, const QColor &c = Qt::red)
    {
        app->buffer.PicLoad = QImage(w, h, QImage::Format_RGB32);
        app->buffer.PicLoad.fill(c);
    }
};

struct Placement {
    int sw, sh;       // the load buffer
    int x, y;         // the cell's top left (cells of 100)
    QRect image;      // where the picture must land
};

// Names hidden: the room is 87 by 87 pixels in a 100-pixel cell.
const Placement Placements[] = {
    {214, 100, 0, 0, {4, 29, 87, 41}},      // wide: shrunk to the room's width
    {20, 10, 0, 0, {37, 44, 20, 10}},       // small: kept at its size, centred
    {29, 174, 0, 0, {40, 6, 14, 87}},       // 14.5 rounds to even
    {87, 87, 200, 100, {204, 106, 87, 87}}, // exactly the room, in another cell
    {1000, 1, 100, 0, {104, 49, 87, 1}},    // never thinner than one pixel
};

} // namespace

TEST_F(DrawCell, PictureIsScaledIntoTheRoomAndFramed)
{
    app->grid.HideNames = true;
    for (const Placement &p : Placements) {
        SCOPED_TRACE(testing::Message() << p.sw << "x" << p.sh);
        surface().fill(Grey);
        load(p.sw, p.sh);
        app->thumbnails().DrawCell(QStringLiteral("name.bmp"), p.x, p.y, 100, 100, true);
        const QImage &s = surface();
        const QRect r = p.image;
        EXPECT_TRUE(filled(s, r, Qt::red));
        EXPECT_FALSE(filled(s, r.adjusted(-1, 0, 0, 0), Qt::red));
        // Two white outlines around it, a black shadow below and to the right.
        const int ix = r.x(), iy = r.y(), iw = r.width(), ih = r.height();
        for (int d : {1, 2}) {
            EXPECT_TRUE(filled(s, QRect(ix - d, iy - d, iw + 2 * d, 1), Qt::white));
            EXPECT_TRUE(filled(s, QRect(ix - d, iy - d, 1, ih + 2 * d), Qt::white));
        }
        EXPECT_TRUE(filled(s, QRect(ix, iy + ih + 2, iw + 3, 1), Qt::black));
        EXPECT_TRUE(filled(s, QRect(ix + iw + 2, iy, 1, ih + 2), Qt::black));
        EXPECT_EQ(s.pixelColor(ix + iw + 3, iy + ih + 2), Grey);
        EXPECT_EQ(s.pixelColor(ix - 1, iy + ih + 2), Grey);
        // Nothing below the picture: no caption when names are hidden.
        EXPECT_FALSE(anyOtherThan(s, QRect(p.x, iy + ih + 3, 100, p.y + 100 - (iy + ih + 3)), Grey));
    }
}

TEST_F(DrawCell, CaptionTakesItsHeightFromTheRoom)
{
    const int f = metrics().height();
    load(20, 200);
    app->thumbnails().DrawCell(QStringLiteral("a.bmp"), 0, 0, 100, 100, true);
    const int rh = 100 - f - 13;
    // The picture is shrunk to the room above the caption and starts 6 pixels down.
    const int iw = int(std::nearbyint(20.0 * rh / 200));
    const int ix = (87 - iw) / 2 + 4;
    EXPECT_TRUE(filled(surface(), QRect(ix, 6, iw, rh), Qt::red));
    EXPECT_NE(surface().pixelColor(ix, 6 + rh), QColor(Qt::red));
}

TEST_F(DrawCell, FolderIconHasNoFrame)
{
    load(32, 27, Qt::blue);
    app->thumbnails().DrawCell(QStringLiteral("dir"), 0, 0, 100, 100, false);
    const int f = metrics().height();
    const QRect r(31, (100 - f - 13 - 27) / 2 + 6, 32, 27);
    EXPECT_TRUE(filled(surface(), r, Qt::blue));
    EXPECT_EQ(surface().pixelColor(r.x() - 1, r.y() - 1), Grey);
    EXPECT_EQ(surface().pixelColor(r.right() + 2, r.bottom() + 2), Grey);
}

TEST_F(DrawCell, CaptionIsCentredAndLongNamesEndInAStar)
{
    struct Case {
        QString name;
        int cell;
    };
    const Case cases[] = {
        {QStringLiteral("a.bmp"), 100},
        {QStringLiteral("a-very-long-picture-name-indeed.bmp"), 100},
        {QStringLiteral("ｶﾀｶﾅの長い名前のファイル.jpg"), 60},
        {QStringLiteral("wide.bmp"), 60},
    };
    const QFont font = app->panel().PicBrowser->font();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        surface().fill(Grey);
        load(10, 10);
        app->thumbnails().DrawCell(c.name, 0, 0, c.cell, c.cell, true);
        const QFontMetrics fm = metrics();
        // The shortening: two characters off and a "*" on, until the caption fits w - 5.
        QString caption = c.name;
        while (fm.horizontalAdvance(caption) > c.cell - 5) {
            caption.chop(2);
            caption += u'*';
        }
        EXPECT_LE(fm.horizontalAdvance(caption), c.cell - 5);
        if (caption != c.name)
            EXPECT_TRUE(caption.endsWith(u'*'));
        const int f = fm.height();
        const int tw = fm.horizontalAdvance(caption);
        int offset = (c.cell - 13 - tw) / 2;
        if (offset <= 4)
            offset = 5;
        QImage expected(c.cell, f, QImage::Format_RGB32);
        expected.fill(Grey);
        QPainter p(&expected);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(offset, fm.ascent(), caption);
        p.end();
        EXPECT_EQ(surface().copy(0, c.cell - f, c.cell, f), expected);
    }
}

TEST_F(DrawCell, WithoutASurfaceThePictureCellAsksToStop)
{
    surface() = QImage();
    load(10, 10);
    app->grid.GridBusy = true;
    app->thumbnails().DrawCell(QStringLiteral("a.bmp"), 0, 0, 100, 100, true);
    ASSERT_EQ(box->dialogs().asked.size(), 1);
    EXPECT_EQ(box->dialogs().asked[0].text, QStringLiteral("ﾒﾓﾘ不足です。\r\n絵を減らすかサイズを小さくして下さい"));
    EXPECT_EQ(box->dialogs().asked[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(app->grid.StopAsked);
    app->grid.GridBusy = false;
}
