// Archives whose end is not clean (a damaged last header, trailing bytes): the members read
// before the damage are listed and extracted whole, as lhasa's own listing shows them; the
// damaged part is left out. Each archive is lh5.lzh spoiled by the test.
#include "TestEnv.h"
#include "UnlhaLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace unlhatest;

namespace {

// Spoils a good archive in a temporary folder, then checks through command strings what the
// library still lists and extracts. SetUp reads the intact fixture, passes it through the case's
// spoil function and writes the result before the test body starts. The body lists the archive,
// extracts the members one by one into separate folders, then extracts everything into another
// folder. The case's single member list is the expectation for all three steps, and extracted
// contents are compared with the source files beside the fixtures.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the second member's header starts in a level 2 archive: after the first header
// (its size in the first word) and the first member's packed data.
qsizetype secondHeaderAt(const QByteArray &archive)
{
    // Byte 7 follows the two-byte header size and the five-byte method id, and holds the packed
    // size in four bytes. With a header of 60 bytes and 200 packed bytes the result is 260, an
    // offset from the start of the archive.
    const auto *p = reinterpret_cast<const uchar *>(archive.constData());
    return qFromLittleEndian<uint16_t>(p) + qsizetype(qFromLittleEndian<uint32_t>(p + 7));
}

// One way to spoil the archive. The text in `what` also becomes the test name through testName, so
// two cases must still differ once their punctuation and blanks are replaced.
struct Damage
{
    const char *what;
    std::function<QByteArray(const QByteArray &whole)> spoil;
    QStringList members; // listed and extracted, in order
};

void PrintTo(const Damage &d, std::ostream *out) { *out << d.what; }

class DamagedEnd : public ::testing::TestWithParam<Damage>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(unlha.loaded()) << unlha.error().toStdString();
        const QByteArray whole = readFile(testenv::fixture("lzh/lh5.lzh"));
        // The first case chops exactly one byte and the second appends after it, so both depend on
        // the fixture ending in this 0.
        ASSERT_EQ(whole.back(), '\0') << "the archive's closing 0 byte";
        archive = temporary.filePath("damaged.lzh");
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The local QFile flushes and closes when SetUp returns, so the library finds the complete
        // file on disk.
        file.write(GetParam().spoil(whole));
    }
    Call extract(const QString &folder, const QString &member) const
    {
        // An empty member adds no third argument, which asks for the whole archive.
        return unlha.run("e -n " + quoted(archive) + " " + quoted(folder + "/") + (member.isEmpty() ? "" : " " + quoted(member)));
    }

    UnlhaLibrary unlha;
    QTemporaryDir temporary;
    QString archive;
};

TEST_P(DamagedEnd, ListsAndExtractsTheMembersBeforeTheDamage)
{
    const Call listing = unlha.run("l " + quoted(archive));
    ASSERT_EQ(listing.result, 0) << listing.output;
    const QStringList lines = memberLines(listing.output);
    // Fatal, because the loop below indexes the expected members by line number.
    ASSERT_EQ(lines.size(), GetParam().members.size()) << listing.output;
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith("  " + GetParam().members[i] + " ")) << lines[i].toStdString();

    for (const QString &member : GetParam().members) {
        // A fresh folder per member, so a file left by an earlier extraction cannot satisfy the
        // comparison.
        const QString folder = temporary.filePath("one-" + member);
        ASSERT_TRUE(QDir().mkpath(folder));
        const Call call = extract(folder, member);
        EXPECT_EQ(call.result, 0) << member.toStdString();
        EXPECT_EQ(readFile(folder + "/" + member), readFile(testenv::fixture("lzh/src/" + member))) << member.toStdString();
    }
    const QString all = temporary.filePath("all");
    ASSERT_TRUE(QDir().mkpath(all));
    EXPECT_EQ(extract(all, {}).result, 0);
    QStringList expected = GetParam().members;
    // The cases give archive order, while entryList sorts by name: red.bmp, note.txt becomes
    // note.txt, red.bmp. Comparing whole lists also catches a leftover file from the damaged
    // member.
    expected.sort();
    EXPECT_EQ(QDir(all).entryList(QDir::Files, QDir::Name), expected);
    for (const QString &member : GetParam().members)
        EXPECT_EQ(readFile(all + "/" + member), readFile(testenv::fixture("lzh/src/" + member))) << member.toStdString();
}

// The first two cases keep both members because only bytes after the last one change; the others
// hit the second member and leave red.bmp. Cutting 12 bytes into a header stops just past its
// packed size field. Dropping 20 bytes from the end removes the closing 0 and the 19 bytes before
// it.
INSTANTIATE_TEST_SUITE_P(
    Ends, DamagedEnd,
    ::testing::Values(
        Damage{"trailing bytes in place of the closing 0", [](const QByteArray &a) { return a.chopped(1) + QByteArray("trailing bytes\r\n"); },
               {"red.bmp", "note.txt"}},
        Damage{"trailing bytes after a closing 0 too", [](const QByteArray &a) { return a + QByteArray(40, '\x7f'); },
               {"red.bmp", "note.txt"}},
        Damage{"last header cut short", [](const QByteArray &a) { return a.left(secondHeaderAt(a) + 12); }, {"red.bmp"}},
        Damage{"last header overwritten", [](const QByteArray &a) {
                   QByteArray b = a;
                   // Starts at 2 to keep the header's size word, so the size stays plausible while
                   // the 28 bytes after it turn to noise.
                   for (qsizetype i = secondHeaderAt(a) + 2; i < secondHeaderAt(a) + 30; ++i)
                       b[i] = char(0xA5 ^ i);
                   return b;
               }, {"red.bmp"}},
        Damage{"last header claiming more than the file holds", [](const QByteArray &a) {
                   QByteArray b = a;
                   qToLittleEndian<uint16_t>(60000, b.data() + secondHeaderAt(a));
                   return b;
               }, {"red.bmp"}},
        Damage{"last member's data cut short", [](const QByteArray &a) { return a.left(a.size() - 20); }, {"red.bmp"}}),
    [](const auto &info) { return testName(info.param.what); });

} // namespace
