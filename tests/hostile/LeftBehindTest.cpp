// What killed copies leave behind: their private temporary folders are removed by the next copy
// that starts, and only theirs; SIGTERM reaches the event loop as a call.
#include "platform/PrivateTempDir.h"
#include "platform/TerminationSignal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lv;

namespace {

// Returns nothing because ASSERT_TRUE can only be used in a void function; a failure leaves this
// helper, while the calling test goes on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("extracted member");
}

// A folder as a copy makes it, with an extracted member, made `ageSeconds` ago.
QString makeFolder(const QString &base, const char *name, qint64 ageSeconds)
{
    const QString folder = base + '/' + name;
    EXPECT_TRUE(QDir().mkdir(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QDir().mkpath(folder + "/member-abc");
    touch(folder + "/member-abc/photo.jpg");
    // The times are set last, since making member-abc updates the folder's own modification time
    // and would make it look new.
    const struct timespec times[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, AT_SYMLINK_NOFOLLOW);
    return folder;
}

constexpr qint64 Minute = 60;
constexpr qint64 Days = 24 * 3600;

} // namespace

TEST(StaleTempFolders, OnlyThoseNoRunningCopyHoldsAreRemoved)
{
    QTemporaryDir base;
    const QString b = base.path();
    // Dot and dash names are judged by different ages: at one minute this unlocked folder goes,
    // while youngUnlocked, as old but with a dash, stays.
    const QString killed = makeFolder(b, "lumivue.Kill3d", Minute);
    const QString running = makeFolder(b, "lumivue.Runn1n", 2 * Days);
    // Unlocked like the killed one, but of age 0: a copy that has made its folder and not locked
    // it yet must not lose it.
    const QString beingMade = makeFolder(b, "lumivue.Mak1ng", 0);
    const QString oldUnlocked = makeFolder(b, "lumivue-0ldOne", 2 * Days);
    const QString youngUnlocked = makeFolder(b, "lumivue-Young1", Minute);
    // Old, private and unlocked, so only the name keeps it: ten characters follow the dot, where
    // the removed folders have six.
    const QString othersName = makeFolder(b, "lumivue.other-name", 2 * Days);
    // Old and unlocked with a fitting name, so what keeps it is the mode 0755 set next, which
    // opens it to other users.
    const QString shared = makeFolder(b, "lumivue.Shar3d", 2 * Days);
    ::chmod(QFile::encodeName(shared).constData(), 0755);
    // A link named like a folder of ours points at something that must survive.
    QTemporaryDir elsewhere;
    touch(elsewhere.filePath("keep.jpg"));
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(), QFile::encodeName(b + "/lumivue.L1nked").constData()), 0);

    // A flock belongs to the open file description, so a second open of the folder conflicts with
    // it even within this process. The descriptor must stay open until removeStale has run.
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Of the eight names under the base, only killed and oldUnlocked go.
    EXPECT_EQ(PrivateTempDir::removeStale(b), 2);
    ::close(held);

    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_FALSE(QFileInfo::exists(oldUnlocked));
    for (const QString &kept : {running, beingMade, youngUnlocked, othersName, shared, b + "/lumivue.L1nked"})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath("keep.jpg")));
}

TEST(StaleTempFolders, RunningCopysOwnFolderIsLockedAndGoesAtTheEnd)
{
    QTemporaryDir base;
    QString path;
    {
        auto mine = PrivateTempDir::create(base.path());
        ASSERT_TRUE(mine);
        // Kept outside the block, because the object is gone when the last check asks whether its
        // folder went with it.
        path = mine->path();
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
        EXPECT_TRUE(QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        touch(path + "/extracted.bmp");
        // Another copy starting a minute later leaves it alone.
        const struct timespec times[2] = {{time(nullptr) - Minute, 0}, {time(nullptr) - Minute, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        EXPECT_EQ(PrivateTempDir::removeStale(base.path()), 0);
        EXPECT_TRUE(QFileInfo::exists(path + "/extracted.bmp"));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(TerminationSignal, SigtermBecomesACallFromTheEventLoop)
{
    QList<int> calls;
    QEventLoop loop;
    const auto connection = QObject::connect(&TerminationSignal::instance(), &TerminationSignal::requested, [&](int number) {
        calls << number;
        loop.quit();
    });
    ::raise(SIGTERM);
    ::raise(SIGTERM);
    // Nothing happens inside the handler; the call comes once the loop runs.
    EXPECT_TRUE(calls.isEmpty());
    // Ends the wait after two seconds when no call comes, so that a failure shows as an empty list
    // and not as a hang.
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    // The first call already quits the loop; this gives a second one, if it were queued, the
    // chance to show up in the list before the comparison.
    QCoreApplication::processEvents();
    // The lambda holds references to calls and loop, which end with this test, so the connection
    // must not outlive them.
    QObject::disconnect(connection);
    EXPECT_EQ(calls, QList<int>{SIGTERM});
}
