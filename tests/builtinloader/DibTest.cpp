// Device-independent bitmaps: decoding, the packed form, the way back, and the refusal of
// headers that do not fit their buffers.
#include "CaseNames.h"
#include "PixelChecks.h"
#include "platform/Dib.h"

#include <QtEndian>
#include <cstring>
#include <functional>

using lv::DibHeader;

namespace {

// Builds the fixed part of a bitmap's info block. A negative height passes through unchanged,
// since the sign tells the decoder the row order.
DibHeader header(int32_t width, int32_t height, uint16_t bits, uint32_t compression = lv::dib::Rgb)
{
    // Value-initialised so that fields not set below, such as clrUsed, are zero. A test then
    // changes just the field it is about.
    DibHeader h{};
    h.size = 40;
    h.width = width;
    h.height = height;
    h.planes = 1;
    h.bitCount = bits;
    h.compression = compression;
    return h;
}

// Copies the struct as it lies in memory. The tests append palettes and masks straight after it,
// so DibHeader must be exactly the 40 bytes that its size field claims.
QByteArray bytesOf(const DibHeader &h) { return QByteArray(reinterpret_cast<const char *>(&h), sizeof h); }

// A palette entry is stored as blue, green, red and a zero byte, so quad(10, 20, 30) gives the
// bytes 30, 20, 10, 0.
QByteArray quad(uint8_t r, uint8_t g, uint8_t b)
{
    const char entry[4] = {char(b), char(g), char(r), 0};
    return QByteArray(entry, 4);
}

// A 3x2 24-bit bitmap, bottom-up: rows of 9 bytes padded to 12.
struct Sample
{
    QByteArray info = bytesOf(header(3, 2, 24));
    // The length must be given because the literal holds zero bytes, which would end a plain C
    // string. Pixels are stored blue first, so 00 00 ff is red. Two rows of 9 + 3 bytes make 24.
    QByteArray bits = QByteArray("\x00\x00\xff" "\x00\xff\x00" "\xff\x00\x00" "\0\0\0"    // bottom: red green blue
                                 "\xff\xff\xff" "\x00\x00\x00" "\x00\xff\xff" "\0\0\0", 24); // top: white black yellow
};

// The row stored second, which starts with white, must come out at y = 0, and the one stored
// first, which starts with red, at y = 1.
TEST(Dib, BottomUpRowsComeOutTopFirst)
{
    const Sample s;
    const QImage image = lv::dibToImage(s.info.constData(), size_t(s.info.size()), s.bits.constData(), size_t(s.bits.size()));
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 255));
}

// The same bytes as above with height -2: the image is still 2 high, but the first stored row now
// lands at y = 0.
TEST(Dib, NegativeHeightIsTopDown)
{
    Sample s;
    DibHeader h = header(3, -2, 24);
    s.info = bytesOf(h);
    const QImage image = lv::dibToImage(s.info.constData(), size_t(s.info.size()), s.bits.constData(), size_t(s.bits.size()));
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 255, 255));
}

TEST(Dib, PaletteOfColoursUsedAndFourBitPixels)
{
    DibHeader h = header(3, 1, 4);
    // A 4-bit bitmap with a zero count would stand for a full palette of 16 entries. The count of
    // 3 puts the end of the palette after 12 bytes.
    h.clrUsed = 3;
    const QByteArray info = bytesOf(h) + quad(10, 20, 30) + quad(255, 0, 0) + quad(0, 0, 255);
    // The high half of a byte is the left pixel, so 0x12 gives index 1, then 2, and the next byte
    // gives 0. Three pixels need 2 bytes, padded to 4.
    const QByteArray bits("\x12\x00\x00\x00", 4); // indices 1, 2, 0
    const QImage image = lv::dibToImage(info.constData(), size_t(info.size()), bits.constData(), size_t(bits.size()));
    ASSERT_EQ(image.size(), QSize(3, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgb(10, 20, 30));
}

// Five bits a channel, with red in bits 10 to 14. A full channel of 31 must widen to 255, not to
// 248 as a plain shift by three would give.
TEST(Dib, SixteenBitsWithoutMasksAre555)
{
    const QByteArray bits("\x00\x7c\xe0\x03", 4); // 0x7C00 red, 0x03E0 green
    const QByteArray info = bytesOf(header(2, 1, 16));
    const QImage image = lv::dibToImage(info.constData(), size_t(info.size()), bits.constData(), 4);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
}

TEST(Dib, BitFieldMasksFollowThePlainHeader)
{
    // Little-endian masks 0xF800, 0x07E0 and 0x001F for red, green and blue. Read as 555 instead,
    // the first pixel would have red 30 of 31 and the second a trace of red, so the exact
    // comparisons below tell the two layouts apart.
    const QByteArray masks("\x00\xf8\x00\x00" "\xe0\x07\x00\x00" "\x1f\x00\x00\x00", 12); // 565
    const QByteArray info = bytesOf(header(2, 1, 16, lv::dib::BitFields)) + masks;
    const QByteArray bits("\x00\xf8\xe0\x07", 4);
    const QImage image = lv::dibToImage(info.constData(), size_t(info.size()), bits.constData(), 4);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
}

TEST(Dib, PackedRoundTripKeepsEveryPixel)
{
    QImage original(5, 3, QImage::Format_RGB32); // odd width: rows need padding
    // The factors keep each channel within 0 to 255 and give each pixel its own colour, so swapped
    // rows, columns or channels show up.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            original.setPixel(x, y, qRgb(x * 50, y * 100, 255 - x * 40));
    const QByteArray dib = lv::imageToDib(original);
    // Five 24-bit pixels take 15 bytes, padded to 16, and no palette stands between the 40-byte
    // header and the three rows.
    EXPECT_EQ(dib.size(), 40 + 3 * 16);
    const QImage back = lv::packedDibToImage(dib.constData(), size_t(dib.size()));
    ASSERT_EQ(back.size(), original.size());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back.pixel(x, y), original.pixel(x, y)) << x << "," << y;
    // A null image has nothing to store and gives an empty array, not a header with zero sizes.
    EXPECT_TRUE(lv::imageToDib(QImage()).isEmpty());
}

TEST(Dib, PackedFormSkipsPaletteBeforeTheBits)
{
    DibHeader h = header(2, 1, 8);
    h.clrUsed = 2;
    // The pixels start at 40 + 2 * 4 = 48. A decoder that forgot the palette would take its first
    // bytes, 0x00 and 0xff, as indices.
    const QByteArray dib = bytesOf(h) + quad(0, 255, 0) + quad(0, 0, 255) + QByteArray("\x01\x00\x00\x00", 4);
    const QImage image = lv::packedDibToImage(dib.constData(), size_t(dib.size()));
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
}

// Each case spoils one thing of an otherwise good 4x2 bitmap (8 bits, 2 colours, or
// 32 bits with masks) and expects a null image.
struct Spoiled
{
    const char *what;
    // Receives both blocks by reference and may edit either or replace them outright, as the mask
    // cases do.
    std::function<void(QByteArray &info, QByteArray &bits)> spoil;
};

// Edits the header at the start of info and leaves the palette behind it alone. The copy out and
// back avoids using raw bytes as a struct in place. info must hold at least a whole header.
void setHeader(QByteArray &info, const std::function<void(DibHeader &)> &change)
{
    DibHeader h;
    std::memcpy(&h, info.constData(), sizeof h);
    change(h);
    std::memcpy(info.data(), &h, sizeof h);
}

class SpoiledDib : public ::testing::TestWithParam<Spoiled>
{
};

// First proves that the unspoiled bitmap decodes, so that a null image afterwards can be put down
// to the one change. The change is then tried with separate blocks and with both joined.
TEST_P(SpoiledDib, IsRefused)
{
    DibHeader h = header(4, 2, 8);
    h.clrUsed = 2;
    QByteArray info = bytesOf(h) + quad(0, 0, 0) + quad(255, 255, 255);
    // Four 8-bit pixels fill a row without padding, so two rows take 8 bytes. Each pixel is index
    // 1, which the palette of two holds.
    QByteArray bits(8, '\1');
    // The good one decodes.
    ASSERT_FALSE(lv::dibToImage(info.constData(), size_t(info.size()), bits.constData(), size_t(bits.size())).isNull());
    GetParam().spoil(info, bits);
    EXPECT_TRUE(lv::dibToImage(info.constData(), size_t(info.size()), bits.constData(), size_t(bits.size())).isNull())
        << GetParam().what;
    // In the joined form a missing palette byte is filled by the first pixel byte, so the shortage
    // moves to the end: 47 + 8 = 55 bytes where 56 are needed.
    EXPECT_TRUE(lv::packedDibToImage((info + bits).constData(), size_t(info.size() + bits.size())).isNull())
        << GetParam().what << " (packed)";
}

// Sizes are tried on both sides of their limits: INT32_MIN has no positive counterpart in 32 bits,
// 257 colours exceed what an 8-bit index reaches, and 200 colours are legal but need 800 bytes of
// palette.
INSTANTIATE_TEST_SUITE_P(
    Headers, SpoiledDib,
    ::testing::Values(
        Spoiled{"bits one byte short", [](QByteArray &, QByteArray &b) { b.chop(1); }},
        Spoiled{"palette cut short", [](QByteArray &i, QByteArray &) { i.chop(1); }},
        Spoiled{"header size too small", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.size = 20; }); }},
        Spoiled{"header larger than the block", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.size = 400; }); }},
        Spoiled{"zero width", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.width = 0; }); }},
        Spoiled{"negative width", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.width = -4; }); }},
        Spoiled{"zero height", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.height = 0; }); }},
        Spoiled{"most negative height", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.height = INT32_MIN; }); }},
        Spoiled{"two planes", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.planes = 2; }); }},
        Spoiled{"seven bits a pixel", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.bitCount = 7; }); }},
        Spoiled{"more colours than 8 bits hold", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.clrUsed = 257; }); }},
        Spoiled{"colour count past the block", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.clrUsed = 200; }); }},
        Spoiled{"bit fields on 8 bits", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.compression = 3; }); }},
        Spoiled{"JPEG compression", [](QByteArray &i, QByteArray &) { setHeader(i, [](DibHeader &h) { h.compression = 4; }); }},
        Spoiled{"run-length rows top-down", [](QByteArray &i, QByteArray &) {
            // The format allows run-length data in bottom-up bitmaps alone, so the negative height
            // is what spoils this one.
            setHeader(i, [](DibHeader &h) { h.compression = 1; h.height = -2; });
        }},
        Spoiled{"picture of a billion pixels", [](QByteArray &i, QByteArray &) {
            // Run-length data has no fixed length to compare with the picture size. Uncompressed,
            // the 8 bytes of bits would already be too few, and the limit on 1.6 billion pixels
            // would go untested.
            setHeader(i, [](DibHeader &h) { h.width = 40000; h.height = 40000; h.compression = 1; });
        }},
        Spoiled{"mask with a hole", [](QByteArray &i, QByteArray &b) {
            // The first mask is 0x00000F0F, two groups of four bits with a gap. The other two are
            // whole bytes clear of it, so the gap is the sole fault.
            i = bytesOf(header(4, 2, 32, lv::dib::BitFields)) + QByteArray("\x0f\x0f\x00\x00" "\x00\x00\xff\x00" "\x00\x00\x00\xff", 12);
            // Four 32-bit pixels in two rows need 32 bytes, so the length is right and the masks
            // must cause the refusal.
            b = QByteArray(32, '\1');
        }},
        Spoiled{"overlapping masks", [](QByteArray &i, QByteArray &b) {
            // Masks 0x000000FF and 0x0000FFFF share their low byte, though each is unbroken by
            // itself.
            i = bytesOf(header(4, 2, 32, lv::dib::BitFields)) + QByteArray("\xff\x00\x00\x00" "\xff\xff\x00\x00" "\x00\x00\xff\x00", 12);
            b = QByteArray(32, '\1');
        }},
        Spoiled{"masks missing after the header", [](QByteArray &i, QByteArray &b) {
            // Holds 8 of the 12 mask bytes. Joined with the bits, the third mask would be taken
            // from pixel data, leaving 28 of the 32 bytes needed.
            i = bytesOf(header(4, 2, 32, lv::dib::BitFields)) + QByteArray(8, '\xff');
            b = QByteArray(32, '\1');
        }}),
    naming::ByWhat());

} // namespace
