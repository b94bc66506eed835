// The bit count of bitmap files for the status line, read once per path, and its colour word.
#include "HostSandbox.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace lv::test {
namespace {

// The first 30 bytes of a bitmap file: "BM" and, at byte 28, the bits per pixel.
QByteArray bitmapHead(int bits, const char *signature = "BM")
{
    // Thirty bytes are just enough for the 16-bit field at 28 and 29; what is not set here stays
    // zero.
    QByteArray head(30, '\0');
    head[0] = signature[0];
    head[1] = signature[1];
    // The file format is little-endian whatever the machine: 24 is stored as 18 00 in hex.
    qToLittleEndian<qint16>(qint16(bits), head.data() + 28);
    return head;
}

// GoogleTest builds a new fixture for each test, so every test has its own folder and sandbox. The
// tests call sandbox.start() before they use host().
class GetColorSize : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(folder.path()).filePath(name);
        QFile f(path);
        // Truncate lets a test replace a file under a path the host has already read. The file is
        // closed on return, so the new bytes are there for the next call.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    SusieHost &host() { return sandbox.host(); }

    QTemporaryDir folder;
    HostSandbox sandbox;
};

// Each case has its own path, so the cached answer for the last one cannot stand in for a read.
// The .rle case is accepted by its "BM", while the .bmp with "MB" is refused. Three bytes end
// before the depth field and give 0.
TEST_F(GetColorSize, ReadsTheBitCountOfBitmapsOnly)
{
    sandbox.start();
    const struct {
        const char *name;
        QByteArray bytes;
        int bits;
    } cases[] = {
        {"mono.bmp", bitmapHead(1), 1},
        {"palette.BMP", bitmapHead(8), 8},
        {"true colour.bmp", bitmapHead(24), 24},
        {"rle as bmp.rle", bitmapHead(4), 4},
        {"not a bitmap.bmp", bitmapHead(24, "MB"), 0},
        {"too short.bmp", QByteArray("BM\x08", 3), 0},
        {"empty.bmp", QByteArray(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(host().GetColorSize(write(QLatin1String(c.name), c.bytes)), c.bits) << c.name;
    EXPECT_EQ(host().GetColorSize(QDir(folder.path()).filePath(QStringLiteral("missing.bmp"))), 0);
}

TEST_F(GetColorSize, RemembersTheLastPathOnly)
{
    sandbox.start();
    const QString first = write(QStringLiteral("first.bmp"), bitmapHead(8));
    const QString second = write(QStringLiteral("second.bmp"), bitmapHead(4));
    EXPECT_EQ(host().GetColorSize(first), 8);
    // The file now says 24 bits while its path is still the cached one, so an answer of 8 proves
    // that it was not read again.
    write(QStringLiteral("first.bmp"), bitmapHead(24));
    EXPECT_EQ(host().GetColorSize(first), 8);   // not read again
    EXPECT_EQ(host().GetColorSize(QString()), 8); // "" answers from the cache
    EXPECT_EQ(host().GetColorSize(second), 4);
    EXPECT_EQ(host().GetColorSize(first), 24);  // the cache held the other path
}

// A failed read is remembered like a good one: the path stays cached with 0 although a valid 8-bit
// bitmap appears there afterwards.
TEST_F(GetColorSize, UnreadablePathStaysCachedWithZero)
{
    sandbox.start();
    const QString path = QDir(folder.path()).filePath(QStringLiteral("later.bmp"));
    EXPECT_EQ(host().GetColorSize(path), 0);
    write(QStringLiteral("later.bmp"), bitmapHead(8));
    EXPECT_EQ(host().GetColorSize(path), 0);
}

TEST_F(GetColorSize, TracesWhatItRead)
{
    sandbox.start({QStringLiteral("/t")});
    const QString bitmap = write(QStringLiteral("a.bmp"), bitmapHead(24));
    const QString other = write(QStringLiteral("a.gif"), QByteArray("GIF89a"));
    // Lines traced before this point are left out of the comparison.
    const qsizetype before = sandbox.traceLines().size();
    host().GetColorSize(bitmap);
    host().GetColorSize(bitmap);
    host().GetColorSize(other);
    // The first call traces its name and the result 24, the second only its name because the cache
    // answers, and the third adds the refusal and a result of 0.
    EXPECT_EQ(sandbox.traceLines().mid(before),
              QStringList({"GetColorSize", "GetColorSize:24", "GetColorSize", "GetColorSize", " GetColorSize Not BM",
                           "GetColorSize:0"}));
}

TEST(ColorText, NamesTheColourCountsOfTheUsualDepths)
{
    // Depths 1, 4 and 8 give two to that power, and 24 is shortened to "16M". The other depths
    // listed have no word, nor does 0, the answer for an unreadable file.
    const struct {
        int bits;
        const char *text;
    } cases[] = {{1, "2"}, {4, "16"}, {8, "256"}, {24, "16M"}, {0, ""}, {16, ""}, {32, ""}, {2, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(SusieHost::ColorText(c.bits), QLatin1String(c.text)) << c.bits;
}

} // namespace
} // namespace lv::test
