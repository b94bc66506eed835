#pragma once
// What the copy, delete and external-program tests share: a real file system that fails or
// acts on cue, and a started App whose list is filled by hand with pictures of a scratch folder.
#include "AppSandbox.h"
#include "TestEnv.h"
#include "TestFiles.h"

#include "browser/ListState.h"
#include "core/App.h"
#include "platform/FileSystem.h"
#include "platform/OpenFolder.h"
#include "platform/VbError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace lv::test {

class CueFileSystem : public FileSystem
{
public:
    // Before each whole-file copy (may throw, as a failing copy does).
    std::function<void(const QString &from, const QString &to)> beforeCopy;
    // After each piece of a copy, inside the real copy (may throw: the copy fails half-way).
    std::function<void(const QString &to)> afterPiece;
    // Before each move to the trash (may throw).
    std::function<void(const QString &path)> beforeTrash;
    int copies = 0;

    using FileSystem::copyFileInPieces;
    void copyFileInPieces(const QString &from, const OpenFolder &into, const QString &name,
                          const std::function<void()> &betweenPieces) override
    {
        ++copies;
        const QString to = into.path() + u'/' + name;
        if (beforeCopy)
            beforeCopy(from, to);
        FileSystem::copyFileInPieces(from, into, name, [&] {
            if (afterPiece)
                afterPiece(to);
            betweenPieces();
        });
    }
    // Before each private folder is made (an archive member's extraction).
    std::function<void()> beforeFreshFolder;
    QString makeFreshFolder(const QString &parent, const QString &prefix) override
    {
        if (beforeFreshFolder)
            beforeFreshFolder();
        return FileSystem::makeFreshFolder(parent, prefix);
    }
    void moveToTrash(const QString &path) override
    {
        if (beforeTrash)
            beforeTrash(path);
        FileSystem::moveToTrash(path);
    }
};

// The names in a folder, hidden ones included.
inline QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class FileOpsKit
{
public:
    // `fakeWindow`: over FakeMainWindow, with the window made but not the rest of the start-up.
    explicit FileOpsKit(bool withUnlha = false, bool fakeWindow = false)
    {
        SandboxOptions o;
        o.withUnlha = withUnlha;
        o.fakeWindow = fakeWindow;
        auto fs = std::make_unique<CueFileSystem>();
        fs_ = fs.get();
        o.fs = std::move(fs);
        box_ = std::make_unique<AppSandbox>(std::move(o));
        if (fakeWindow)
            box_->openWindow();
        else
            box_->start();
        app().cfg.SearchPat = QStringLiteral("*");
        QDir(box_->scratch()).mkpath(QStringLiteral("pics"));
        QDir(box_->scratch()).mkpath(QStringLiteral("dest"));
    }

    App &app() { return box_->app(); }
    FakeMainWindow &fakeWindow() { return box_->fakeWindow(); }
    ScriptedDialogs &dialogs() { return box_->dialogs(); }
    CueFileSystem &fs() { return *fs_; }
    QString pics() const { return box_->scratch() + QStringLiteral("/pics/"); }
    QString dest() const { return box_->scratch() + QStringLiteral("/dest/"); }

    // A file of `bytes` in the pictures folder (the name without a rotation mark or member).
    void picture(const QString &name, const QByteArray &bytes) { writeBytes(pics() + name, bytes); }
    void archive(const QString &name = QStringLiteral("three.lzh"))
    {
        QFile::copy(testenv::fixture(QStringLiteral("fileops/three.lzh")), pics() + name);
    }

    // The folder view lists these entries of the pictures folder (as FileName fields), and
    // `selected` (list indexes, in selection order) are selected.
    void list(const QStringList &fileNames, const QList<int> &selected, int typeNo = 0)
    {
        ListState &l = app().list;
        l.ViewKind = int(ViewKindCode::Folder);
        l.DirCount = 0;
        l.PictCount = int(fileNames.size());
        l.PictList = QVector<PictEntry>(l.PictCount + PictGrowth);
        for (int i = 0; i < l.PictCount; ++i) {
            l.PictList[i].Folder = pics();
            l.PictList[i].FileName = fileNames[i];
            l.PictList[i].TypeNo = fileNames[i].contains(QLatin1String(".lzh|")) ? typeNo + TypeNoArchive : typeNo;
        }
        l.SelList = QVector<int>(1, 0);
        for (int i : selected)
            l.SelList.append(i);
        l.SelList[0] = int(selected.size());
        l.SelList.append(0);
        l.CurPict = selected.isEmpty() ? -1 : selected.first();
    }

private:
    CueFileSystem *fs_ = nullptr;
    std::unique_ptr<AppSandbox> box_;
};

} // namespace lv::test
