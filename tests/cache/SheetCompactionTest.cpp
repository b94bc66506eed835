// A folder whose pictures change between visits: the pair is written anew, packed, holding
// every picture, instead of growing with thumbnails no one uses until the sheet is full.
#include "BrowserFixture.h"

#include "browser/FolderLister.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"

#include <QFileInfo>

using namespace lv;
using namespace lv::test;

namespace {

constexpr int Pictures = 60;

class SheetCompaction : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        pics = folder();
        for (int k = 0; k < Pictures; ++k) {
            writeBitmap(pics + name(k, 0), 107, 107, colour(k));
            setTime(pics + name(k, 0), QDateTime::currentDateTime().addSecs(-60));
        }
        app->cfg.CacheFolder = 1;
        app->cfg.CacheLow = 1;
    }
    static QString name(int k, int round) { return QString::asprintf("p%02d_r%d.bmp", k, round); }
    static QColor colour(int k) { return QColor::fromHsv(k * 6, 255, 255); }
    static void setTime(const QString &path, const QDateTime &t)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
    }
    void open()
    {
        hooked->reads.clear();
        app->lister().GetDirList(pics);
        app->sheet().LoadFolderSheet(pics);
        app->thumbnails().DrawBrowser();
    }
    int pictureReads() const { return int(hooked->reads.filter(QStringLiteral(".bmp")).size()); }
    qint64 sheetBytes() const { return QFileInfo(pics + "LvBrows.lvc").size(); }
    int dataLines() const
    {
        QFile f(pics + "LvBrows.lvd");
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("\r\n")) : -1;
    }
    QString pics;
};

} // namespace

TEST_F(SheetCompaction, PairOfAChangingFolderStaysPackedAndWhole)
{
    // Touched pictures leave their old thumbnails in the sheet; renamed ones leave lines that
    // no entry takes. Eight visits of either would fill the sheet of 60 pictures of 107 pixels.
    using Change = void (*)(const QString &pics, int round);
    const std::pair<const char *, Change> changes[] = {
        {"touched",
         [](const QString &pics, int round) {
             for (int k = 0; k < Pictures; ++k)
                 setTime(pics + name(k, 0), QDateTime::currentDateTime().addSecs(60 * round));
         }},
        {"renamed",
         [](const QString &pics, int round) {
             for (int k = 0; k < Pictures; ++k)
                 ASSERT_TRUE(QFile::rename(pics + name(k, round - 1), pics + name(k, round)));
         }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        SetUp();
        open();
        ASSERT_EQ(app->list.PictCount, Pictures);
        ASSERT_EQ(pictureReads(), Pictures);
        const qint64 firstSheet = sheetBytes();
        ASSERT_EQ(dataLines(), 1 + Pictures);
        for (int round = 1; round <= 8; ++round) {
            SCOPED_TRACE(round);
            change(pics, round);
            open();
            EXPECT_EQ(pictureReads(), Pictures);
            EXPECT_EQ(sheetBytes(), firstSheet);
            EXPECT_EQ(dataLines(), 1 + Pictures);
        }
        // Drawn again from the packed pair alone, every thumbnail in its place.
        for (const QString &picture : QDir(pics).entryList({QStringLiteral("*.bmp")}))
            setTime(pics + picture, QDateTime::currentDateTime().addSecs(-60));
        open();
        EXPECT_EQ(pictureReads(), 0);
        for (int cell = 0; cell < 12; ++cell)
            EXPECT_EQ(middle(cell).rgb(), colour(cell).rgb()) << cell;
        TearDown();
    }
}
