// Failures come out as the error numbers the program's handlers react to.
#include "CaseNames.h"
#include "TestEnv.h"
#include "platform/BuiltinPictureReader.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <unistd.h>

using lv::BuiltinPictureReader;

namespace {

// Returns 0 when the read succeeds, a value that no test here expects. An exception of another
// type is not caught and fails the test.
int errorNumberOf(const QString &path)
{
    try {
        BuiltinPictureReader::read(path);
    } catch (const lv::VbError &e) {
        return e.number();
    }
    return 0;
}

struct FixtureError
{
    const char *name;
    int number;
};

class BrokenFixture : public ::testing::TestWithParam<FixtureError>
{
};

TEST_P(BrokenFixture, FailsWithItsNumber)
{
    EXPECT_EQ(errorNumberOf(testenv::fixture(QStringLiteral("builtin/") + QLatin1String(GetParam().name))),
              GetParam().number);
}

// The first two differ in what is missing: 53 for a file in an existing folder, 76 for the folder
// itself. Files that exist but cannot be understood, even empty ones, give 481.
INSTANTIATE_TEST_SUITE_P(Files, BrokenFixture,
                         ::testing::Values(FixtureError{"no-such-picture.bmp", 53},
                                           FixtureError{"no-such-folder/picture.bmp", 76},
                                           FixtureError{"empty.bmp", 481},
                                           FixtureError{"truncated.bmp", 481},
                                           FixtureError{"empty.wmf", 481},
                                           FixtureError{"truncated.wmf", 481},
                                           FixtureError{"zero_record.wmf", 481},
                                           FixtureError{"bad_header.wmf", 481},
                                           // A file whose extension the built-in loader does not read.
                                           FixtureError{"make_fixtures.py", 481}),
                         [](const auto &info) { return naming::fromText(info.param.name); });

// Files made on the spot: content under the wrong name, headers claiming huge pictures.
class MadeFile : public ::testing::Test
{
protected:
    // Returns the full path for errorNumberOf. The file is closed, and so flushed, when f goes out
    // of scope. The check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Makes a 14-byte file header, a 40-byte info header and 16 zero bytes of pixels. The pixel
    // data stays that small whatever size is claimed.
    static QByteArray bitmapHeader(int32_t width, int32_t height, uint16_t bits, uint32_t compression)
    {
        QByteArray b(54, '\0');
        auto *p = reinterpret_cast<uchar *>(b.data());
        p[0] = 'B';
        p[1] = 'M';
        qToLittleEndian<uint32_t>(54 + 16, p + 2);
        // Offset of the pixels: 14 + 40 = 54, straight after the headers.
        qToLittleEndian<uint32_t>(54, p + 10);
        qToLittleEndian<uint32_t>(40, p + 14);
        qToLittleEndian<int32_t>(width, p + 18);
        qToLittleEndian<int32_t>(height, p + 22);
        qToLittleEndian<uint16_t>(1, p + 26);
        qToLittleEndian<uint16_t>(bits, p + 28);
        qToLittleEndian<uint32_t>(compression, p + 30);
        return b + QByteArray(16, '\0');
    }
    // Deleted with its contents when the fixture object goes, so each test starts with an empty
    // folder.
    QTemporaryDir dir_;
};

// The extension is right and the content is not, for each of three kinds of picture.
TEST_F(MadeFile, TextNamedAsPictureIsInvalid)
{
    EXPECT_EQ(errorNumberOf(write("note.bmp", "just some words\n")), 481);
    EXPECT_EQ(errorNumberOf(write("note.ico", "just some words\n")), 481);
    EXPECT_EQ(errorNumberOf(write("note.wmf", "just some words\n")), 481);
}

TEST_F(MadeFile, PictureTooLargeIsOutOfMemory)
{
    // The file is far too short for 4.8 billion bytes of pixels as well, yet 7 is expected: the
    // size limit has to be tested before the data length, which would give 481.
    EXPECT_EQ(errorNumberOf(write("huge.bmp", bitmapHeader(40000, 40000, 24, 0))), 7);
    // Run-length data is tiny however large the picture: the size must be checked first.
    EXPECT_EQ(errorNumberOf(write("huge.rle", bitmapHeader(40000, 40000, 8, 1))), 7);
}

TEST_F(MadeFile, ZeroSizedBitmapIsInvalid)
{
    EXPECT_EQ(errorNumberOf(write("flat.bmp", bitmapHeader(16, 0, 24, 0))), 481);
}

// The path exists, so this is neither 53 nor 76 but an access error.
TEST_F(MadeFile, FolderNamedAsPictureCannotBeRead)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.bmp"));
    EXPECT_EQ(errorNumberOf(dir_.filePath("folder.bmp")), 75);
}

TEST_F(MadeFile, UnreadableFileIsPermissionDenied)
{
    // Root is not bound by permission bits: the read would go through and fail on the content
    // instead, with another number.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString path = write("locked.bmp", "BM");
    // Empty flags remove all access. The folder can still be cleaned up, because deleting a file
    // depends on the rights of its folder.
    QFile::setPermissions(path, {});
    EXPECT_EQ(errorNumberOf(path), 70);
}

} // namespace
