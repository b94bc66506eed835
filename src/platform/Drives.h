#pragma once
// The drives a user would recognise: the root, the volume of the home folder, and removable,
// optical, network and RAM mounts below /media, /mnt and /run/media. Kinds follow the old
// drive types: 0 unknown, 2 removable, 3 fixed, 4 network, 5 CD-ROM, 6 RAM disk.
#include <QList>
#include <QString>

namespace lv {

struct DriveInfo {
    QString root;   // mount point, ending with '/'
    QString label;  // volume label, "" when none
    int kind = 3;
    // What the place list and the shelf show: the mount point, a blank and the label.
    QString text() const { return label.isEmpty() ? root : root + u' ' + label; }
};

class Drives
{
public:
    virtual ~Drives() = default;
    virtual QList<DriveInfo> list() const;

    // The mount point at the start of a drive's text (the text up to its first blank that
    // follows a '/'); the program uses it where it once took a drive letter.
    static QString rootOfText(const QString &driveText);
    // The longest of `roots` that begins `path`; "/" when none does.
    static QString rootOfPath(const QString &path, const QList<DriveInfo> &drives);

    // Parses the text of /proc/self/mounts (exposed for tests).
    static QList<DriveInfo> parseMounts(const QString &mountsText, const QString &home);
};

} // namespace lv
