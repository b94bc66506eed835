// unlha32.so's "e" command: contents, names, failures that leave nothing, hostile names.
#include "ExtractMembers.h"
#include "TestEnv.h"
#include "UnlhaLibrary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/mount.h>
#include <unistd.h>

using namespace unlhatest;

namespace {

// A file that can't be opened gives an empty array, the same as an empty file, so a comparison of
// contents alone can't tell the two apart.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray original(const char *name) { return readFile(testenv::fixture(QString("lzh/src/") + name)); }

// GoogleTest builds a new fixture object for each test, so every test loads the library itself and
// works in a temporary folder of its own. The output goes to a subfolder of it, which leaves room
// beside it for archives and for checks on what landed outside.
class UnlhaExtract : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test calls into a library that
    // didn't load.
    void SetUp() override
    {
        ASSERT_TRUE(unlha.loaded()) << unlha.error().toStdString();
        ASSERT_TRUE(temporary.isValid());
        folder = temporary.filePath("out");
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // Builds the whole command line, for example: e -n "/a/lh5.lzh" "/t/out/" "red.bmp". It reads
    // `folder` at the time of the call, so a test can redirect the output by assigning `folder`
    // first.
    Call extract(const QString &archivePath, const QString &member) const
    {
        return unlha.run("e -n " + quoted(archivePath) + " " + quoted(folder + "/") + " " + quoted(member));
    }
    // A string literal or `const char *` picks this overload and is looked up among the fixtures
    // under lzh/; a QString goes to the overload above as a finished path.
    Call extract(const char *fixture, const QString &member) const
    {
        return extract(testenv::fixture(QString("lzh/") + fixture), member);
    }
    // Everything in the output folder, hidden files (temporary ones) included.
    QStringList folderEntries() const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    UnlhaLibrary unlha;
    QTemporaryDir temporary;
    // Held without a trailing slash; the commands add it. A test that points this elsewhere has to
    // create the new folder itself, as SetUp has already run.
    QString folder;
};

// `member` and `source` differ where the archive stores a file under another name: level3.txt must
// come out with the bytes of note.txt.
struct ExtractCase {
    const char *archive;
    const char *member;
    const char *source; // in lzh/src
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it
// the struct would be printed as raw bytes, pointers included.
void PrintTo(const ExtractCase &c, std::ostream *out) { *out << testName(c.archive); }

class UnlhaExtractMember : public UnlhaExtract, public ::testing::WithParamInterface<ExtractCase> {};

TEST_P(UnlhaExtractMember, WritesTheOriginalBytesUnderTheFileNameAlone)
{
    const ExtractCase &c = GetParam();
    const QString member = QString::fromUtf8(c.member);
    const Call call = extract(c.archive, member);
    ASSERT_EQ(call.result, 0) << call.output;
    // Comparing the full listing, not just looking for the file, also rules out folders recreated
    // from the archive and temporary files left over.
    EXPECT_EQ(folderEntries(), QStringList{member});
    EXPECT_EQ(readFile(QDir(folder).filePath(member)), original(c.source));
}

// Several archives appear more than once, and GoogleTest needs unique names, so the index goes in
// front: 0_lh0_lzh and 1_lh0_lzh. The truncated-header case takes the member that can still be
// read; its other member is among the failure cases below.
INSTANTIATE_TEST_SUITE_P(Fixtures, UnlhaExtractMember, ::testing::Values(
    ExtractCase{"lh0.lzh", "red.bmp", "red.bmp"},
    ExtractCase{"lh0.lzh", "note.txt", "note.txt"},
    ExtractCase{"lh5.lzh", "red.bmp", "red.bmp"},
    ExtractCase{"lh5.lzh", "note.txt", "note.txt"},
    ExtractCase{"lh6.lzh", "red.bmp", "red.bmp"},
    ExtractCase{"lh7.lzh", "note.txt", "note.txt"},
    ExtractCase{"level0.lzh", "red.bmp", "red.bmp"},
    ExtractCase{"level1.lzh", "note.txt", "note.txt"},
    ExtractCase{"level3.lzh", "level3.txt", "note.txt"},
    ExtractCase{"subfolder.lzh", "blue.bmp", "blue.bmp"},
    ExtractCase{"subfolder-level0.lzh", "blue.bmp", "blue.bmp"},
    ExtractCase{"names.lzh", "PHOTO.BMP", "PHOTO.BMP"},
    ExtractCase{"names.lzh", "info.pcd", "info.pcd"},
    ExtractCase{"sjis-level0.lzh", "表紙ソ.bmp", "red.bmp"},
    ExtractCase{"sjis-level1.lzh", "アイ.BMP", "blue.bmp"},
    ExtractCase{"sjis-level2.lzh", "表紙ソ.bmp", "red.bmp"},
    ExtractCase{"truncated-header.lzh", "red.bmp", "red.bmp"}),
    [](const auto &info) { return std::to_string(info.index) + "_" + testName(info.param.archive); });

TEST_F(UnlhaExtract, MatchesACaseVariantWhenNoMemberHasTheExactName)
{
    ASSERT_EQ(extract("names.lzh", "photo.bmp").result, 0);
    // The file gets the case stored in the archive, not the case that was asked for.
    EXPECT_EQ(folderEntries(), QStringList{"PHOTO.BMP"});
}

TEST_F(UnlhaExtract, ReplacesAnEarlierCopy)
{
    QFile stale(QDir(folder).filePath("red.bmp"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    ASSERT_EQ(extract("lh5.lzh", "red.bmp").result, 0);
    EXPECT_EQ(readFile(stale.fileName()), original("red.bmp"));
}

struct FailureCase {
    const char *archive;
    const char *member;
};

void PrintTo(const FailureCase &c, std::ostream *out) { *out << testName(c.archive); }

class UnlhaExtractFailure : public UnlhaExtract, public ::testing::WithParamInterface<FailureCase> {};

// A failure returns non-zero and leaves nothing: no file of the name, no temporary file, and a
// file of the same name from before untouched.
TEST_P(UnlhaExtractFailure, LeavesNothingBehind)
{
    const QString member = QString::fromUtf8(GetParam().member);
    const QString earlier = QDir(folder).filePath("earlier");
    ASSERT_TRUE(QDir().mkpath(earlier));
    const Call call = unlha.run("e -n " + quoted(testenv::fixture(QString("lzh/") + GetParam().archive)) + " " +
                                quoted(earlier + "/") + " " + quoted(member));
    EXPECT_NE(call.result, 0);
    // The filter is spelled out because the default one of isEmpty() passes over hidden files, and
    // a leftover temporary file could be hidden.
    EXPECT_TRUE(QDir(earlier).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    QFile kept(QDir(folder).filePath(member));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    EXPECT_NE(extract(GetParam().archive, member).result, 0);
    EXPECT_EQ(readFile(kept.fileName()), "kept");
    // The listing is sorted by name, and this order holds because every member in the cases sorts
    // after "earlier". A case with a member such as blue.bmp would need the two entries the other
    // way round.
    EXPECT_EQ(folderEntries(), (QStringList{"earlier", member}));
}

// The two lh5.lzh cases use a sound archive: one asks for a name it doesn't hold, the other for
// "red", which must not match red.bmp by its beginning.
INSTANTIATE_TEST_SUITE_P(Fixtures, UnlhaExtractFailure, ::testing::Values(
    FailureCase{"crc-error.lzh", "red.bmp"},
    FailureCase{"truncated-data.lzh", "red.bmp"},
    FailureCase{"unknown-method.lzh", "odd.bmp"},
    FailureCase{"truncated-header.lzh", "note.txt"},
    FailureCase{"lh5.lzh", "missing.bmp"},
    FailureCase{"lh5.lzh", "red"},
    FailureCase{"not-an-archive.lzh", "red.bmp"},
    FailureCase{"no-such-file.lzh", "red.bmp"}),
    [](const auto &info) { return std::to_string(info.index) + "_" + testName(info.param.archive); });

// Asks with the folder in front, once with slashes and once with backslashes. Both archives give
// up the same member as plain blue.bmp in the cases above, so it is the folder part that makes
// these fail.
TEST_F(UnlhaExtract, NeverMatchesANameWithItsFolder)
{
    EXPECT_NE(extract("subfolder.lzh", "pics/2001/blue.bmp").result, 0);
    EXPECT_NE(extract("subfolder-level0.lzh", "pics\\2001\\blue.bmp").result, 0);
    EXPECT_TRUE(folderEntries().isEmpty());
}

// The damage is confined to red.bmp, which the failure cases cover; a bad checksum in one member
// must not cost the other.
TEST_F(UnlhaExtract, ExtractsTheSoundMemberOfAnArchiveWithACrcError)
{
    ASSERT_EQ(extract("crc-error.lzh", "note.txt").result, 0);
    EXPECT_EQ(readFile(QDir(folder).filePath("note.txt")), original("note.txt"));
}

TEST_F(UnlhaExtract, FailsWithoutAnOutputFolder)
{
    const QString missing = temporary.filePath("missing/");
    EXPECT_NE(unlha.run("e -n " + quoted(testenv::fixture("lzh/lh5.lzh")) + " " + quoted(missing) + " red.bmp").result, 0);
    // The command has to fail without creating the folder it was given.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(UnlhaExtract, WorksThroughDoubledQuotesAndBlanksInEveryPath)
{
    const QString archiveFolder = temporary.filePath("my \"own\" pics");
    ASSERT_TRUE(QDir().mkpath(archiveFolder));
    const QString archivePath = QDir(archiveFolder).filePath("\"quoted\" archive.lzh");
    ASSERT_TRUE(QFile::copy(testenv::fixture("lzh/lh5.lzh"), archivePath));
    // Replaces the folder from SetUp, so all three kinds of path carry quotes or blanks where they
    // can. On the command line this one ends in: out ""here""/" with each inner quote doubled by
    // quoted().
    folder = temporary.filePath("out \"here\"");
    ASSERT_TRUE(QDir().mkpath(folder));
    const Call call = extract(archivePath, "red.bmp");
    ASSERT_EQ(call.result, 0) << call.output;
    EXPECT_EQ(readFile(QDir(folder).filePath("red.bmp")), original("red.bmp"));
}

// The members are passed without quotes, separated by a blank, and both must be extracted by the
// one command.
TEST_F(UnlhaExtract, AcceptsOtherSwitchesAndSeveralMembers)
{
    const Call call = unlha.run("e -n -a1 -x0 " + quoted(testenv::fixture("lzh/lh5.lzh")) + " " + quoted(folder + "/") +
                                " note.txt red.bmp");
    ASSERT_EQ(call.result, 0) << call.output;
    EXPECT_EQ(folderEntries(), (QStringList{"note.txt", "red.bmp"}));
}

// Every member of hostile.lzh, extracted at once and by name, lands in the folder under its
// last name component; nothing appears beside the folder or at the absolute path.
TEST_F(UnlhaExtract, KeepsHostileNamesInsideTheFolder)
{
    const QString absolute = "/tmp/lumivue-unlha32-escape.bmp";
    // This path lies outside the temporary folder and outlives a run, so a file left there earlier
    // would make the checks below fail.
    QFile::remove(absolute);
    const QString hostile = testenv::fixture("lzh/hostile.lzh");
    // Two extra levels keep a name that climbs a step or two inside the temporary folder, where
    // the walk below finds it.
    folder = temporary.filePath("deep/er/out");
    ASSERT_TRUE(QDir().mkpath(folder));

    // No member is named here, which asks for all of them.
    const Call all = unlha.run("e -n " + quoted(hostile) + " " + quoted(folder + "/"));
    ASSERT_EQ(all.result, 0) << all.output;
    // In name order, to match folderEntries().
    const QStringList safe = {"back.bmp", "deep.bmp", "dirup.bmp", "evil.bmp", "line_feed.bmp",
                              "lumivue-unlha32-escape.bmp", "win.bmp"};
    EXPECT_EQ(folderEntries(), safe);
    for (const QString &name : safe)
        EXPECT_EQ(readFile(QDir(folder).filePath(name)), "hostile member\n") << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(absolute));
    QStringList everything;
    // Walks the whole temporary folder, hidden entries included, so a stray file or folder at any
    // level shows up as an extra entry.
    QDirIterator walk(temporary.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext())
        everything << QDir(temporary.path()).relativeFilePath(walk.next());
    everything.sort();
    // The plain "out" is the folder made by SetUp; it stays empty because `folder` was redirected.
    // Both lists are sorted before the comparison, since QDirIterator promises no order.
    QStringList expected = {"deep", "deep/er", "deep/er/out", "out"};
    for (const QString &name : safe)
        expected << "deep/er/out/" + name;
    expected.sort();
    EXPECT_EQ(everything, expected);

    // None of these is a name in `safe`, and each must be refused; asking by a path with folders
    // in it doesn't reach a member either.
    for (const QString &stored : {"../evil.bmp", "..", ".", "", "/tmp/lumivue-unlha32-escape.bmp", "evil.lnk"})
        EXPECT_NE(extract(hostile, stored).result, 0) << stored.toStdString();
    EXPECT_EQ(extract(hostile, "dirup.bmp").result, 0);
    EXPECT_EQ(folderEntries(), safe);
    EXPECT_FALSE(QFileInfo::exists(absolute));
}

} // namespace

// A member whose header claims gigabytes is refused from the header: nothing is written, not even
// for a moment, and the members after it are still there to take.
TEST_F(UnlhaExtract, MemberClaimingGigabytesIsRefusedBeforeAnythingIsWritten)
{
    const Call refused = extract("claims-3gb.lzh", "huge.bmp");
    // The exact code is checked here, where most failure tests accept anything but zero.
    EXPECT_EQ(refused.result, 7) << refused.output;
    EXPECT_TRUE(folderEntries().isEmpty());
    const Call taken = extract("claims-3gb.lzh", "small.bmp");
    ASSERT_EQ(taken.result, 0) << taken.output;
    EXPECT_EQ(readFile(QDir(folder).filePath("small.bmp")), "hostile member\n");
}

// A member marked as archived on a Mac goes through liblhasa's own extraction (which strips a
// MacBinary header it finds); this one has none and comes out as stored.
TEST_F(UnlhaExtract, MacMemberWithoutAMacBinaryHeaderComesOutAsStored)
{
    const Call taken = extract("macos.lzh", "mac.bmp");
    ASSERT_EQ(taken.result, 0) << taken.output;
    EXPECT_EQ(readFile(QDir(folder).filePath("mac.bmp")), "hostile member\n");
    EXPECT_EQ(folderEntries(), QStringList{"mac.bmp"});
}

namespace {

// A disk that takes `room` bytes, at most `piece` at a time, then fails every write as
// `failure` says (-1 with ENOSPC, or 0: a write that takes nothing).
struct FakeDisk {
    // Only a label for failure messages, printed by PrintTo.
    const char *why;
    size_t room;
    size_t piece;
    long failure;
};

// A global, because fakeWrite has the arguments of write() and no place for a context. `written`
// and the counters add up across calls, so each test has to assign a fresh DiskLog before it
// extracts.
struct DiskLog {
    FakeDisk disk{};
    size_t written = 0;
    int failures = 0;
    int callsAfterFailure = 0;
} diskLog;

// Stands in for write() but passes the accepted bytes on to the real file. With `piece` at 1000, a
// request for 4096 bytes takes 1000, and the caller has to come back for the other 3096.
long fakeWrite(int fd, const void *data, size_t count)
{
    DiskLog &log = diskLog;
    // Counted before anything else, so every call that follows the first failure is noticed,
    // whatever it asks for.
    if (log.failures > 0)
        ++log.callsAfterFailure;
    // Can't wrap below zero: the min() further down never lets `written` grow past `room`.
    const size_t room = log.disk.room - log.written;
    if (room == 0) {
        ++log.failures;
        errno = ENOSPC;
        return log.disk.failure;
    }
    const long wrote = ::write(fd, data, std::min({count, room, log.disk.piece}));
    if (wrote > 0)
        log.written += size_t(wrote);
    return wrote;
}

void PrintTo(const FakeDisk &d, std::ostream *out) { *out << d.why; }

class UnlhaFullDisk : public UnlhaExtract, public ::testing::WithParamInterface<FakeDisk> {};

// 1,047,606 bytes, more than any `room` in the Disks cases, so each of those disks runs full
// partway through the member.
constexpr size_t BigMemberBytes = 54 + 512 * 3 * 682;

} // namespace

// The first write that fails ends the extraction: nothing more is written, the temporary file
// goes, and no file of the member's name is left.
TEST_P(UnlhaFullDisk, ExtractionStopsAtTheFirstWriteThatFails)
{
    // Initialising only `disk` sets the three counters back to zero.
    diskLog = DiskLog{GetParam()};
    // Calls the extraction function directly, not through the "e" command, because this is where a
    // write function can be handed in.
    const unlha::Result result = unlha::extractMembers(testenv::fixture("lzh/big.lzh").toStdString(),
                                                       (folder + "/").toStdString(), {"big.bmp"}, fakeWrite);
    EXPECT_EQ(result, unlha::DecodeFailed);
    EXPECT_EQ(diskLog.failures, 1);
    EXPECT_EQ(diskLog.callsAfterFailure, 0);
    // All the space was used before the failure, so the extraction didn't give up early after a
    // short write.
    EXPECT_EQ(diskLog.written, GetParam().room);
    EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(' ').toStdString();
}

// Named by index, as the blanks and commas in `why` aren't allowed in test names. The last case
// returns 0 instead of -1: a loop that looked only for negative results would go round forever
// without progress.
INSTANTIATE_TEST_SUITE_P(Disks, UnlhaFullDisk, ::testing::Values(
    FakeDisk{"full from the start", 0, SIZE_MAX, -1},
    FakeDisk{"full after 200 KB", 200 * 1024, SIZE_MAX, -1},
    FakeDisk{"short writes, then full", 300 * 1024 + 1, 1000, -1},
    FakeDisk{"a write that takes nothing", 100 * 1024, SIZE_MAX, 0}),
    [](const auto &info) { return std::to_string(info.index); });

// Short writes are gone on with, not taken for the end.
TEST_F(UnlhaExtract, ShortWritesStillGiveTheWholeMember)
{
    // This disk never fills, but takes at most 777 bytes at a time, so the member needs at least
    // 1349 writes.
    diskLog = DiskLog{FakeDisk{"short writes", SIZE_MAX, 777, -1}};
    ASSERT_EQ(unlha::extractMembers(testenv::fixture("lzh/big.lzh").toStdString(), (folder + "/").toStdString(),
                                    {"big.bmp"}, fakeWrite),
              unlha::Success);
    const QByteArray big = readFile(QDir(folder).filePath("big.bmp"));
    EXPECT_EQ(size_t(big.size()), BigMemberBytes);
    EXPECT_TRUE(big.startsWith("BM"));
    // Together with the file size, this shows that no part was written twice when a short write
    // was continued.
    EXPECT_EQ(diskLog.written, BigMemberBytes);
    EXPECT_EQ(diskLog.failures, 0);
}

// The same on a real volume too small for the member, and on one already full, where a small
// member's only write is the one that fails (a write buffered until the file's close was lost
// there unnoticed). Only where a tmpfs can be mounted (as root).
TEST_F(UnlhaExtract, RealFullVolumeLeavesNothingBehind)
{
    const QByteArray mountPoint = QFile::encodeName(folder);
    // The mount is tried only as root, and it covers `folder`, so the extractions below write to
    // the 64 KB volume.
    if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small tmpfs can be mounted here";
    const Call big = extract("big.lzh", "big.bmp");
    // Results are gathered in variables and checked only after the unmount: the volume's files
    // vanish with it, and the temporary folder can't be removed while something is mounted inside.
    const QStringList afterBig = folderEntries();

    QFile filler(QDir(folder).filePath("filler"));
    if (filler.open(QIODevice::WriteOnly)) {
        const QByteArray block(4096, 'f');
        // The flush pushes each block out of QFile's own buffer, so a full volume is noticed here;
        // at most 16 blocks of 4096 bytes fit in 64 KB.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // An open file would keep the volume busy and make the unmount fail.
        filler.close();
    }
    const Call small = extract("lh5.lzh", "red.bmp");
    const QStringList afterSmall = folderEntries();
    ::umount(mountPoint.constData());

    EXPECT_NE(big.result, 0) << big.output;
    EXPECT_TRUE(afterBig.isEmpty()) << afterBig.join(' ').toStdString();
    EXPECT_NE(small.result, 0) << small.output;
    EXPECT_EQ(afterSmall, QStringList{"filler"});
}
