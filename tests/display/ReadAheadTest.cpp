// Pictures decoded ahead for viewing: the display takes one in place of decoding it when it is of
// the path shown and its file is as it was; a changed file is read again; only the nearest two
// are kept, and what must be decoded on the interface thread is never prepared.
#include "AppSandbox.h"

#include "core/App.h"
#include "sources/PictureLoader.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureReadAhead.h"
#include "viewer/Player.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace lv::test {
namespace {

QImage pattern(int w, int h, int seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x + seed * 50) & 255, (y * 3) & 255, ((x ^ y) + seed) & 255));
    return img;
}

class ReadAhead : public ::testing::Test
{
protected:
    ReadAhead()
    {
        SandboxOptions o;
        o.withPlugins = true;
        box = std::make_unique<AppSandbox>(std::move(o));
        app = &box->start();
        // A small cell and a busy grid: a load for viewing still decodes the whole picture.
        app->grid.CellSize = 15;
        app->grid.GridBusy = true;
    }
    ~ReadAhead() override { app->grid.GridBusy = false; }

    QString write(const QString &name, const QImage &picture)
    {
        const QString path = box->scratch() + u'/' + name;
        EXPECT_TRUE(picture.save(path, name.endsWith(QLatin1String(".bmp")) ? "BMP" : "JPEG", 90));
        return path;
    }
    // What a load that decodes by itself puts into the buffer.
    QImage loadedAlone(const QString &path)
    {
        app->loader().PicLoad(path);
        return app->buffer.PicLoad;
    }
    PictureReadAhead &readAhead() { return app->display().readAhead(); }

    std::unique_ptr<AppSandbox> box;
    App *app = nullptr;
};

TEST_F(ReadAhead, PreparedPictureIsTheOneALoadMakes)
{
    const QString jpeg = write(QStringLiteral("big.jpg"), pattern(800, 600, 1));
    const QString bitmap = write(QStringLiteral("b.bmp"), pattern(90, 70, 2));
    readAhead().prepare({jpeg, bitmap});
    EXPECT_EQ(readAhead().prepared(), QStringList({jpeg, bitmap}));
    for (const QString &path : {jpeg, bitmap}) {
        SCOPED_TRACE(path.toStdString());
        const auto ready = readAhead().take(path);
        ASSERT_TRUE(ready);
        EXPECT_TRUE(app->loader().PicLoad(path, LoadPurpose::Viewing, &*ready));
        const QImage taken = app->buffer.PicLoad;
        EXPECT_EQ(taken, loadedAlone(path));
    }
    EXPECT_EQ(app->buffer.PicLoad.size(), QSize(90, 70));
    EXPECT_TRUE(readAhead().prepared().isEmpty());

    // The display takes what was prepared for the path it shows.
    readAhead().prepare({jpeg});
    app->display().PDisplay(jpeg);
    EXPECT_TRUE(readAhead().prepared().isEmpty());
    EXPECT_EQ(app->buffer.PicLoad.size(), QSize(800, 600));
    EXPECT_EQ(app->buffer.PicLoad, loadedAlone(jpeg));
}

TEST_F(ReadAhead, ChangedFileIsReadAgain)
{
    const QString path = write(QStringLiteral("p.jpg"), pattern(640, 480, 3));
    readAhead().prepare({path});
    ASSERT_EQ(readAhead().prepared(), QStringList{path});
    // Rewritten after the work was handed out, with another size and time.
    write(QStringLiteral("p.jpg"), pattern(320, 240, 4));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_FALSE(readAhead().take(path));
    app->display().PDisplay(path);
    EXPECT_EQ(app->buffer.PicLoad.size(), QSize(320, 240));
}

TEST_F(ReadAhead, OnlyTheNearestWhatAWorkerMayDecode)
{
    QStringList paths;
    for (int i = 0; i < 4; ++i)
        paths << write(QStringLiteral("n%1.jpg").arg(i), pattern(64, 48, i));
    readAhead().prepare(paths);
    EXPECT_EQ(readAhead().prepared(), paths.mid(0, PictureReadAhead::Slots));
    // Moving on keeps what is still wanted and drops the rest.
    readAhead().prepare({paths[1], paths[2]});
    EXPECT_EQ(readAhead().prepared(), QStringList({paths[1], paths[2]}));
    // Archive members (the LZH library) and missing files are never prepared.
    readAhead().prepare({box->scratch() + QStringLiteral("/a.lzh|m.jpg"), box->scratch() + QStringLiteral("/gone.jpg")});
    EXPECT_TRUE(readAhead().prepared().isEmpty());
    EXPECT_FALSE(readAhead().take(paths[0]));
}

TEST_F(ReadAhead, PlayerPreparesItsNextSteps)
{
    ListState &l = app->list;
    QStringList paths;
    l.PictList = QVector<PictEntry>(10);
    for (int i = 0; i < 5; ++i) {
        paths << write(QStringLiteral("s%1.jpg").arg(i), pattern(64, 48, i));
        l.PictList[i].Folder = box->scratch() + u'/';
        l.PictList[i].FileName = QStringLiteral("s%1.jpg").arg(i);
    }
    l.PictCount = 5;
    l.DirCount = 0;
    l.SelList = QVector<int>(8, 0);
    l.CurPict = 2;
    const struct {
        int direction;
        QStringList prepared;
    } cases[] = {{0, {paths[3], paths[1]}}, {1, {paths[3], paths[4]}}, {-1, {paths[1], paths[0]}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.direction);
        app->player.PlayDirection = c.direction;
        app->slideShow().ShowCurrent();
        EXPECT_EQ(readAhead().prepared(), c.prepared);
    }
    app->player.PlayDirection = 0;
}

} // namespace
} // namespace lv::test
