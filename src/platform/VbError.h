#pragma once
// Failures carry the run-time error numbers that the program's handlers react to, so that
// each handler reads like the rule it carries out ("53 file not found: ...").
#include <QString>
#include <exception>
#include <string>

namespace lv {

enum class ErrNo : int {
    InvalidCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    TypeMismatch = 13,
    FileNotFound = 53,
    DiskFull = 61,
    InputPastEnd = 62,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DiskNotReady = 71,
    PathFileAccess = 75,
    PathNotFound = 76,
    CannotCreatePicture = 480,
    InvalidPicture = 481,
    InvalidPictureFormat = 717,
};

class VbError : public std::exception
{
public:
    explicit VbError(ErrNo number, QString detail = {}) : number_(static_cast<int>(number)), detail_(std::move(detail)) {}
    explicit VbError(int number, QString detail = {}) : number_(number), detail_(std::move(detail)) {}

    int number() const { return number_; }
    ErrNo errNo() const { return static_cast<ErrNo>(number_); }
    const QString &detail() const { return detail_; }
    bool is(ErrNo n) const { return number_ == static_cast<int>(n); }
    bool isDriveNotReady() const { return is(ErrNo::DiskNotReady) || is(ErrNo::DeviceUnavailable); }
    // True for a path that can never be reached however often it is tried again: a loop of
    // symbolic links (ELOOP) or a name too long (ENAMETOOLONG), both 75.
    bool isUnreachablePath() const { return unreachable_; }
    const char *what() const noexcept override;

    // Maps an errno value of a failed file operation onto the program's numbers.
    // `isFolder` tells a missing folder (76) from a missing file (53).
    static VbError fromErrno(int err, bool isFolder = false, const QString &detail = {});

private:
    int number_;
    QString detail_;
    bool unreachable_ = false;
    mutable std::string what_;
};

} // namespace lv
