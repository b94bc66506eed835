#pragma once
// A started App whose browser tab has a known size and font, with helpers that fill the
// current list and read the grid surface's pixels. Shared by the grid, cache and selection tests.
#include "AppSandbox.h"

#include "browser/GridWindow.h"
#include "browser/ListState.h"
#include "core/App.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/SurfaceWidget.h"
#include "forms/TabPanel.h"
#include "platform/FileSystem.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace lv::test {

// The real file system with hooks: a test may act when a path is looked at (as a click would
// arrive while the grid decodes) or make writes fail (a full disk).
class HookedFileSystem : public FileSystem
{
public:
    std::function<void(const QString &)> onAttributes;
    std::function<bool(const QString &)> failWrite;
    std::function<bool(const QString &)> failRename;
    mutable int attributeCalls = 0;
    // Appended to by the workers that decode bitmaps ahead of the drawing too.
    mutable QStringList reads;
    mutable QMutex readsGuard;
    QStringList trashed;   // files moved to the trash, which here deletes them

    // Every call that reaches a file by its path, as "<call> <path>", made on the interface
    // thread (workers' calls are not its waits).
    mutable QStringList interfaceCalls;

    int attributes(const QString &path) const override
    {
        ++attributeCalls;
        note("attributes", path);
        if (onAttributes)
            onAttributes(path);
        return FileSystem::attributes(path);
    }
    bool exists(const QString &path) const override
    {
        note("exists", path);
        return FileSystem::exists(path);
    }
    QDateTime modified(const QString &path) const override
    {
        note("modified", path);
        return FileSystem::modified(path);
    }
    FileStamp stamp(const QString &path) const override
    {
        note("stamp", path);
        return FileSystem::stamp(path);
    }
    QByteArray readHead(const QString &path, qint64 count) const override
    {
        note("readHead", path);
        return FileSystem::readHead(path, count);
    }
    QByteArray readFile(const QString &path, qint64 limit = -1) const override
    {
        note("readFile", path);
        {
            const QMutexLocker lock(&readsGuard);
            reads.append(path);
        }
        return FileSystem::readFile(path, limit);
    }
    // Whether the pictures' folders are on a share.
    bool network = false;
    bool overNetwork(const QString &) const override { return network; }
    // A read that fails with this error number (a share gone away), 0 for none.
    std::function<int(const QString &)> failRead;
    // Called before a worker's read of a whole file (not the interface thread's).
    std::function<void(const QString &)> onWorkerRead;

    QByteArray readStamped(const QString &path, qint64 limit, FileStamp &stamp) const override
    {
        note("readStamped", path);
        if (onWorkerRead && QThread::currentThread() != QCoreApplication::instance()->thread())
            onWorkerRead(path);
        if (const int error = failRead ? failRead(path) : 0)
            throw VbError(static_cast<ErrNo>(error), path);
        {
            const QMutexLocker lock(&readsGuard);
            reads.append(path);
        }
        return FileSystem::readStamped(path, limit, stamp);
    }
    void readPositioned(const QString &path, qint64 limit, const std::function<void(const PositionedFile &)> &use) const override
    {
        note("readPositioned", path);
        {
            const QMutexLocker lock(&readsGuard);
            reads.append(path);
        }
        FileSystem::readPositioned(path, limit, use);
    }
    void writeFileReplacing(const QString &path, const QByteArray &data) override
    {
        if (failWrite && failWrite(path))
            throw VbError(ErrNo::DiskFull, path);
        FileSystem::writeFileReplacing(path, data);
    }
    void moveToTrash(const QString &path) override
    {
        trashed.append(path);
        FileSystem::removeFile(path);
    }
    void renameFile(const QString &from, const QString &to) override
    {
        if (failRename && failRename(to))
            throw VbError(ErrNo::DiskFull, to);
        FileSystem::renameFile(from, to);
    }

private:
    void note(const char *call, const QString &path) const
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            interfaceCalls << QLatin1String(call) + u' ' + path;
    }
};

inline const QColor Grey(0xC0, 0xC0, 0xC0);

// True when every pixel of the rectangle has the colour.
inline bool filled(const QImage &img, const QRect &r, const QColor &c)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!img.rect().contains(x, y) || img.pixelColor(x, y) != c)
                return false;
    return true;
}

// True when some pixel of the rectangle (inside the image) has another colour.
inline bool anyOtherThan(const QImage &img, const QRect &r, const QColor &c)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.rect().contains(x, y) && img.pixelColor(x, y) != c)
                return true;
    return false;
}

class BrowserFixture : public ::testing::Test
{
protected:
    // The tab control in twips; the viewport is 120 narrower and 420 lower: 400 by 300 pixels.
    static constexpr double TabWidth = 6120, TabHeight = 4920;

    void SetUp() override { start(); }

    void start(QMap<QString, QString> settings = {}, bool withPlugins = false)
    {
        SandboxOptions o;
        o.settings = std::move(settings);
        o.withPlugins = withPlugins;
        o.nestedEventLoops = nestedEventLoops;
        auto fs = std::make_unique<HookedFileSystem>();
        hooked = fs.get();
        o.fs = std::move(fs);
        box = std::make_unique<AppSandbox>(std::move(o));
        app = &box->start();
        FrmPanel &f = app->panel();
        QFont font(QStringLiteral("IPAGothic"));
        font.setPixelSize(12);
        f.PicBrowser->setFont(font);
        f.placeTw(f.SSTabPanel, 0, 0, TabWidth, TabHeight);
        f.SSTabPanel->setTab(0);
        setThumbnails(true);
        app->cfg.PictSize = 100;
        app->grid.CellSize = 100;
        app->cfg.ErsName = 0;
        app->cfg.AlbumFolder = box->appDir();
        app->list.ViewKind = int(ViewKindCode::Folder);
        clearList();
    }

    void setThumbnails(bool on)
    {
        ButtonBar &t = *app->panel().Toolbar;
        t.setValue(t.position(QStringLiteral("pict")), on);
    }

    void clearList()
    {
        ListState &l = app->list;
        l.PictList = QVector<PictEntry>(101);
        l.DirList = QVector<DirEntry>(51);
        l.PictCount = l.DirCount = 0;
        l.CurPict = -1;
        l.SelList = QVector<int>(3, 0);
        l.PrevSelList = QVector<int>(3, 0);
    }

    void addDir(const QString &folder, const QString &name, int kind = 0)
    {
        ListState &l = app->list;
        if (l.DirCount >= l.DirList.size() - 1)
            l.DirList.resize(l.DirCount + 51);
        l.DirList[l.DirCount++] = DirEntry{folder, name, kind};
        l.SelList.resize(l.cellCount() + 2);
    }

    PictEntry &addPicture(const QString &folder, const QString &name, int typeNo = 0)
    {
        ListState &l = app->list;
        if (l.PictCount >= l.PictList.size() - 1)
            l.PictList.resize(l.PictCount + 101);
        PictEntry &e = l.PictList[l.PictCount++];
        e = PictEntry{};
        e.Folder = folder;
        e.FileName = name;
        e.TypeNo = typeNo;
        l.SelList.resize(l.cellCount() + 2);
        return e;
    }

    // A folder of the scratch area, ending with '/'.
    QString folder(const QString &name = QStringLiteral("pics")) const
    {
        const QString path = box->scratch() + u'/' + name + u'/';
        QDir().mkpath(path);
        return path;
    }

    static void writeBitmap(const QString &path, int w, int h, const QColor &c)
    {
        QImage img(w, h, QImage::Format_RGB888);
        img.fill(c);
        ASSERT_TRUE(img.save(path, "BMP")) << path.toStdString();
    }

    // The grid's surface and bars as the grid sees them.
    GridWindow &grid() { return app->mainWindow().grid(); }
    StatusWindow &statusWindow() { return app->mainWindow().status(); }
    QImage &surface() { return grid().image(); }
    QFontMetrics metrics() { return QFontMetrics(grid().font(), &surface()); }
    // The colour in the middle of the picture of cell c, in a grid of four columns of cells of 100
    // with a caption.
    QColor middle(int cell)
    {
        const int f = metrics().height();
        return surface().pixelColor((cell % 4) * 100 + 4 + 87 / 2, (cell / 4) * 100 + 6 + (100 - f - 13) / 2);
    }

    // Set before SetUp: events run where the program lets them run, as in the real program.
    bool nestedEventLoops = false;
    std::unique_ptr<AppSandbox> box;
    App *app = nullptr;
    HookedFileSystem *hooked = nullptr;
};

} // namespace lv::test
