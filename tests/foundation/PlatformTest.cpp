// The platform layer: folder listings with attributes, drives from the mount table, twips.
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/Twips.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lv;

TEST(FileSystem, ListsEveryEntryWithAttributesInNameOrder)
{
    QTemporaryDir dir;
    const QString d = dir.path() + '/';
    // Two of the names contain marks the program uses in its own paths: the bar before an archive
    // member and the blank with > before a turn. They exist on disk but must be missing from the
    // listing, as such a path would be taken apart wrongly.
    for (const char *name : {"b.bmp", "A.bmp", ".hidden.bmp", "c|d.bmp", "e >R.bmp"})
        QFile(d + name).open(QIODevice::WriteOnly);
    QDir(d).mkdir("Sub");
    QFile ro(d + "ro.bmp");
    ro.open(QIODevice::WriteOnly);
    ro.close();
    ro.setPermissions(QFile::ReadOwner);
    FileSystem fs;
    const QList<FsEntry> entries = fs.readFolder(d);
    QStringList names;
    for (const FsEntry &e : entries)
        names << e.name;
    // The order ignores case: A comes before b, and ro before Sub, where plain character codes
    // would put Sub ahead of b. The indices below rely on this order.
    EXPECT_EQ(names, (QStringList{".hidden.bmp", "A.bmp", "b.bmp", "ro.bmp", "Sub"}));
    EXPECT_EQ(entries[0].attributes, AttrHidden);
    EXPECT_EQ(entries[3].attributes, AttrReadOnly);
    EXPECT_EQ(entries[4].attributes, AttrDirectory);
    EXPECT_EQ(fs.attributes(d + "Sub/"), AttrDirectory);
}

TEST(FileSystem, FailuresCarryTheProgramsNumbers)
{
    QTemporaryDir dir;
    FileSystem fs;
    // It turns a thrown VbError into its number and gives 0 when nothing is thrown, so a call that
    // wrongly succeeds fails the comparison.
    auto number = [](auto fn) {
        try {
            fn();
        } catch (const VbError &e) {
            return e.number();
        }
        return 0;
    };
    // A missing folder, written with its closing slash, gives 76 and a missing file 53. Callers
    // can tell the two apart by the number.
    EXPECT_EQ(number([&] { fs.readFolder(dir.path() + "/none/"); }), 76);
    EXPECT_EQ(number([&] { fs.readFile(dir.path() + "/none.bmp"); }), 53);
    EXPECT_EQ(number([&] { fs.attributes(dir.path() + "/none/"); }), 76);
    EXPECT_EQ(number([&] { fs.removeFile(dir.path() + "/none.bmp"); }), 53);
}

TEST(FileSystem, WriteReplacesTheFileWhole)
{
    QTemporaryDir dir;
    FileSystem fs;
    const QString p = dir.path() + "/album.lvl";
    fs.writeFileReplacing(p, "old");
    fs.writeFileReplacing(p, "new content");
    EXPECT_EQ(fs.readFile(p), "new content");
    // The folder must hold nothing but the album, so no helper file may be left over from either
    // write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"album.lvl"});
}

TEST(Drives, MountTableGivesTheDrivesAUserWouldRecognise)
{
    // The mount table writes a blank as \040, which has to come back as a blank in the root. Of
    // the nine lines six remain: proc, the tmpfs on /run and the snap image are left out, while
    // the tmpfs under /mnt is kept with kind 6. The roots come out sorted by path, so the kinds
    // follow that order and not the order of the lines.
    const QString mounts =
        "/dev/vda1 / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/vdb1 /home ext4 rw 0 0\n"
        "/dev/sdb1 /media/user/USB\\040STICK vfat rw 0 0\n"
        "/dev/sr0 /media/user/CDROM iso9660 ro 0 0\n"
        "server:/share /mnt/share nfs4 rw 0 0\n"
        "tmpfs /mnt/ram tmpfs rw 0 0\n"
        "/dev/loop3 /snap/core/1 squashfs ro 0 0\n";
    const QList<DriveInfo> drives = Drives::parseMounts(mounts, "/home/user");
    QStringList roots;
    QList<int> kinds;
    for (const DriveInfo &d : drives) {
        roots << d.root;
        kinds << d.kind;
    }
    EXPECT_EQ(roots, (QStringList{"/", "/home/", "/media/user/CDROM/", "/media/user/USB STICK/", "/mnt/ram/", "/mnt/share/"}));
    EXPECT_EQ(kinds, (QList<int>{3, 3, 5, 2, 6, 4}));
    // "/" is a prefix of this path as well; the longest matching root has to win.
    EXPECT_EQ(Drives::rootOfPath("/media/user/USB STICK/pics/a.bmp", drives), "/media/user/USB STICK/");
    EXPECT_EQ(Drives::rootOfPath("/etc/x", drives), "/");
    // The text is a root followed by a blank and a label, and the part up to the last slash is the
    // root.
    EXPECT_EQ(Drives::rootOfText("/media/user/CDROM/ PHOTOS"), "/media/user/CDROM/");
}

TEST(Twips, ConvertsWithTheScreensScale)
{
    const Twips t{15, 15};
    // At 15 twips to the pixel 6915 / 15 is 461, 390 / 15 is 26, and 100 pixels make 1500 twips.
    EXPECT_EQ(t.toPixelsX(6915), 461);
    EXPECT_EQ(t.toPixelsY(390), 26);
    EXPECT_EQ(t.fromPixelsX(100), 1500);
}
