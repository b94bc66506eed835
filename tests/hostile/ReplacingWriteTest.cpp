// The replacing write: never through a link, the old file kept on any failure, no leftovers.
#include "HostileFiles.h"
#include "platform/FileSystem.h"
#include "platform/ReplacingWrite.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lv;
using lv::test::errorOf;

namespace {

QByteArray contentOf(const QString &path)
{
    // A file that cannot be opened gives a marker text, so that a lost file is not mistaken for an
    // empty one.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}


QStringList namesIn(const QString &folder)
{
    // Hidden and System are needed to see leftovers with a dot name and links whose target is
    // gone, which a plain listing leaves out.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A link planted at the name the program writes (an album, the cache pair's new names) must be
// replaced by the file, its target left alone: the target could be the user's ~/.bashrc.
TEST(ReplacingWrite, PlantedLinkIsReplacedNeverWrittenThrough)
{
    for (const char *name : {"album.lvl", "LvBrows.lvd.new", "LvBrows.lvc.new", "LvBrows.lvd"}) {
        SCOPED_TRACE(name);
        QTemporaryDir shared, home;
        const QString victim = home.filePath(".bashrc");
        put(victim, "the user's own");
        const QString planted = shared.filePath(name);
        ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), QFile::encodeName(planted).constData()), 0);

        FileSystem().writeFileReplacing(planted, "$(touch x).bmp\r\n");

        EXPECT_EQ(contentOf(victim), "the user's own");
        EXPECT_FALSE(QFileInfo(planted).isSymLink());
        EXPECT_EQ(contentOf(planted), "$(touch x).bmp\r\n");
        // A temporary file left beside the new one would show here as a second name.
        EXPECT_EQ(namesIn(shared.path()), QStringList{name});
    }
}

// Root may write anything, so this holds only for an ordinary user.
TEST(ReplacingWrite, ReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    QTemporaryDir dir;
    const QString path = dir.filePath("album.lvl");
    put(path, "kept");
    // A rename asks for write permission on the folder, not on the file, so mode 0444 alone would
    // not stop a replacement. The expected 70 shows that the file's own permission counts too.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    EXPECT_EQ(errorOf([&] { FileSystem().writeFileReplacing(path, "new"); }), 70);
    EXPECT_EQ(contentOf(path), "kept");
    EXPECT_EQ(namesIn(dir.path()), QStringList{"album.lvl"});
}

TEST(ReplacingWrite, NewFileKeepsTheModeOfTheOneItReplaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("album.lvl");
    put(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    FileSystem().writeFileReplacing(path, "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type, which st_mode holds as well, and leaves the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

namespace {

// The ways a full or failing disk shows itself to a writer, each with the number it must raise.
struct DiskFault {
    const char *what;
    // The functions used for writing and syncing, in that order; the faults below are put in
    // through them.
    ReplacingWrite::Calls calls;
    int error;
};

// The comma expression sets errno first and then yields -1, as a failing system call does.
ssize_t refuseNoSpace(int, const void *, size_t) { return errno = ENOSPC, -1; }
ssize_t refuseQuota(int, const void *, size_t) { return errno = EDQUOT, -1; }
ssize_t refuseReadOnly(int, const void *, size_t) { return errno = EROFS, -1; }
// Zero is no error to write(2) and errno is left alone, so the writer itself has to take it as a
// full disk; merely trying again would never end.
ssize_t takeNothing(int, const void *, size_t) { return 0; }
// Claims to have written what it dropped, as a buffered write that failed later can.
ssize_t dropSilently(int, const void *, size_t count) { return ssize_t(count); }
ssize_t writeHalfThenFail(int fd, const void *data, size_t count)
{
    // The flag lives on between calls, so odd calls write and even ones fail. Given 100000 bytes
    // at once, the first call takes 50000 and the next fails with ENOSPC, which also leaves the
    // flag ready for another run. A single byte is written whole, as half of it would be 0.
    static bool second = false;
    second = !second;
    if (!second)
        return errno = ENOSPC, -1;
    return ::write(fd, data, count > 1 ? count / 2 : count);
}
int syncNoSpace(int) { return errno = ENOSPC, -1; }
int syncIoError(int) { return errno = EIO, -1; }
ssize_t realWrite(int fd, const void *data, size_t count) { return ::write(fd, data, count); }
int realSync(int fd) { return ::fsync(fd); }

// Quota and lack of space share 61, a device error gives 71 and a read-only volume 70. In the
// silent drop each call reports success, so the loss shows only when the file is compared with
// what was handed over.
const DiskFault diskFaults[] = {
    {"write fails, no space", {&refuseNoSpace, &realSync}, 61},
    {"write fails, quota", {&refuseQuota, &realSync}, 61},
    {"write takes nothing", {&takeNothing, &realSync}, 61},
    {"write claims success but drops the data", {&dropSilently, &realSync}, 61},
    {"short write, then no space", {&writeHalfThenFail, &realSync}, 61},
    {"sync fails, no space", {&realWrite, &syncNoSpace}, 61},
    {"sync fails, device error", {&realWrite, &syncIoError}, 71},
    {"write refused, read-only volume", {&refuseReadOnly, &realSync}, 70},
};

} // namespace

TEST(ReplacingWrite, FailingDiskKeepsTheOldFileAndRaisesItsNumber)
{
    for (const DiskFault &f : diskFaults) {
        SCOPED_TRACE(f.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("album.lvl");
        put(path, "the old album\r\n");
        // Writing and committing share one lambda because a fault may surface in either. When the
        // number comes back, the writer has been destroyed, so the folder is checked after its
        // cleanup.
        const int error = errorOf([&] {
            ReplacingWrite out(path, f.calls);
            out.write(QByteArray(100000, 'x'));
            out.commit();
        });
        EXPECT_EQ(error, f.error);
        EXPECT_EQ(contentOf(path), "the old album\r\n");
        EXPECT_EQ(namesIn(dir.path()), QStringList{"album.lvl"});
    }
}

TEST(ReplacingWrite, UncommittedWriteLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("copy.jpg");
    {
        ReplacingWrite out(path);
        out.write("half a picture");
        EXPECT_TRUE(QFile::exists(out.temporaryPath()));
        // The temporary file has to lie in the target's folder, since a rename cannot cross from
        // one volume to another.
        EXPECT_EQ(QFileInfo(out.temporaryPath()).absolutePath(), QFileInfo(path).absolutePath());
    }
    // The block ended without commit(), so the temporary file must be gone and copy.jpg must not
    // have appeared.
    EXPECT_TRUE(namesIn(dir.path()).isEmpty());
}

TEST(ReplacingWrite, MissingFolderIsAPathError)
{
    QTemporaryDir dir;
    EXPECT_EQ(errorOf([&] { FileSystem().writeFileReplacing(dir.filePath("none/album.lvl"), "x"); }), 76);
}

// The same on a real full volume: a small tmpfs, where the system can mount one (as root).
TEST(ReplacingWrite, RealFullVolumeKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small tmpfs can be mounted here";
    // The file is made after the mount, as one put there earlier would be hidden beneath the new
    // volume.
    const QString path = dir.filePath("album.lvl");
    put(path, "the old album\r\n");
    // 1 MiB is sixteen times the 64 KiB of the volume, so the new content cannot fit.
    const int error = errorOf([&] { FileSystem().writeFileReplacing(path, QByteArray(1 << 20, 'x')); });
    // Content and names are taken before the unmount, because the files of a tmpfs vanish with it.
    const QByteArray kept = contentOf(path);
    const QStringList names = namesIn(dir.path());
    ::umount(mountPoint.constData());
    EXPECT_EQ(error, 61);
    EXPECT_EQ(kept, "the old album\r\n");
    EXPECT_EQ(names, QStringList{"album.lvl"});
}
