#pragma once
// What the album, place-list, filter, layout and command-line tests share: drives that do not
// depend on the machine, files written and read in one call, a file system that fails on cue.
#include "AppSandbox.h"
#include "TestEnv.h"
#include "TestFiles.h"

#include "browser/Navigator.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace lv::test {

class FixedDrives : public Drives
{
public:
    explicit FixedDrives(QList<DriveInfo> drives) : drives_(std::move(drives)) {}
    QList<DriveInfo> list() const override { return drives_; }

private:
    QList<DriveInfo> drives_;
};

// A real file system whose chosen calls fail with a program error number, a given number of times.
class FailingFileSystem : public FileSystem
{
public:
    struct Failure {
        QString operation;   // "readFolder", "readFile", "readHead", "write", "remove", "copy"
        QString pathPart;    // fails only for paths containing this
        int error = 0;
        int times = 1;       // how many calls fail; -1 for all
    };
    QList<Failure> failures;

    // Runs before each folder listing, as the user's events would during a long walk.
    std::function<void(const QString &folder)> beforeListing;

    QList<FsEntry> readFolder(const QString &folder) const override
    {
        listing(folder);
        return FileSystem::readFolder(folder);
    }
    QList<FsEntry> scanFolder(const QString &folder) const override
    {
        listing(folder);
        return FileSystem::scanFolder(folder);
    }
    QByteArray readFile(const QString &path, qint64 limit = -1) const override
    {
        check(QStringLiteral("readFile"), path);
        return FileSystem::readFile(path, limit);
    }
    QByteArray readStamped(const QString &path, qint64 limit, FileStamp &stamp) const override
    {
        check(QStringLiteral("readFile"), path);
        return FileSystem::readStamped(path, limit, stamp);
    }
    void readPositioned(const QString &path, qint64 limit, const std::function<void(const PositionedFile &)> &use) const override
    {
        check(QStringLiteral("readFile"), path);
        FileSystem::readPositioned(path, limit, use);
    }
    QByteArray readHead(const QString &path, qint64 count) const override
    {
        check(QStringLiteral("readHead"), path);
        return FileSystem::readHead(path, count);
    }
    void writeFileReplacing(const QString &path, const QByteArray &data) override
    {
        check(QStringLiteral("write"), path);
        FileSystem::writeFileReplacing(path, data);
    }
    void removeFile(const QString &path) override
    {
        check(QStringLiteral("remove"), path);
        FileSystem::removeFile(path);
    }
    void copyFile(const QString &from, const QString &to) override
    {
        check(QStringLiteral("copy"), from);
        FileSystem::copyFile(from, to);
    }

private:
    void listing(const QString &folder) const
    {
        if (beforeListing)
            beforeListing(folder);
        check(QStringLiteral("readFolder"), folder);
    }
    void check(const QString &operation, const QString &path) const
    {
        for (Failure &f : const_cast<QList<Failure> &>(failures)) {
            if (f.operation == operation && f.times != 0 && path.contains(f.pathPart)) {
                if (f.times > 0)
                    --f.times;
                throw VbError(f.error, path);
            }
        }
    }
};

// Double-clicks the cell that shows `name` in the current listing, as the user does; false
// when no cell shows it.
inline bool doubleClickCell(App &app, const QString &name)
{
    ListState &l = app.list;
    for (int cell = 0; cell < l.cellCount(); ++cell) {
        if ((cell < l.DirCount ? l.DirList[cell].FileName : l.PictList[cell - l.DirCount].FileName) != name)
            continue;
        l.SelList = QVector<int>(l.cellCount() + 2, 0);
        l.SelList[0] = 1;
        l.SelList[1] = cell;
        app.navigator().BrowserDoubleClick();
        return true;
    }
    return false;
}

// A small real bitmap under each name, in `folder` (made when missing).
inline void putPictures(const QString &folder, const QStringList &names)
{
    const QByteArray bmp = readBytes(testenv::fixture(QStringLiteral("builtin/bits24.bmp")));
    for (const QString &name : names)
        writeBytes(QDir(folder).filePath(name), bmp);
}

// An application over a sandbox whose drives are "/" and a private folder that plays a
// removable drive "<root>/ USB"; the album folder is "<root>/albums". The machine's own drives
// play no part.
class Kit
{
public:
    // withUnlha puts the built unlha32.so into AppDir, so that LZH archives can be read;
    // nestedEventLoops lets events run where the program lets them run.
    explicit Kit(QMap<QString, QString> settings = {}, bool withUnlha = false, bool nestedEventLoops = false)
    {
        QDir(drive_.path()).mkpath(QStringLiteral("albums"));
        if (!settings.contains(QStringLiteral("Dat")))
            settings.insert(QStringLiteral("Dat"), albumFolder());
        SandboxOptions o;
        o.settings = std::move(settings);
        o.withUnlha = withUnlha;
        o.nestedEventLoops = nestedEventLoops;
        o.drives = std::make_unique<FixedDrives>(QList<DriveInfo>{{QStringLiteral("/"), QString(), 3}, {root(), QStringLiteral("USB"), 2}});
        auto fs = std::make_unique<FailingFileSystem>();
        fs_ = fs.get();
        o.fs = std::move(fs);
        box_ = std::make_unique<AppSandbox>(std::move(o));
    }

    App &start(const QStringList &arguments = {}) { return box_->start(arguments); }
    App &app() { return box_->app(); }
    ScriptedDialogs &dialogs() { return box_->dialogs(); }
    FailingFileSystem &fs() { return *fs_; }
    AppSandbox &box() { return *box_; }

    // The removable drive's mount point, ending with '/'.
    QString root() const { return drive_.path() + u'/'; }
    QString albumFolder() const { return drive_.path() + QStringLiteral("/albums"); }
    // A path on the removable drive.
    QString path(const QString &relative) const { return root() + relative; }

private:
    QTemporaryDir drive_;
    FailingFileSystem *fs_ = nullptr;
    std::unique_ptr<AppSandbox> box_;
};

} // namespace lv::test
