// What writes killed with -9 leave beside the user's files: the next replacing write into the
// folder removes those of the program's own naming that no writer holds and that are old.
#include "platform/FileSystem.h"
#include "platform/Leftovers.h"
#include "platform/ReplacingWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lv;

namespace {

constexpr qint64 Hour = 3600;

void age(const QString &path, qint64 seconds)
{
    const struct timespec times[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

QString plant(const QString &folder, const char *name, qint64 ageSeconds)
{
    const QString path = folder + '/' + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("half a picture");
    f.close();
    age(path, ageSeconds);
    return path;
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every kind of leftover, old and new, locked and free, with names that only look like ours.
struct Planted {
    QTemporaryDir dir, elsewhere;
    int held = -1, heldFolder = -1;
    std::unique_ptr<leftovers::FileHold> sheetAhead;
    QStringList gone, kept;

    Planted()
    {
        const QString d = dir.path();
        gone << plant(d, ".~lvK1lledCopy00.tmp", Hour) << plant(d, "LvBrows.lvc.new", Hour) << plant(d, "LvBrows.lvd.new", Hour)
             << plant(d, "holiday.lvd.new", 10 * 60) << plant(d, "LvBrows.lvc.2.new", Hour) << plant(d, "trip.lvd.17.new", Hour);
        kept << plant(d, ".~lvYoungWrite12.tmp", 5) << plant(d, "trip.lvc.new", 0) << plant(d, "holiday.tmp", Hour)
             << plant(d, ".~lvshort.tmp", Hour) << plant(d, ".~lvNotATmpFile1.txt", Hour) << plant(d, "LvBrows.lvc2.new", Hour)
             << plant(d, "LvBrows.lvc.2a.new", Hour) << plant(d, "photo.2.new", Hour);
        // A sheet written ahead of its pair, kept until the pair is written.
        kept << plant(d, "LvBrows.lvc.3.new", Hour);
        sheetAhead = std::make_unique<leftovers::FileHold>(kept.last());
        // A writer that still runs holds its temporary, however old its date (a copy keeps the
        // source's time).
        const QString running = plant(d, ".~lvRunningCopy1.tmp", Hour);
        held = ::open(QFile::encodeName(running).constData(), O_RDONLY);
        EXPECT_EQ(::flock(held, LOCK_EX), 0);
        kept << running;
        // A member extracted during a copy, in its private folder: killed, and still running.
        for (const char *name : {".~lv-Dead01", ".~lv-Alive1"}) {
            const QString folder = d + '/' + name;
            EXPECT_TRUE(QDir().mkdir(folder));
            ::chmod(QFile::encodeName(folder).constData(), 0700);
            plant(folder, "photo.jpg", Hour);
            age(folder, Hour);
        }
        gone << d + "/.~lv-Dead01";
        heldFolder = ::open(QFile::encodeName(d + "/.~lv-Alive1").constData(), O_RDONLY | O_DIRECTORY);
        EXPECT_EQ(::flock(heldFolder, LOCK_EX), 0);
        kept << d + "/.~lv-Alive1";
        // Links and FIFOs named like ours are never opened, nor what they point at removed.
        const QString target = plant(elsewhere.path(), "precious.jpg", Hour);
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(d + "/.~lvPlantedLink1.tmp").constData()), 0);
        age(d + "/.~lvPlantedLink1.tmp", Hour);
        EXPECT_EQ(::mkfifo(QFile::encodeName(d + "/.~lvPlantedFifo1.tmp").constData(), 0600), 0);
        age(d + "/.~lvPlantedFifo1.tmp", Hour);
        kept << d + "/.~lvPlantedLink1.tmp" << d + "/.~lvPlantedFifo1.tmp" << target;
        leftovers::forgetSweeps();
    }
    ~Planted()
    {
        ::close(held);
        ::close(heldFolder);
    }
};

} // namespace

TEST(KilledWriteLeftovers, NextReplacingWriteRemovesOnlyOldFreeOnesOfOurNaming)
{
    using Write = void (*)(const QString &folder);
    const std::pair<const char *, Write> writes[] = {
        {"album saved", [](const QString &d) { FileSystem().writeFileReplacing(d + "/album.lvl", "a.jpg\r\n"); }},
        {"picture copied",
         [](const QString &d) {
             QTemporaryDir source;
             const QString from = plant(source.path(), "photo.jpg", 0);
             FileSystem().copyFileInPieces(from, d + "/album.lvl", nullptr);
         }},
        {"stream written",
         [](const QString &d) {
             ReplacingWrite out(d + "/album.lvl");
             out.write("x");
             out.commit();
         }},
    };
    for (const auto &[what, write] : writes) {
        SCOPED_TRACE(what);
        Planted p;
        write(p.dir.path());
        for (const QString &path : p.gone)
            EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        for (const QString &path : p.kept)
            EXPECT_TRUE(QFileInfo(path).exists() || QFileInfo(path).isSymLink()) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(p.dir.filePath("album.lvl")));
    }
}

// The writer's own temporary is locked while it is written, so that a sweep by another copy
// of the program leaves it alone even when its date is old.
TEST(KilledWriteLeftovers, WriterHoldsItsTemporaryUntilItHasItsName)
{
    QTemporaryDir dir;
    ReplacingWrite out(dir.filePath("photo.jpg"));
    out.write("half");
    const struct timespec old[2] = {{time(nullptr) - Hour, 0}, {time(nullptr) - Hour, 0}};
    out.setTimes(old);
    const int fd = ::open(QFile::encodeName(out.temporaryPath()).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
    int dirFd = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    EXPECT_EQ(leftovers::sweep(dirFd, dir.path()), 0);
    ::close(dirFd);
    out.commit();
    EXPECT_EQ(namesIn(dir.path()), QStringList{"photo.jpg"});
}
