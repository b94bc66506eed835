// A big bitmap read a band of rows at a time straight into the picture gives, byte for byte,
// the picture the whole file's decode gives; a bitmap that cannot be read so (compressed, cut
// short, a failed read) is decoded whole, with the same result.
#include "platform/BuiltinPictureReader.h"
#include "platform/Dib.h"
#include "platform/FileSystem.h"
#include "platform/VbError.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>

using namespace lv;

namespace {

// A bitmap file of random rows: 40-byte header, or 56 with bit fields, then the palette.
QByteArray bitmapFile(int width, int height, int bits, uint32_t compression, const std::array<uint32_t, 4> &masks = {})
{
    // The seed comes from the shape, so the rows look random but are the same on every run and a
    // failing case can be repeated.
    QRandomGenerator random(width * 31 + height * 7 + bits);
    DibHeader h{};
    // 56 is the plain 40 bytes plus the four masks, which therefore lie inside the header and not
    // after it.
    h.size = compression == dib::BitFields ? 56 : 40;
    h.width = width;
    h.height = height;
    h.planes = 1;
    h.bitCount = uint16_t(bits);
    h.compression = compression;
    QByteArray info(reinterpret_cast<const char *>(&h), sizeof h);
    if (compression == dib::BitFields)
        info.append(reinterpret_cast<const char *>(masks.data()), 16);
    if (bits == 8)
        for (int i = 0; i < 256; ++i) {
            const quint32 bgr0 = random.generate() & 0x00FFFFFF;
            info.append(reinterpret_cast<const char *>(&bgr0), 4);
        }
    // Each row fills whole 32-bit words: 1201 pixels of 24 bits take 3603 bytes and are stored as
    // 3604. A negative height marks rows stored from the top down, so the row count below uses its
    // absolute value.
    const qsizetype stride = (qsizetype(width) * bits + 31) / 32 * 4;
    QByteArray rows(stride * std::abs(height), Qt::Uninitialized);
    for (char &b : rows)
        b = char(random.generate());
    QByteArray file("BM");
    const quint32 offset = quint32(14 + info.size());
    file.append(QByteArray(12, '\0'));
    // The file size goes to byte 2 and the offset of the rows to byte 10; the four bytes between
    // them stay zero.
    qToLittleEndian(quint32(offset + rows.size()), file.data() + 2);
    qToLittleEndian(offset, file.data() + 10);
    return file + info + rows;
}

// Compares four bytes per pixel, so both pictures must be in a 32-bit format. Only the pixels of a
// row are compared, not what may follow them in the scan line.
void expectSame(const QImage &a, const QImage &b)
{
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.format(), b.format());
    for (int y = 0; y < a.height(); ++y)
        ASSERT_EQ(std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4), 0) << "row " << y;
}

} // namespace

TEST(BitmapBands, GiveThePictureTheWholeFileGives)
{
    struct Case {
        const char *what;
        QByteArray file;
        bool banded;   // read in bands, not whole
    };
    const std::array<uint32_t, 4> alpha{0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
    QByteArray cut = bitmapFile(1201, 1200, 24, dib::Rgb);
    // 5000 bytes are more than one row of 3604, so the last row is gone and the one before it is
    // incomplete.
    cut.chop(5000);
    QByteArray rle = bitmapFile(2100, 2100, 8, dib::Rgb);
    // Only the compression field, 16 bytes into the header, is changed; the random rows are then
    // taken as run-length codes. The test asks just that both ways of decoding agree on them.
    qToLittleEndian(quint32(dib::Rle8), rle.data() + 14 + 16);
    const Case cases[] = {
        {"24 bits, rows from the bottom up", bitmapFile(1201, 1200, 24, dib::Rgb), true},
        {"24 bits, rows from the top down", bitmapFile(1201, -1200, 24, dib::Rgb), true},
        {"32 bits", bitmapFile(1100, 1000, 32, dib::Rgb), true},
        {"32 bits with alpha", bitmapFile(1100, 1000, 32, dib::BitFields, alpha), true},
        {"8 bits with a palette", bitmapFile(2100, 2100, 8, dib::Rgb), true},
        {"16 bits: decoded whole", bitmapFile(1500, 1500, 16, dib::Rgb), false},
        {"cut short among its rows: decoded whole", cut, false},
        {"compressed: decoded whole", rle, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps every case at 4 MiB or more, which also guarantees the 64 KiB of leading bytes
        // handed over below.
        ASSERT_GE(c.file.size(), 4 << 20);
        QImage whole;
        // A refused file leaves the picture null, so refusal can be compared between the two ways
        // like any other result.
        try {
            whole = BuiltinPictureReader::decode(c.file, BuiltinPictureReader::Kind::Bitmap);
        } catch (const std::exception &) {
        }
        const PositionedFile file(c.file);
        QImage banded;
        try {
            banded = BuiltinPictureReader::decode(file, BuiltinPictureReader::Kind::Bitmap, QStringLiteral("x.bmp"));
        } catch (const std::exception &) {
        }
        EXPECT_EQ(banded.isNull(), whole.isNull());
        if (!whole.isNull())
            expectSame(banded, whole);
        // The decode above gives the same picture with or without bands, so this direct call is
        // what tells which files can be read in bands.
        const QImage direct = bitmapFileInBands(c.file.constData(), 64 * 1024, quint64(c.file.size()),
                                                [&](uint64_t offset, void *into, size_t count) {
                                                    return file.read(offset, into, count) == qint64(count);
                                                });
        EXPECT_EQ(direct.isNull(), !c.banded);
    }
}

TEST(BitmapBands, AFailedReadOfABandGivesNoPicture)
{
    const QByteArray bytes = bitmapFile(1201, 1200, 24, dib::Rgb);
    int reads = 0;
    // Four reads succeed and the fifth fails. The buffers are never filled, since only the null
    // result matters here.
    const QImage image = bitmapFileInBands(bytes.constData(), 64 * 1024, quint64(bytes.size()), [&](uint64_t, void *, size_t) {
        return ++reads < 5;
    });
    EXPECT_TRUE(image.isNull());
}

TEST(BitmapBands, AFileIsReadWhereItLies)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.bmp"));
    const QByteArray bytes = bitmapFile(1201, 1200, 24, dib::Rgb);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing writes out what is still buffered, so the read below finds the whole file.
    f.close();
    QImage read;
    FileSystem().readPositioned(path, -1, [&](const PositionedFile &file) {
        EXPECT_EQ(file.size(), quint64(bytes.size()));
        read = BuiltinPictureReader::decode(file, BuiltinPictureReader::Kind::Bitmap, path);
    });
    expectSame(read, BuiltinPictureReader::decode(bytes, BuiltinPictureReader::Kind::Bitmap));
    // Refused past the limit, as readFile refuses.
    EXPECT_THROW(FileSystem().readPositioned(path, 1000, [](const PositionedFile &) {}), VbError);
}
