/*
 * Starts an App over a file system whose reads can be made to fail, and gives tests short ways to
 * load pictures through it. The constructor keeps a plain pointer to that file system and hands
 * ownership to the sandbox, so failures can still be set after the start. Each overridden read
 * passes the failure check first and then goes on to the real file system.
 */
#include "LoaderSandbox.h"

#include "platform/VbError.h"
#include "platform/Drives.h"
#include "sources/PictureLoader.h"

#include <QDir>

namespace lv::test {

void FaultyFileSystem::failIfAsked(const QString &path) const
{
    ++reads;
    // Each failing read uses up one number: with 71 and 75 set for a.bmp, the first read throws
    // 71, the second 75, and the third goes through.
    for (auto it = readFailures.begin(); it != readFailures.end(); ++it)
        if (path.endsWith(it.key()) && !it->isEmpty())
            throw VbError(it->takeFirst(), path);
}

QByteArray FaultyFileSystem::readFile(const QString &path, qint64 limit) const
{
    failIfAsked(path);
    return FileSystem::readFile(path, limit);
}

QByteArray FaultyFileSystem::readStamped(const QString &path, qint64 limit, FileStamp &stamp) const
{
    failIfAsked(path);
    return FileSystem::readStamped(path, limit, stamp);
}

void FaultyFileSystem::readPositioned(const QString &path, qint64 limit, const std::function<void(const PositionedFile &)> &use) const
{
    failIfAsked(path);
    FileSystem::readPositioned(path, limit, use);
}

void FaultyFileSystem::removeFile(const QString &path)
{
    // Noted first, so the path is recorded even if the removal throws.
    removed.append(path);
    FileSystem::removeFile(path);
}

LoaderSandbox::LoaderSandbox(bool withUnlha)
{
    SandboxOptions options;
    auto faulty = std::make_unique<FaultyFileSystem>();
    fs = faulty.get();
    options.fs = std::move(faulty);
    options.withUnlha = withUnlha;
    // The scratch folder lies in the temporary folder: that is its drive.
    options.drives = std::make_unique<OneDrive>(QDir::tempPath() + u'/');
    owned_ = std::make_unique<AppSandbox>(std::move(options));
    box = owned_.get();
    app = &box->start();
    folder = box->scratch() + u'/';
}

void LoaderSandbox::load(const QString &source) { app->loader().PicLoad(source); }

QImage LoaderSandbox::textPicture(const QString &text)
{
    // ShowText draws into the App's own buffer, so the picture and both sizes are saved and put
    // back, and the drawing is taken out in between.
    const QImage kept = app->buffer.PicLoad;
    const double w = app->buffer.Width, h = app->buffer.Height;
    app->loader().ShowText(text);
    const QImage drawn = app->buffer.PicLoad;
    app->buffer.PicLoad = kept;
    app->buffer.Width = w;
    app->buffer.Height = h;
    return drawn;
}

} // namespace lv::test
