/*
 * Turns the kernel's mount table into a short list of places a user can recognise, and maps paths
 * and drive texts back to a mount point. list() reads the table, lets parseMounts() choose the
 * rows and their kinds, then walks the same text again to add labels, since DriveInfo keeps no
 * device name. Both passes unescape the mount point and end it with '/', so that they meet on
 * equal strings.
 */
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace lv {

namespace {

// /proc/self/mounts writes blanks and a few other characters as octal escapes.
QString unescapeMountField(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 3 < s.size()) {
            bool ok = false;
            // Example: in My\040Disk the digits 040 read as octal give 32, a blank; a backslash
            // without an octal number after it is copied as it stands.
            const int code = s.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(QChar(code));
                i += 3;
                continue;
            }
        }
        out.append(s[i]);
    }
    return out;
}

// The first test that matches wins, so a disc in /dev/sr0 mounted below /media is 5 and not 2, and
// a network mount there is 4.
int kindOf(const QString &device, const QString &fsType, const QString &mountPoint)
{
    static const QSet<QString> network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p", "afs", "ncpfs", "davfs", "fuse.rclone"};
    if (network.contains(fsType))
        return 4;
    if (fsType == QLatin1String("iso9660") || fsType == QLatin1String("udf") || device.startsWith(QLatin1String("/dev/sr")))
        return 5;
    if (fsType == QLatin1String("tmpfs") || fsType == QLatin1String("ramfs"))
        return 6;
    if (mountPoint.startsWith(QLatin1String("/media/")) || mountPoint.startsWith(QLatin1String("/run/media/")))
        return 2;
    return 3;
}

bool isUserVisible(const QString &mountPoint, const QString &fsType, const QString &home)
{
    static const QSet<QString> pseudo = {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "pstore",
                                         "debugfs", "tracefs", "mqueue", "hugetlbfs", "configfs", "fusectl", "bpf",
                                         "binfmt_misc", "autofs", "overlay", "squashfs", "efivarfs", "rpc_pipefs", "nsfs"};
    // Tested before the pseudo types, because a container's root is often an overlay and must
    // still show.
    if (mountPoint == QLatin1String("/"))
        return true;
    if (pseudo.contains(fsType))
        return false;
    for (const char *p : {"/media/", "/mnt/", "/run/media/"})
        if (mountPoint.startsWith(QLatin1String(p)))
            return true;
    if (kindOf({}, fsType, mountPoint) == 4 && !mountPoint.startsWith(QLatin1String("/proc")))
        return true;
    // The volume that holds the home folder.
    const QString homeSlash = home.endsWith(u'/') ? home : home + u'/';
    const QString mp = mountPoint + u'/';
    return homeSlash.startsWith(mp) && fsType != QLatin1String("tmpfs");
}

QString labelOf(const QString &device)
{
    const QDir byLabel(QStringLiteral("/dev/disk/by-label"));
    const QString target = QFileInfo(device).canonicalFilePath();
    // A dangling link has an empty canonical path too and would otherwise match.
    if (target.isEmpty())
        return {};
    for (const QFileInfo &link : byLabel.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (link.canonicalFilePath() == target)
            return unescapeMountField(link.fileName().replace(QLatin1String("\\x20"), QLatin1String(" ")));
    }
    return {};
}

} // namespace

// Two passes are needed because the longest mount holding home is known only after every row has
// been seen. With home /home/u and mounts /, /home and /home/u, homeMount grows from / to /home/
// to /home/u/, and the result is / and /home/u/.
QList<DriveInfo> Drives::parseMounts(const QString &mountsText, const QString &home)
{
    QList<DriveInfo> drives;
    QSet<QString> seen;
    // The home volume counts once, at its own mount point: keep the longest mount that holds home.
    QString homeMount;
    struct Row { QString device, mountPoint, fsType; };
    QList<Row> rows;
    for (const QString &line : mountsText.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u' ');
        if (f.size() < 3)
            continue;
        // Split first and unescape after, or a blank inside a path would cut its field in two.
        rows.append({unescapeMountField(f[0]), unescapeMountField(f[1]), f[2]});
    }
    const QString homeSlash = home.endsWith(u'/') ? home : home + u'/';
    for (const Row &r : rows) {
        const QString mp = r.mountPoint.endsWith(u'/') ? r.mountPoint : r.mountPoint + u'/';
        if (homeSlash.startsWith(mp) && mp.size() > homeMount.size() && r.fsType != QLatin1String("tmpfs"))
            homeMount = mp;
    }
    for (const Row &r : rows) {
        const QString mp = r.mountPoint.endsWith(u'/') ? r.mountPoint : r.mountPoint + u'/';
        // The empty home switches off the home test in isUserVisible(), so an outer mount such as
        // /home does not slip in beside homeMount.
        const bool visible = mp == QLatin1String("/") || mp == homeMount ||
                             (mp != homeMount && isUserVisible(r.mountPoint, r.fsType, QString()));
        if (!visible || seen.contains(mp))
            continue;
        seen.insert(mp);
        drives.append({mp, {}, kindOf(r.device, r.fsType, r.mountPoint)});
    }
    // Without a row for / one is made up, so the list is never empty, not even when list() could
    // not open the table.
    if (!seen.contains(QStringLiteral("/")))
        drives.prepend({QStringLiteral("/"), {}, 3});
    std::stable_sort(drives.begin(), drives.end(), [](const DriveInfo &a, const DriveInfo &b) { return a.root < b.root; });
    return drives;
}

QList<DriveInfo> Drives::list() const
{
    QFile f(QStringLiteral("/proc/self/mounts"));
    QString text;
    if (f.open(QIODevice::ReadOnly))
        text = QString::fromLocal8Bit(f.readAll());
    QList<DriveInfo> drives = parseMounts(text, QDir::homePath());
    if (f.isOpen()) {
        // Labels come from the devices behind the mounts.
        for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(u' ');
            if (fields.size() < 2)
                continue;
            QString mp = unescapeMountField(fields[1]);
            if (!mp.endsWith(u'/'))
                mp += u'/';
            // The first label found stays; mounts without a /dev/ name, such as network ones, are
            // not looked up.
            for (DriveInfo &d : drives)
                if (d.root == mp && d.label.isEmpty() && fields[0].startsWith(QLatin1String("/dev/")))
                    d.label = labelOf(unescapeMountField(fields[0]));
        }
    }
    return drives;
}

QString Drives::rootOfText(const QString &driveText)
{
    // Example: "/media/My Disk/ Photos" gives "/media/My Disk/", as the blank after My follows no
    // '/'.
    const int blank = driveText.indexOf(QLatin1String("/ "));
    return blank < 0 ? driveText : driveText.left(blank + 1);
}

QString Drives::rootOfPath(const QString &path, const QList<DriveInfo> &drives)
{
    QString best = QStringLiteral("/");
    // The order of the list does not matter. A root's final '/' keeps /media/usb2/a out of
    // /media/usb/.
    for (const DriveInfo &d : drives)
        if (path.startsWith(d.root) && d.root.size() > best.size())
            best = d.root;
    return best;
}

} // namespace lv
