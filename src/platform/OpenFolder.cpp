#include "platform/OpenFolder.h"

#include "platform/VbError.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace lv {

OpenFolder::OpenFolder(const QString &path) : path_(path)
{
    while (path_.size() > 1 && path_.endsWith(u'/'))
        path_.chop(1);
    char *resolved = ::realpath(QFile::encodeName(path_).constData(), nullptr);
    if (!resolved)
        throw VbError::fromErrno(errno, true, path);
    // Resolved now; the folder it names is opened without following a link put there since.
    fd_ = ::open(resolved, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    std::free(resolved);
    if (fd_ < 0)
        throw VbError::fromErrno(err, true, path);
}

OpenFolder::~OpenFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString OpenFolder::anchoredPath() const { return QStringLiteral("/proc/self/fd/") + QString::number(fd_); }

} // namespace lv
