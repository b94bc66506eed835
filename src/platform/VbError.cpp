/*
 * Maps errno values onto the program's error numbers and builds the message text on demand.
 * Several errno values share one number, so the errno itself cannot be read back from the error.
 */
#include "platform/VbError.h"

#include <cerrno>

namespace lv {

const char *VbError::what() const noexcept
{
    // Built on the first call and kept, because the returned pointer must outlive the call. Number
    // 61 with detail "a.txt" gives "error 61: a.txt".
    if (what_.empty())
        what_ = "error " + std::to_string(number_) + (detail_.isEmpty() ? "" : ": " + detail_.toStdString());
    return what_.c_str();
}

VbError VbError::fromErrno(int err, bool isFolder, const QString &detail)
{
    switch (err) {
    case ENOENT: return VbError(isFolder ? ErrNo::PathNotFound : ErrNo::FileNotFound, detail);
    case ENOTDIR: return VbError(ErrNo::PathNotFound, detail);
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return VbError(ErrNo::DiskFull, detail);
    case ENOTCONN:
    case ENXIO: return VbError(ErrNo::DeviceUnavailable, detail);
    case EACCES:
    case EPERM:
    case EROFS: return VbError(ErrNo::PermissionDenied, detail);
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
    case EIO:
    case ESTALE: return VbError(ErrNo::DiskNotReady, detail);
    case ENOMEM: return VbError(ErrNo::OutOfMemory, detail);
    case EOVERFLOW: return VbError(ErrNo::Overflow, detail);
    case ELOOP:
    case ENAMETOOLONG: {
        // The number is the same as in the default case, so only this flag sets these two apart.
        VbError e(ErrNo::PathFileAccess, detail);
        e.unreachable_ = true;
        return e;
    }
    default: return VbError(ErrNo::PathFileAccess, detail);
    }
}

} // namespace lv
