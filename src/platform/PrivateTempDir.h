#pragma once
// The program's private temporary folder (TempDir): made at start inside a base folder ($TEMP,
// $TMPDIR, /tmp) as "lumivue.XXXXXX", mode 0700, and removed with its contents at the end.
//
// A copy that was killed or crashed cannot remove its folder, so each running copy holds a lock
// (flock) on its folder itself, and a copy that starts removes the folders of its user that no
// running copy holds (removeStale). Nothing is added inside the folder.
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

    // Removes the folders in `base` that belong to this user and that no running copy holds:
    // a "lumivue.XXXXXX" folder whose lock no one holds (and that is not being made right now),
    // or a "lumivue-XXXXXX" folder of a copy from before the locks, unchanged for a day.
    // Returns how many it removed.
    static int removeStale(const QString &base);

    static constexpr const char *LockedPrefix = "lumivue.";
    static constexpr const char *UnlockedPrefix = "lumivue-";

private:
    PrivateTempDir() = default;
    std::unique_ptr<QTemporaryDir> dir_;
    int lockFd_ = -1;
};

} // namespace lv
