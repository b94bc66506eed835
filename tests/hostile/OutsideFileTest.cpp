// Reading files the program did not make: FIFOs and endless devices never block or flood it,
// and reads stop at the size of the file that was opened.
#include "HostileFiles.h"
#include "platform/BuiltinPictureReader.h"
#include "platform/FileSystem.h"
#include "platform/OutsideFile.h"
#include "platform/VbError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

using namespace lv;
using lv::test::errorOf;
using lv::test::FifoGuard;

// Every whole-file read of the layer, on a FIFO named as a picture, a cache file or an album.
TEST(OutsideFile, FifoIsRefusedWithoutWaiting)
{
    const struct {
        const char *name;
        std::function<void(const QString &)> read;
    } reads[] = {
        {"b.bmp", [](const QString &p) { BuiltinPictureReader::readFile(p); }},
        {"b.jpg", [](const QString &p) { FileSystem().readHead(p, 64); }},
        {"LvBrows.lvd", [](const QString &p) { FileSystem().readFile(p, 16 << 20); }},
        {"trip.lvl", [](const QString &p) { FileSystem().readFile(p); }},
        {"copied.bmp", [](const QString &p) { FileSystem().copyFile(p, p + ".copy"); }},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(r.name);
        FifoGuard fifo(path);
        EXPECT_EQ(errorOf([&] { r.read(path); }), 75);
        EXPECT_FALSE(fifo.readerHung());
        EXPECT_FALSE(QFile::exists(path + ".copy"));
    }
}

TEST(OutsideFile, LinkToAnEndlessDeviceIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zero.bmp");
    lv::test::linkToDevZero(path);
    EXPECT_EQ(errorOf([&] { BuiltinPictureReader::readFile(path); }), 75);
    EXPECT_EQ(errorOf([&] { FileSystem().readFile(path); }), 75);
    EXPECT_EQ(errorOf([&] { FileSystem().readHead(path, 64); }), 75);
    int err = 0;
    EXPECT_FALSE(outside::open("/dev/zero", &err).isOpen());
    EXPECT_EQ(err, EINVAL);
}

TEST(OutsideFile, ReadStopsAtTheLimitAndAtTheOpenedSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("LvBrows.lvd");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1000, 'x'));
    f.flush();
    EXPECT_EQ(errorOf([&] { FileSystem().readFile(path, 999); }), 7);
    EXPECT_EQ(FileSystem().readFile(path, 1000).size(), 1000);
    EXPECT_EQ(FileSystem().readHead(path, 5000).size(), 1000);

    // A file that grows while it is read gives what it held when it was opened.
    const outside::File opened = outside::open(QFile::encodeName(path).constData());
    ASSERT_TRUE(opened.isOpen());
    f.write(QByteArray(1000, 'y'));
    f.flush();
    QByteArray into(3000, 0);
    EXPECT_EQ(outside::readFully(opened.fd(), into.data(), opened.size()), 1000);
}
