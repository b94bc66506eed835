#pragma once
// A folder opened once, for work that makes many files in it (a copy): every file is made
// relative to the open folder, so that renaming the folder meanwhile and putting a link in its
// place sends nothing to the link's target. The path's links are resolved when it is opened;
// after that no path is looked up again.
#include <QString>

namespace lv {

class OpenFolder
{
public:
    // Throws VbError (76 no folder, 70 permission denied, ...) when `path` is no folder.
    explicit OpenFolder(const QString &path);
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    int fd() const { return fd_; }
    // The path it was opened by, without a final '/' (for messages).
    const QString &path() const { return path_; }
    // A path that reaches the open folder itself whatever stands at its name now, for the
    // few callers that can only take a path (the archive library).
    QString anchoredPath() const;

private:
    QString path_;
    int fd_ = -1;
};

} // namespace lv
