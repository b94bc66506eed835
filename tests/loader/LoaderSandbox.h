#pragma once
// A started App for loader tests, with a file system that fails reads on request, drives of the
// test's choosing, and a way to tell which message the load buffer shows.
#include "AppSandbox.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace lv::test {

// The real file system, but reading a file whose name ends with a key of `readFailures` fails
// with the next number queued for it; every deletion is recorded.
class FaultyFileSystem : public FileSystem
{
public:
    QByteArray readFile(const QString &path, qint64 limit = -1) const override;
    QByteArray readStamped(const QString &path, qint64 limit, FileStamp &stamp) const override;
    void readPositioned(const QString &path, qint64 limit, const std::function<void(const PositionedFile &)> &use) const override;
    void removeFile(const QString &path) override;

    mutable QHash<QString, QList<int>> readFailures;
    mutable int reads = 0;
    QStringList removed;

private:
    // Counts the read and throws the next failure asked for the path.
    void failIfAsked(const QString &path) const;
};

// One drive: the given folder.
class OneDrive : public Drives
{
public:
    explicit OneDrive(QString root) : root_(std::move(root)) {}
    QList<DriveInfo> list() const override { return {DriveInfo{root_, QString(), 2}}; }

private:
    QString root_;
};

struct LoaderSandbox {
    explicit LoaderSandbox(bool withUnlha = false);
    AppSandbox *box;
    App *app;
    FaultyFileSystem *fs;
    QString folder;   // a scratch folder, ending with '/'

    void load(const QString &source);
    // What ShowText draws for `text`, to compare with the load buffer.
    QImage textPicture(const QString &text);
    bool shows(const QString &text) { return app->buffer.PicLoad == textPicture(text); }
    QStringList messages() const { return box->dialogs().texts(); }

private:
    std::unique_ptr<AppSandbox> owned_;
};

} // namespace lv::test
