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

// A folder without a lock file comes from a copy older than the locks, which may still run:
// only a day unchanged makes it left behind.
constexpr qint64 UnlockedGraceSeconds = 24 * 3600;

bool looksLikeOurs(const char *name)
{
    const size_t prefix = std::strlen(PrivateTempDir::NamePrefix);
    return std::strncmp(name, PrivateTempDir::NamePrefix, prefix) == 0 && std::strlen(name) == prefix + 6;
}

// True when no running copy holds the folder open at `dirFd` as its TempDir.
bool isStale(int dirFd, const struct stat &folder)
{
    const int lock = ::openat(dirFd, PrivateTempDir::LockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (lock < 0) {
        const qint64 age = QDateTime::currentSecsSinceEpoch() - qint64(folder.st_mtim.tv_sec);
        return errno == ENOENT && age > UnlockedGraceSeconds;
    }
    const bool free = ::flock(lock, LOCK_EX | LOCK_NB) == 0;
    ::close(lock);
    return free;
}

} // namespace

std::unique_ptr<PrivateTempDir> PrivateTempDir::create(const QString &base)
{
    std::unique_ptr<PrivateTempDir> t(new PrivateTempDir);
    t->dir_ = std::make_unique<QTemporaryDir>(base + u'/' + QLatin1String(NamePrefix) + QStringLiteral("XXXXXX"));
    if (!t->dir_->isValid())
        return nullptr;
    // Locked under a passing name, then renamed: "lock" never exists unlocked.
    const QByteArray folder = QFile::encodeName(t->dir_->path());
    const QByteArray passing = folder + "/.lock-new";
    const QByteArray final = folder + '/' + LockName;
    t->lockFd_ = ::open(passing.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (t->lockFd_ < 0 || ::flock(t->lockFd_, LOCK_EX | LOCK_NB) != 0 || ::rename(passing.constData(), final.constData()) != 0)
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
    int removed = 0;
    while (const struct dirent *d = ::readdir(dir)) {
        if (!looksLikeOurs(d->d_name))
            continue;
        struct stat st {};
        // Only a real folder of this user, private as the program makes it; never a link.
        if (::fstatat(::dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != me
            || (st.st_mode & 077))
            continue;
        const int folderFd = ::openat(::dirfd(dir), d->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folderFd < 0)
            continue;
        const bool stale = isStale(folderFd, st);
        ::close(folderFd);
        // Inside a 0700 folder of our own no one else can plant anything; removeRecursively
        // removes links found there without following them.
        if (stale && QDir(base + u'/' + QFile::decodeName(d->d_name)).removeRecursively())
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace lv
