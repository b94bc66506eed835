/*
 * Clears a folder of the temporaries that killed writers left in it. sweep lists the folder and
 * puts an entry through the tests of name, owner, age, kind and lock, in that order, before it
 * removes it. sweepNowAndThen stands in front of it with a table of sweep times, shared by the
 * process under a mutex. Hold is the other side: it takes the same flock that nobodyHolds tries,
 * so what it has locked stays.
 */
#include "platform/Leftovers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <cstring>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv::leftovers {

namespace {

bool endsWith(const char *name, size_t length, const char *tail)
{
    // The name must be longer than the tail: a bare ".lvc" has no stem and does not match.
    const size_t n = std::strlen(tail);
    return length > n && std::strcmp(name + length - n, tail) == 0;
}

// The lock is free and the entry is still the one that was looked at: no writer is behind it.
bool nobodyHolds(int dirFd, const char *name, const struct stat &seen, bool folder)
{
    // Without O_NONBLOCK the open could wait on a FIFO that has taken the name since the look;
    // O_NOFOLLOW makes a link fail, which counts as held.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return false;
    struct stat now {};
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &now) == 0 && now.st_dev == seen.st_dev
        && now.st_ino == seen.st_ino;
    ::close(fd);
    return free;
}

// Device and inode, so that two paths to one folder share one sweep time.
struct FolderKey {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderKey &) const = default;
};

size_t qHash(const FolderKey &k, size_t seed) { return ::qHash(quint64(k.device), seed) ^ ::qHash(quint64(k.inode), seed); }

QMutex sweptMutex;
QHash<FolderKey, qint64> &sweptAt()
{
    static QHash<FolderKey, qint64> swept;
    return swept;
}

} // namespace

bool isOwnFileName(const char *name)
{
    const size_t length = std::strlen(name);
    if (std::strncmp(name, ".~lv", 4) == 0 && length == 4 + 12 + 4 && endsWith(name, length, ".tmp"))
        return true;
    if (!endsWith(name, length, ".new"))
        return false;
    // A continuation's number between the extension and ".new".
    size_t end = length - 4;
    // For "a.lvc.2.new" end goes from 7 to 6 over the digit, then to 5 over its dot, which leaves
    // "a.lvc".
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9')
        --end;
    if (end < length - 4) {
        if (end == 0 || name[end - 1] != '.')
            return false;
        --end;
    }
    const std::string stem(name, end);
    return endsWith(stem.c_str(), end, ".lvc") || endsWith(stem.c_str(), end, ".lvd");
}

bool isOwnFolderName(const char *name) { return std::strncmp(name, ".~lv-", 5) == 0 && std::strlen(name) == 5 + 6; }

int sweep(int dirFd, const QString &folder)
{
    // A descriptor of its own, since closedir closes the one it reads; dirFd stays open for the
    // caller.
    const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return 0;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return 0;
    }
    const uid_t me = ::geteuid();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int removed = 0;
    while (const struct dirent *d = ::readdir(dir)) {
        const bool file = isOwnFileName(d->d_name);
        const bool privateFolder = !file && isOwnFolderName(d->d_name);
        if (!file && !privateFolder)
            continue;
        struct stat st {};
        // A time in the future gives a negative age, so such an entry counts as young and stays.
        if (::fstatat(dirFd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != me
            || now - qint64(st.st_mtim.tv_sec) < AgeSeconds)
            continue;
        if (file && S_ISREG(st.st_mode) && nobodyHolds(dirFd, d->d_name, st, false)) {
            if (::unlinkat(dirFd, d->d_name, 0) == 0)
                ++removed;
        } else if (privateFolder && S_ISDIR(st.st_mode) && !(st.st_mode & 077) && nobodyHolds(dirFd, d->d_name, st, true)) {
            // A 0700 folder of our own: no one else planted anything in it, and links found
            // there are removed, not followed.
            if (QDir(folder + u'/' + QFile::decodeName(d->d_name)).removeRecursively())
                ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}

void sweepNowAndThen(int dirFd, const QString &folder)
{
    struct stat st {};
    if (::fstat(dirFd, &st) != 0)
        return;
    const FolderKey key{st.st_dev, st.st_ino};
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    {
        QMutexLocker lock(&sweptMutex);
        const auto it = sweptAt().constFind(key);
        if (it != sweptAt().cend() && now - *it < AgeSeconds)
            return;
        // Noted before the sweep runs, so that a second thread returns at once instead of sweeping
        // alongside. After a sweep at 1000, a call at 1179 returns and one at 1180 sweeps.
        sweptAt().insert(key, now);
    }
    sweep(dirFd, folder);
}

Hold::Hold(const QString &path, bool folder)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd_ >= 0)
        ::flock(fd_, LOCK_EX | LOCK_NB);
}

Hold::~Hold()
{
    // Closing the descriptor also lets the lock go.
    if (fd_ >= 0)
        ::close(fd_);
}

void forgetSweeps()
{
    QMutexLocker lock(&sweptMutex);
    sweptAt().clear();
}

} // namespace lv::leftovers
