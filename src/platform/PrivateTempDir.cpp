#include "platform/PrivateTempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lv {

namespace {

// A locked folder is made and then locked: one younger than this may be waiting for its lock.
constexpr qint64 MakingSeconds = 10;
// A folder of a copy from before the locks may belong to one that still runs.
constexpr qint64 UnlockedGraceSeconds = 24 * 3600;

bool named(const char *name, const char *prefix)
{
    const size_t n = std::strlen(prefix);
    return std::strncmp(name, prefix, n) == 0 && std::strlen(name) == n + 6;
}

} // namespace

std::unique_ptr<PrivateTempDir> PrivateTempDir::create(const QString &base)
{
    std::unique_ptr<PrivateTempDir> t(new PrivateTempDir);
    t->dir_ = std::make_unique<QTemporaryDir>(base + u'/' + QLatin1String(LockedPrefix) + QStringLiteral("XXXXXX"));
    if (!t->dir_->isValid())
        return nullptr;
    t->lockFd_ = ::open(QFile::encodeName(t->dir_->path()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (t->lockFd_ < 0 || ::flock(t->lockFd_, LOCK_EX | LOCK_NB) != 0)
        return nullptr;
    return t;
}

PrivateTempDir::~PrivateTempDir()
{
    dir_.reset();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString PrivateTempDir::path() const { return dir_->path(); }

int PrivateTempDir::removeStale(const QString &base)
{
    const QByteArray basePath = QFile::encodeName(base);
    DIR *dir = ::opendir(basePath.constData());
    if (!dir)
        return 0;
    const uid_t me = ::geteuid();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int removed = 0;
    while (const struct dirent *d = ::readdir(dir)) {
        const bool locked = named(d->d_name, LockedPrefix);
        if (!locked && !named(d->d_name, UnlockedPrefix))
            continue;
        struct stat st {};
        // Only a real folder of this user, private as the program makes it; never a link.
        if (::fstatat(::dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != me
            || (st.st_mode & 077))
            continue;
        const qint64 age = now - qint64(st.st_mtim.tv_sec);
        bool stale = false;
        if (locked && age >= MakingSeconds) {
            const int fd = ::openat(::dirfd(dir), d->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                stale = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
                ::close(fd);
            }
        } else if (!locked) {
            stale = age > UnlockedGraceSeconds;
        }
        // Inside a 0700 folder of our own no one else can plant anything; removeRecursively
        // removes links found there without following them.
        if (stale && QDir(base + u'/' + QFile::decodeName(d->d_name)).removeRecursively())
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace lv
