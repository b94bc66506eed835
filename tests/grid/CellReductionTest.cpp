// A JPEG decoded for a grid cell is decoded at the smallest DCT reduction that still gives the
// cell's picture and the sheet's thumbnail their pixels: the thumbnail written to the sheet is
// that of the decode the cell had before (a quarter for a large picture, the whole for a small
// one) but for the scaler's rounding, at the same size and with the same caption.
#include "BrowserFixture.h"
#include "OrientedJpeg.h"

#include "browser/CellFit.h"
#include "browser/FolderLister.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailPrefetch.h"
#include "browser/ThumbnailSheet.h"
#include "sources/BackgroundDecode.h"
#include "sources/SusieHost.h"

#include <QPainter>
#include <QRadialGradient>

namespace lv::test {
namespace {

// Smooth shading and soft edges, as a photograph has, so that the scaler's rounding is all
// that differs between two reductions.
QImage photoLike(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(230, 200, 150));
    p.fillRect(img.rect(), sky);
    QRadialGradient sun(w * 0.3, h * 0.35, h * 0.3);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(1, QColor(255, 250, 210, 0));
    p.fillRect(img.rect(), sun);
    QRadialGradient hill(w * 0.7, h * 1.2, h * 0.8);
    hill.setColorAt(0, QColor(30, 120, 40));
    hill.setColorAt(0.9, QColor(60, 150, 60));
    hill.setColorAt(1, QColor(60, 150, 60, 0));
    p.fillRect(img.rect(), hill);
    return img;
}

struct Wanted {
    QSize full, wanted;
    unsigned int k;
};

TEST(ReductionFor, IsTheSmallestThatStillGivesTheSizeWanted)
{
    const Wanted cases[] = {
        {{4000, 3000}, {107, 80}, 3},   // a photo's thumbnail: an eighth is 500 x 375
        {{1600, 1200}, {107, 80}, 3},   // 200 x 150
        {{800, 600}, {107, 80}, 2},     // an eighth is 100 x 75, too small: a quarter
        {{400, 300}, {107, 80}, 1},     // a half, 200 x 150
        {{200, 150}, {107, 80}, 0},     // a half is 100 x 75: the whole picture
        {{849, 633}, {107, 80}, 3},     // the DCT rounds up: 106.1 x 79.1 gives 107 x 80
        {{848, 632}, {107, 80}, 2},     // 106 x 79 exactly: too small
        {{60, 4000}, {2, 107}, 3},      // a tall strip: the height decides
        {{60, 4000}, {9, 107}, 2},      // and the width, 8 at an eighth
    };
    for (const Wanted &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 for %3x%4").arg(c.full.width()).arg(c.full.height()).arg(c.wanted.width()).arg(c.wanted.height()).toStdString());
        EXPECT_EQ(SusieHost::reductionFor(c.full, c.wanted), c.k);
    }
}

class CellReduction : public BrowserFixture
{
protected:
    void SetUp() override
    {
        start({}, true);
        for (int row = 0; row <= app->types.TypeLast; ++row)
            app->types.TypeTable[row].Selected = -1;
        pics = folder();
    }

    // The thumbnail as the cell's decode made it before: the plug-in's own preview for a large
    // picture, the whole picture for a small one, scaled by the same scaler.
    QImage thumbnailBefore(const QString &path)
    {
        bool reducible = false;
        const auto plugin = app->susie().pluginFor(path, &reducible);
        EXPECT_TRUE(plugin && reducible);
        if (!plugin)
            return {};
        const DecodedPicture d = SusieHost::decode(*plugin, reducible, path, app->grid.CellSize);
        return cellfit::shrunk(d.image, cellfit::inSheet(d.image.size())).convertToFormat(QImage::Format_RGB888);
    }

    QString pics;
};

struct Picture {
    const char *name;
    QSize size;
    QSize decoded;      // what the cell's decode now reads
    QSize standsFor;    // what it stands for: the quarter preview or the whole picture
    const char *sizeText;
};

TEST_F(CellReduction, SheetThumbnailIsThatOfTheDecodeBeforeButForRounding)
{
    const Picture pictures[] = {
        {"large.jpg", {1600, 1200}, {200, 150}, {400, 300}, "1600 x 1200"},
        {"small.jpg", {400, 300}, {200, 150}, {400, 300}, "400 x 300"},
        {"tiny.jpg", {150, 100}, {150, 100}, {150, 100}, "150 x 100"},
    };
    for (const Picture &p : pictures)
        ASSERT_TRUE(photoLike(p.size.width(), p.size.height()).save(pics + QLatin1String(p.name), "JPEG", 92));
    for (int workers : {0, 2}) {
        SCOPED_TRACE(workers);
        QFile::remove(pics + QStringLiteral("LvBrows.lvc"));
        QFile::remove(pics + QStringLiteral("LvBrows.lvd"));
        app->thumbnails().prefetch().setWorkers(workers);
        app->lister().GetDirList(pics);
        app->sheet().LoadFolderSheet(pics);
        app->thumbnails().DrawBrowser();
        ASSERT_EQ(app->list.PictCount, 3);
        for (int j = 0; j < app->list.PictCount; ++j) {
            const PictEntry &e = app->list.PictList[j];
            const Picture &p = *std::find_if(std::begin(pictures), std::end(pictures),
                                             [&](const Picture &q) { return e.FileName == QLatin1String(q.name); });
            SCOPED_TRACE(p.name);
            const QString path = pics + e.FileName;
            // The decode a cell now asks for: no more pixels than the cell and the sheet take.
            const auto job = BackgroundDecode::capture(*app, path, LoadPurpose::GridCell);
            ASSERT_TRUE(job);
            const QSize room = cellfit::room(100, 100, metrics().height());
            const DecodedPicture reduced = job->run([room](QSize standsFor) {
                return cellfit::inCell(standsFor, room).expandedTo(cellfit::inSheet(standsFor));
            });
            EXPECT_EQ(reduced.image.size(), p.decoded);
            EXPECT_EQ(QSize(reduced.width, reduced.height), p.standsFor);

            // The sheet holds a thumbnail of the same size as before, the caption the same text.
            const QImage before = thumbnailBefore(path);
            ASSERT_TRUE(e.Cached);
            EXPECT_EQ(QSize(e.ThumbWidth, e.ThumbHeight), before.size());
            EXPECT_EQ(e.SizeText, QLatin1String(p.sizeText));
            const QImage inSheet = app->sheetState.PicCash.copy(int(e.ThumbLeft), int(e.ThumbTop), e.ThumbWidth, e.ThumbHeight)
                                       .convertToFormat(QImage::Format_RGB888);
            EXPECT_LE(largestDifference(inSheet, before), 4);
        }
    }
}

} // namespace
} // namespace lv::test
