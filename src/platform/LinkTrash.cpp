/*
 * Moves a link into a freedesktop.org trash in two steps: an info file created exclusively
 * reserves a name, then the link is renamed to that same name under files/. moveLinkToTrash
 * resolves the folder around the link but takes the device from the link itself. findTrash uses
 * both to pick a trash on that device, because a rename cannot cross file systems. When the rename
 * does not succeed, the info file is unlinked again, so that no entry stays behind without its
 * link.
 */
#include "platform/LinkTrash.h"

#include "platform/VbError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

bool deviceOf(const QString &path, dev_t &device, bool followLink)
{
    struct stat st {};
    const int r = followLink ? ::stat(native(path).constData(), &st) : ::lstat(native(path).constData(), &st);
    if (r != 0)
        return false;
    device = st.st_dev;
    return true;
}

// A folder of ours to put trash into: a real folder (no link), made when missing.
bool usableFolder(const QString &path, bool make)
{
    // lstat() describes a link itself and not its target, so a link standing at `path` fails the
    // S_ISDIR test at the end.
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0) {
        if (!make || ::mkdir(native(path).constData(), 0700) != 0)
            return false;
        // Looked up again after mkdir(), so that the type and owner tests judge what really stands
        // there now.
        if (::lstat(native(path).constData(), &st) != 0)
            return false;
    }
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// The top of the volume that `folder` lies on: the last folder upwards on the same device.
QString volumeTop(const QString &folder, dev_t device)
{
    // Climbs while the parent is on the same device: from /mnt/usb/a, with /mnt on another device,
    // it stops at /mnt/usb. At "/" the parent equals the folder itself, which ends the loop.
    QString top = folder;
    for (;;) {
        const int slash = int(top.lastIndexOf(u'/'));
        const QString parent = slash <= 0 ? QStringLiteral("/") : top.left(slash);
        dev_t d = 0;
        if (parent == top || !deviceOf(parent, d, true) || d != device)
            return top;
        top = parent;
    }
}

struct Trash {
    QString folder;    // holding files/ and info/
    QString top;       // "" for the home trash, else the volume's top (paths are relative to it)
};

bool findTrash(const QString &linkFolder, dev_t device, Trash &out)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir().mkpath(data);
    dev_t home = 0;
    if (deviceOf(data, home, true) && home == device) {
        // An empty top marks the home trash, whose info files record absolute paths.
        out = {data + QStringLiteral("/Trash"), QString()};
        return usableFolder(out.folder, true);
    }
    const QString top = volumeTop(linkFolder, device);
    const QString uid = QString::number(::geteuid());
    // Empty for the root volume, so that appending "/.Trash" gives no double slash.
    const QString base = top == QLatin1String("/") ? QString() : top;
    // An administrator's shared ".Trash" counts only as a sticky real folder.
    struct stat shared {};
    if (::lstat(native(base + QStringLiteral("/.Trash")).constData(), &shared) == 0 && S_ISDIR(shared.st_mode)
        && (shared.st_mode & S_ISVTX) && usableFolder(base + QStringLiteral("/.Trash/") + uid, true)) {
        out = {base + QStringLiteral("/.Trash/") + uid, top};
        return true;
    }
    out = {base + QStringLiteral("/.Trash-") + uid, top};
    return usableFolder(out.folder, true);
}

} // namespace

bool moveLinkToTrash(const QString &path)
{
    const int slash = int(path.lastIndexOf(u'/'));
    if (slash < 0)
        return false;
    const QString name = path.mid(slash + 1);
    // The link's own folder, its links resolved: the link itself is never followed.
    char *resolved = ::realpath(native(slash == 0 ? QStringLiteral("/") : path.left(slash)).constData(), nullptr);
    if (!resolved)
        throw VbError::fromErrno(errno, true, path);
    const QString folder = QFile::decodeName(resolved);
    std::free(resolved);
    dev_t device = 0;
    // Not followed: a link on one volume to a file on another must yield the link's own volume.
    if (!deviceOf(path, device, false))
        throw VbError::fromErrno(errno, false, path);
    Trash trash;
    // The order matters, as mkdir() makes one level at a time: the trash folder has to exist
    // before files and info can be made in it.
    if (!findTrash(folder, device, trash) || !usableFolder(trash.folder + QStringLiteral("/files"), true)
        || !usableFolder(trash.folder + QStringLiteral("/info"), true))
        return false;

    const QString original = (folder == QLatin1String("/") ? QString() : folder) + u'/' + name;
    // With the top /mnt/usb, /mnt/usb/a/x is recorded as a/x: the 8 characters of the top and the
    // slash after it are cut.
    const QString recorded = trash.top.isEmpty() || trash.top == QLatin1String("/") ? original : original.mid(trash.top.size() + 1);
    // Percent encoding keeps a line break in a file name from ending the Path line early.
    const QByteArray info = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(recorded, "/") + "\nDeletionDate="
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + '\n';
    // The info file claims the name in the trash; a name taken gets a number.
    for (int n = 1; n < 10000; ++n) {
        // The first try uses the plain name, the next ones name.2, name.3 and so on up to
        // name.9999.
        const QString inTrash = n == 1 ? name : name + u'.' + QString::number(n);
        const QString infoPath = trash.folder + QStringLiteral("/info/") + inTrash + QStringLiteral(".trashinfo");
        // O_EXCL makes the check and the claim one step, so two programs cannot both get the same
        // name.
        const int fd = ::open(native(infoPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written = ::write(fd, info.constData(), size_t(info.size())) == info.size();
        ::close(fd);
        const QString target = trash.folder + QStringLiteral("/files/") + inTrash;
        struct stat taken {};
        // rename() would silently replace a file already at the target, which can exist without an
        // info file, hence the lstat() before it.
        if (written && ::lstat(native(target).constData(), &taken) != 0
            && ::rename(native(path).constData(), native(target).constData()) == 0)
            return true;
        // Kept now, because the unlink() and lstat() below may overwrite errno.
        const int err = errno;
        ::unlink(native(infoPath).constData());
        if (written && ::lstat(native(target).constData(), &taken) == 0)
            continue;
        throw VbError::fromErrno(written ? err : ENOSPC, false, path);
    }
    return false;
}

} // namespace lv
