// A picture decoded on a worker is read through one open and one read of the whole file by the
// program's file system, and decoded from those bytes: the plug-in itself never opens the file
// (on a network share every further open and every 4 KB read is one more round trip). The
// descriptor's own stamp comes back with the picture.
#include "HostSandbox.h"

#include "TestEnv.h"
#include "platform/FileSystem.h"
#include "sources/BackgroundDecode.h"
#include "sources/SusieHost.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace lv::test {
namespace {

// Files that exist only here: a decoder that opened the path itself would find nothing.
class FilesInMemory : public FileSystem
{
public:
    QHash<QString, QByteArray> files;
    mutable QStringList reads;

    QByteArray readStamped(const QString &path, qint64 limit, FileStamp &stamp) const override
    {
        reads << path;
        if (!files.contains(path) || (limit >= 0 && files[path].size() > limit))
            return FileSystem::readStamped(path, limit, stamp);
        stamp = FileStamp{{7, 8}, files[path].size(), 1234567890123456789, 0};
        return files[path];
    }
};

QByteArray fixtureBytes(const char *name)
{
    QFile f(testenv::fixture(QStringLiteral("susie/") + QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Case {
    const char *name;
    const char *fixture;
    const char *reference;
    int headerBytes;   // foreign bytes in front of the picture
    int cellSize;      // > 0: a grid cell's reduced preview
    QSize decoded;
};

class WorkerRead : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override { sandbox.start(); }
    HostSandbox sandbox{true};
};

TEST_P(WorkerRead, DecodesFromTheOneWholeRead)
{
    const Case &c = GetParam();
    const QString path = sandbox.scratch() + QStringLiteral("/nowhere/") + QString::fromLatin1(c.fixture).section(u'/', -1);
    FilesInMemory fs;
    fs.files[path] = QByteArray(c.headerBytes, '\x5a') + fixtureBytes(c.fixture);
    ASSERT_FALSE(QFile::exists(path));

    BackgroundDecode job;
    job.file = path;
    job.loader = Loader::Susie;
    job.plugin = sandbox.host().pluginFor(path, &job.reducible);
    ASSERT_TRUE(job.plugin);
    job.cellSize = c.cellSize;
    job.fs = &fs;
    const DecodedPicture d = job.run();

    EXPECT_EQ(fs.reads, QStringList{path});
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.image.size(), c.decoded);
    if (c.reference)
        EXPECT_EQ(rgb32(d.image), rgb32(QImage(testenv::fixture(QStringLiteral("susie/") + QLatin1String(c.reference)))));
    EXPECT_TRUE(d.stamped);
    EXPECT_EQ(d.stamp.size, fs.files[path].size());
    EXPECT_EQ(d.stamp.modifiedNs, 1234567890123456789);
}

INSTANTIATE_TEST_SUITE_P(
    SusieHost, WorkerRead,
    ::testing::Values(Case{"Jpeg", "jpeg/colour_baseline.jpg", "jpeg/colour_baseline.ppm", 0, 0, {61, 45}},
                      Case{"JpegPreview", "jpeg/colour_baseline.jpg", "jpeg/colour_baseline_quarter.ppm", 0, 10, {16, 12}},
                      Case{"JpegBehindHeader", "jpeg/colour_baseline.jpg", "jpeg/colour_baseline.ppm", 128, 0, {61, 45}},
                      Case{"Gif", "gif/full_screen.gif", "gif/full_screen.ppm", 0, 0, {61, 45}},
                      Case{"TiffBehindHeader", "tiff/grey8.tif", "tiff/grey8.ppm", 128, 0, {37, 29}}),
    [](const auto &info) { return std::string(info.param.name); });

// A file that cannot be read fails the decode (the interface thread then reports it).
TEST(WorkerReadFailure, AMissingFileIsNoPicture)
{
    HostSandbox sandbox(true);
    sandbox.start();
    FilesInMemory fs;
    BackgroundDecode job;
    job.file = sandbox.scratch() + QStringLiteral("/missing.jpg");
    job.loader = Loader::Susie;
    job.plugin = sandbox.host().pluginFor(job.file, &job.reducible);
    ASSERT_TRUE(job.plugin);
    job.fs = &fs;
    const DecodedPicture d = job.run();
    EXPECT_FALSE(d.ok);
    EXPECT_FALSE(d.stamped);
    EXPECT_EQ(fs.reads.size(), 1);
}

} // namespace
} // namespace lv::test
