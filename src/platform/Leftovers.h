#pragma once
// What killed writes leave beside the user's files: the temporary of a replacing write
// (".~lv" + 12 letters + ".tmp"), a cache pair's new half ("….lvc.new", "….lvd.new", and a
// continuation's "….lvc.2.new", "….lvd.2.new", ...) and the private folder of a member extracted during a copy (".~lv-" + 6 letters). A writer holds a
// lock (flock) on its temporary, or on its folder, while it works; what no one holds and what
// has not changed for a few minutes belongs to a writer that is gone.
#include <QString>

namespace lv::leftovers {

// Leftovers younger than this may belong to a writer that has not taken its lock yet, or to a
// program from before the locks that still runs.
inline constexpr qint64 AgeSeconds = 180;

// True for a name of the program's own making that a killed writer can leave.
bool isOwnFileName(const char *name);
bool isOwnFolderName(const char *name);

// Removes the leftovers of `folder` (open as `dirFd`) that are this user's, no writer holds
// and are older than AgeSeconds; links, devices and FIFOs named so are left alone. Returns how
// many went.
int sweep(int dirFd, const QString &folder);
// The same, at most once in AgeSeconds for a folder in this process, so that a copy of many
// files into a big folder reads its listing once.
void sweepNowAndThen(int dirFd, const QString &folder);
// A lock held on a leftover's name while its owner still needs what stands there.
class Hold
{
public:
    Hold() = default;
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

protected:
    Hold(const QString &path, bool folder);

private:
    int fd_ = -1;
};

// On a private folder while its owner works in it (a member being extracted).
class FolderHold : public Hold
{
public:
    FolderHold() = default;
    explicit FolderHold(const QString &folder) : Hold(folder, true) {}
};

// On a file of the program's own naming kept for later (a cache sheet written ahead of its
// pair, renamed into place when the pair is).
class FileHold : public Hold
{
public:
    explicit FileHold(const QString &file) : Hold(file, false) {}
};

// Forgets which folders were swept (tests start each case as a fresh process would).
void forgetSweeps();

} // namespace lv::leftovers
