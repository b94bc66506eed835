// Pictures decoded ahead for viewing: the display takes one in place of decoding it when it is of
// the path shown and its file is as it was; a changed file is read again; only the nearest few
// are kept, and what must be decoded on the interface thread is never prepared. The player
// prepares the steps its show will take, and a step waits for its picture as for its own decode.
#include "AppSandbox.h"

#include "core/App.h"
#include "forms/FrmPanel.h"
#include "sources/PictureLoader.h"
#include "viewer/KeyDispatch.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureReadAhead.h"
#include "viewer/Player.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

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
    explicit ReadAhead(bool nestedEventLoops = false)
    {
        SandboxOptions o;
        o.withPlugins = true;
        o.nestedEventLoops = nestedEventLoops;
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
    // The list of these files of the scratch folder, with room to spare.
    QStringList setList(const QStringList &names)
    {
        ListState &l = app->list;
        l.PictList = QVector<PictEntry>(names.size() + 5);
        QStringList paths;
        for (int i = 0; i < names.size(); ++i) {
            l.PictList[i].Folder = box->scratch() + u'/';
            l.PictList[i].FileName = names[i];
            paths << l.PictList[i].path();
        }
        l.PictCount = int(names.size());
        l.DirCount = 0;
        l.SelList = QVector<int>(l.PictCount + 2, 0);
        return paths;
    }

    std::unique_ptr<AppSandbox> box;
    App *app = nullptr;
};

// Events run where the program lets them run, as in the window.
class ReadAheadInTheWindow : public ReadAhead
{
protected:
    ReadAheadInTheWindow() : ReadAhead(true) {}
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

TEST_F(ReadAhead, FileChangedUnderItsOldTimeAndSizeIsReadAgain)
{
    // A picture of the same size in bytes takes the file's place and its modification time
    // (a move over it, a copy that keeps times): only which file it is, or its status change, tells.
    const struct {
        const char *how;
        bool inPlace;
    } cases[] = {{"moved over it", false}, {"written into it", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        const QString path = write(QStringLiteral("same.bmp"), pattern(90, 70, 5));
        const QDateTime time = QFileInfo(path).lastModified();
        readAhead().prepare({path});
        ASSERT_EQ(readAhead().prepared(), QStringList{path});
        // The decode reads the old picture first.
        QThread::msleep(200);
        const QString other = write(QStringLiteral("other.bmp"), pattern(90, 70, 6));
        const QImage replacement = loadedAlone(other);
        ASSERT_EQ(QFileInfo(other).size(), QFileInfo(path).size());
        if (c.inPlace) {
            QFile target(path);
            ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QFile source(other);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly));
            target.write(source.readAll());
            target.close();
        } else {
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
        }
        QFile back(path);
        ASSERT_TRUE(back.open(QIODevice::ReadWrite));
        ASSERT_TRUE(back.setFileTime(time, QFileDevice::FileModificationTime));
        back.close();
        ASSERT_EQ(QFileInfo(path).lastModified(), time);
        app->display().PDisplay(path);
        EXPECT_EQ(app->buffer.PicLoad, replacement);
        QFile::remove(other);
    }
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
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        names << QStringLiteral("s%1.jpg").arg(i);
        write(names.last(), pattern(64, 48, i));
    }
    const QStringList p = setList(names);
    // The steps the tick will take: round the end of the list only when Repeat is on.
    const struct {
        int from;
        int direction;
        bool repeat;
        QStringList prepared;
    } cases[] = {
        {2, 0, false, {p[3], p[1]}},       {2, 1, false, {p[3], p[4]}},       {2, -1, false, {p[1], p[0]}},
        {3, 1, true, {p[4], p[0], p[1]}},  {3, 1, false, {p[4]}},             {1, -1, true, {p[0], p[4], p[3]}},
        {1, -1, false, {p[0]}},            {4, 0, true, {p[3]}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.direction << " " << c.repeat);
        app->playerState.Repeat = c.repeat;
        app->list.CurPict = c.from;
        app->playerState.PlayDirection = c.direction;
        app->player().ShowCurrent();
        EXPECT_EQ(readAhead().prepared(), c.prepared);
    }
    app->playerState.PlayDirection = 0;

    // A mode prepares its first steps as it starts, one tick before the first of them.
    app->playerState.Repeat = false;
    app->list.CurPict = 2;
    app->player().ShowCurrent();
    app->player().PlayCommand(QStringLiteral("Rev"), PlayWindow::Main);
    EXPECT_EQ(readAhead().prepared(), QStringList({p[1], p[0]}));
    app->player().PlayCommand(QStringLiteral("Cue"), PlayWindow::Main);
    EXPECT_EQ(readAhead().prepared(), QStringList({p[3], p[4]}));
    app->player().StopShow();
}

TEST_F(ReadAheadInTheWindow, NoOtherStepRunsWhileAStepWaitsForItsPicture)
{
    // Big enough to be still decoding when the step comes; sizes tell the pictures apart.
    const QStringList p = setList({QStringLiteral("w0.jpg"), QStringLiteral("w1.jpg"), QStringLiteral("w2.jpg")});
    for (int i = 0; i < 3; ++i)
        write(p[i].section(u'/', -1), pattern(2400 - 100 * i, 1800, i));
    app->list.CurPict = 0;
    app->player().ShowCurrent();
    ASSERT_EQ(readAhead().prepared(), QStringList{p[1]});
    // A second Next comes while the first one waits for its picture.
    QTimer::singleShot(0, [this] { app->keyDispatch().RunCommand(QStringLiteral("Next")); });
    app->keyDispatch().RunCommand(QStringLiteral("Next"));
    EXPECT_EQ(app->list.CurPict, 1);
    EXPECT_EQ(app->buffer.Source, p[1]);
    EXPECT_EQ(app->buffer.PicLoad.width(), 2300);
    QCoreApplication::processEvents();
    EXPECT_EQ(app->list.CurPict, 2);
    EXPECT_EQ(app->buffer.Source, p[2]);
    EXPECT_EQ(app->buffer.PicLoad.width(), 2200);
}

} // namespace
} // namespace lv::test
