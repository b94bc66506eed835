#pragma once
// The program's private temporary folder (TempDir): made at start inside a base folder ($TEMP,
// $TMPDIR, /tmp) as "lumivue-XXXXXX", mode 0700, and removed with its contents at the end.
//
// A copy that was killed or crashed cannot remove its folder, so each running copy holds a lock
// on the file "lock" inside its own, and a copy that starts removes the folders of its user that
// no running copy holds (removeStale). The lock file appears only already locked, so a folder
// that a copy is just making is never taken for a stale one.
#include <QString>

#include <memory>

class QTemporaryDir;

namespace lv {

class PrivateTempDir
{
public:
    // Makes the folder inside `base` and locks it; nullptr when that cannot be done.
    static std::unique_ptr<PrivateTempDir> create(const QString &base);
    ~PrivateTempDir();

    QString path() const;

    // Removes every "lumivue-XXXXXX" folder in `base` that belongs to this user and that no
    // running copy holds: one whose lock no one holds, or one without a lock file (left by a
    // copy from before the locks) that has not changed for a day. Returns how many it removed.
    static int removeStale(const QString &base);

    static constexpr const char *NamePrefix = "lumivue-";
    static constexpr const char *LockName = "lock";

private:
    PrivateTempDir() = default;
    std::unique_ptr<QTemporaryDir> dir_;
    int lockFd_ = -1;
};

} // namespace lv
