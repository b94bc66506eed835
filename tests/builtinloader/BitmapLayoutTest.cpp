// Bitmap files the test writes itself: bit fields of any width and order (each channel
// widened as v * 255 / max, rounded to nearest), alpha masks, OS/2 palettes shorter or
// longer than the depth, and 2-bit rows; every pixel compared with the colour it must have.
#include "CaseNames.h"
#include "platform/BuiltinPictureReader.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <vector>

using lv::BuiltinPictureReader;

namespace {

void put16(QByteArray &out, uint32_t v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); }
// Low half first, so 0x12345678 is stored as 78 56 34 12 whatever the byte order of the machine.
void put32(QByteArray &out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// "BM", the file size and the offset of the rows; `info` is header, masks and palette.
QByteArray bitmapFile(const QByteArray &info, const QByteArray &rows)
{
    QByteArray out("BM");
    put32(out, uint32_t(14 + info.size() + rows.size()));
    put32(out, 0);
    put32(out, uint32_t(14 + info.size()));
    return out + info + rows;
}

// Writes 40 bytes whatever `size` claims; for another header length the caller must cut or extend
// the result.
QByteArray infoHeader(uint32_t size, int width, int height, int bits, uint32_t compression, uint32_t coloursUsed = 0)
{
    QByteArray h;
    put32(h, size);
    put32(h, uint32_t(width));
    put32(h, uint32_t(height));
    put16(h, 1);
    put16(h, uint32_t(bits));
    put32(h, compression);
    // The image size and the two resolutions, all left at zero.
    for (int i = 0; i < 3; ++i)
        put32(h, 0);
    put32(h, coloursUsed);
    put32(h, 0);
    return h;
}

// The 12-byte header has 16-bit dimensions and no fields for compression or number of colours.
QByteArray coreHeader(int width, int height, int bits)
{
    QByteArray h;
    put32(h, 12);
    put16(h, uint32_t(width));
    put16(h, uint32_t(height));
    put16(h, 1);
    put16(h, uint32_t(bits));
    return h;
}

// Rows of packed pixel values, bottom-up, each padded to four bytes.
QByteArray rowsOf(const std::vector<std::vector<uint32_t>> &topDown, int bits)
{
    QByteArray out;
    // Walking the rows backwards puts the last one first in the file, as a positive height
    // requires.
    for (auto row = topDown.rbegin(); row != topDown.rend(); ++row) {
        QByteArray line;
        if (bits >= 8) {
            for (uint32_t v : *row)
                for (int b = 0; b < bits / 8; ++b)
                    line.append(char((v >> (8 * b)) & 0xFF));
        } else {
            // Rounds up to whole bytes: five pixels of 2 bits are 10 bits and take two bytes,
            // which the padding below extends to four.
            line.fill('\0', qsizetype((row->size() * size_t(bits) + 7) / 8));
            // The leftmost pixel takes the highest bits: at 2 bits, pixel 1 is shifted left by 8 -
            // 2 - 2 = 4. Values must fit in `bits`, or they would run into the pixel to their
            // left.
            for (size_t x = 0; x < row->size(); ++x)
                line[qsizetype(x * bits / 8)] = char(uchar(line[qsizetype(x * bits / 8)])
                                                     | ((*row)[x] << (8 - bits - int(x * bits % 8))));
        }
        while (line.size() % 4)
            line.append('\0');
        out += line;
    }
    return out;
}

// The expected channel value, worked out apart from the reader. With mask 0x03E0, pixel 0x0210
// holds 16 of 31, and 16 * 255 / 31 = 131.6 gives 132. The bits of a mask must be adjacent.
int widened(uint32_t pixel, uint32_t mask)
{
    // An absent channel is 0. Without this exit the shift below would be by 32 bits, which is
    // undefined.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    // Doubles, because a 32-bit channel times 255 would overflow 32-bit arithmetic.
    const double max = double(mask >> shift);
    return int(std::lround(double((pixel & mask) >> shift) * 255.0 / max));
}

// red, green, blue, alpha
using Masks = std::array<uint32_t, 4>;

struct FieldCase
{
    const char *what;
    int bits;
    uint32_t compression; // 0 plain (5-5-5), 3 BI_BITFIELDS, 6 BI_ALPHABITFIELDS
    uint32_t headerSize;  // 40: masks after the header; 108/124: masks inside it
    // Left empty for plain 16 bits, where the test puts in the 5-5-5 masks itself.
    Masks masks;
    std::vector<uint32_t> pixels; // one row
};

// Builds all that lies between the file header and the rows. The header size must be 40, or large
// enough for the 56 bytes that header fields and masks take.
QByteArray fieldsInfo(const FieldCase &c)
{
    QByteArray info = infoHeader(c.headerSize, int(c.pixels.size()), 1, c.bits, c.compression);
    if (c.compression == 0)
        return info;
    if (c.headerSize == 40) {
        // After a 40-byte header the alpha mask is written only with compression 6, so a case with
        // compression 3 must leave its alpha mask zero.
        for (int i = 0; i < (c.compression == 6 ? 4 : 3); ++i)
            put32(info, c.masks[size_t(i)]);
        return info;
    }
    for (uint32_t m : c.masks)
        put32(info, m);
    // Fills the rest of the longer header with zeros: 52 bytes for a size of 108, 68 for 124.
    info.append(QByteArray(int(c.headerSize) - info.size(), '\0'));
    return info;
}

void PrintTo(const FieldCase &c, std::ostream *out) { *out << c.what; }

class BitFieldBitmap : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(BitFieldBitmap, WidensEveryChannelToEightBitsRounded)
{
    const FieldCase &c = GetParam();
    const Masks masks = c.compression == 0 ? Masks{0x7C00, 0x03E0, 0x001F, 0} : c.masks;
    const QByteArray file = bitmapFile(fieldsInfo(c), rowsOf({c.pixels}, c.bits));
    const QImage decoded = BuiltinPictureReader::decode(file, BuiltinPictureReader::Kind::Bitmap);
    ASSERT_EQ(decoded.size(), QSize(int(c.pixels.size()), 1));
    EXPECT_EQ(decoded.hasAlphaChannel(), masks[3] != 0);
    const QImage image = decoded.convertToFormat(QImage::Format_ARGB32);
    for (size_t x = 0; x < c.pixels.size(); ++x) {
        const uint32_t p = c.pixels[x];
        // Without an alpha mask every pixel must come out opaque, whatever its unused bits hold.
        const int alpha = masks[3] ? widened(p, masks[3]) : 255;
        const QRgb got = image.pixel(int(x), 0);
        EXPECT_EQ(qAlpha(got), alpha) << "pixel " << x;
        // Colours are compared for opaque pixels only. 0x7123 with 4-bit alpha has alpha 7 * 255 /
        // 15 = 119, so just its alpha is checked.
        if (alpha == 255)
            EXPECT_EQ(got, qRgb(widened(p, masks[0]), widened(p, masks[1]), widened(p, masks[2]))) << "pixel " << x;
    }
}

// Besides full and empty channels the pixels hold values near the middle, where rounding shows: in
// the 32-bit channel 0x7FFFFFFF must give 127 and 0x80000000 must give 128.
INSTANTIATE_TEST_SUITE_P(
    Masks, BitFieldBitmap,
    ::testing::Values(
        FieldCase{"plain 16 bits are 5 5 5", 16, 0, 40, {}, {0x7FFF, 0x7C00, 0x0210, 0x0001, 0x4631}},
        FieldCase{"565", 16, 3, 40, {0xF800, 0x07E0, 0x001F, 0}, {0xFFFF, 0xF800, 0x07E0, 0x0400, 0x8410, 0x0001}},
        FieldCase{"444 with 4-bit alpha in a version 5 header", 16, 3, 124, {0x0F00, 0x00F0, 0x000F, 0xF000},
                  {0xFFFF, 0xFF00, 0x7123, 0x0FFF, 0xF888}},
        FieldCase{"one-bit alpha 1555 after a plain header", 16, 6, 40, {0x7C00, 0x03E0, 0x001F, 0x8000},
                  {0xFFFF, 0x7FFF, 0x8000, 0xFC00}},
        FieldCase{"one-bit channels", 16, 3, 40, {0x0001, 0x0002, 0x0004, 0}, {0x0000, 0x0001, 0x0006, 0x0007}},
        FieldCase{"10 10 10 with 2-bit alpha", 32, 6, 40, {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
                  {0xFFFFFFFF, 0xC0000000 | 0x20080200, 0x7FFFFFFF, 0xFFF00000, 0xC00003FF, 0x80000000}},
        FieldCase{"11 11 10 with red lowest", 32, 3, 40, {0x000007FF, 0x003FF800, 0xFFC00000, 0},
                  {0xFFFFFFFF, 0x000007FF, 0x00200400, 0x80000000, 0x12345678}},
        FieldCase{"8 8 8 8 in BGRA order in a version 4 header", 32, 3, 108, {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},
                  {0xFFFFFFFF, 0x0000FFFF, 0x123456FF, 0xFFFFFF00}},
        FieldCase{"one channel of 32 bits", 32, 3, 40, {0xFFFFFFFF, 0, 0, 0}, {0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 1}}),
    naming::ByWhat());

// An OS/2 bitmap states no palette length: its palette is what lies before the rows.
struct PaletteCase
{
    const char *what;
    bool core;          // the old OS/2 header, 3-byte entries
    int headerSize;     // of the other header: 40, or an OS/2 2.x one of 16 to 64 bytes
    int bits;
    // May exceed what the depth can index: with 300 entries at 8 bits the surplus still lies
    // before the rows and moves their offset.
    int entries;        // palette entries written
    uint32_t coloursUsed; // plain header only
    std::vector<uint32_t> indices;
};

// The factor 37 is odd, so red alone differs among the first 256 entries and a wrong index always
// shows. Entry 0 is (11, 7, 255), not black, so falling back to it differs from a pixel left at
// zero.
QRgb entryColour(int i) { return qRgb((i * 37 + 11) & 0xFF, (i * 91 + 7) & 0xFF, (255 - i * 13) & 0xFF); }

void PrintTo(const PaletteCase &c, std::ostream *out) { *out << c.what; }

class PaletteBitmap : public ::testing::TestWithParam<PaletteCase>
{
};

TEST_P(PaletteBitmap, IndexesPastThePaletteTakeEntryZero)
{
    const PaletteCase &c = GetParam();
    const int width = int(c.indices.size());
    QByteArray info = c.core ? coreHeader(width, 2, c.bits) : infoHeader(uint32_t(c.headerSize), width, 2, c.bits, 0, c.coloursUsed);
    // Cuts the 40 bytes to 16, just before the compression field, or extends them to 64 with
    // zeros. Sizes 12 and 40 are already right.
    info.resize(c.core ? 12 : c.headerSize, '\0');
    for (int i = 0; i < c.entries; ++i) {
        const QRgb rgb = entryColour(i);
        // Entries are stored blue, green, red; the fourth byte exists only outside the old OS/2
        // header.
        info.append(char(qBlue(rgb))).append(char(qGreen(rgb))).append(char(qRed(rgb)));
        if (!c.core)
            info.append('\0');
    }
    // The second row mirrors the first, so rows in the wrong order show wherever the indexes are
    // not symmetrical.
    std::vector<uint32_t> reversed(c.indices.rbegin(), c.indices.rend());
    const QByteArray file = bitmapFile(info, rowsOf({c.indices, reversed}, c.bits));
    const QImage image = BuiltinPictureReader::decode(file, BuiltinPictureReader::Kind::Bitmap);
    ASSERT_EQ(image.size(), QSize(width, 2));
    // Both limits count: 3 entries at 8 bits leave 3 usable, so index 200 must show entry 0, while
    // 300 entries leave 256.
    const int usable = std::min(c.entries, 1 << c.bits);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < width; ++x) {
            const int index = int((y == 0 ? c.indices : reversed)[size_t(x)]);
            EXPECT_EQ(image.pixel(x, y), entryColour(index < usable ? index : 0)) << x << "," << y;
        }
}

// With the old header the length follows from the offset: two colours put the rows at 14 + 12 + 6
// = 32, and the 6 bytes before them are two entries of three.
INSTANTIATE_TEST_SUITE_P(
    Palettes, PaletteBitmap,
    ::testing::Values(
        PaletteCase{"OS/2 8 bits with 3 colours", true, 12, 8, 3, 0, {0, 1, 2, 3, 200, 255, 1}},
        PaletteCase{"OS/2 4 bits with 2 colours", true, 12, 4, 2, 0, {0, 1, 2, 15, 7, 1, 0}},
        PaletteCase{"OS/2 1 bit with 1 colour", true, 12, 1, 1, 0, {0, 1, 1, 0, 1}},
        PaletteCase{"OS/2 8 bits with 300 colours", true, 12, 8, 300, 0, {0, 255, 128, 17}},
        PaletteCase{"OS/2 2 bits", true, 12, 2, 4, 0, {0, 1, 2, 3, 3, 2, 1}},
        PaletteCase{"2 bits with 3 colours used", false, 40, 2, 3, 3, {3, 2, 1, 0, 3}},
        PaletteCase{"8 bits with 300 colours used", false, 40, 8, 300, 300, {0, 255, 254, 9}},
        PaletteCase{"4 bits with 5 colours used", false, 40, 4, 5, 5, {0, 4, 5, 15, 9}},
        PaletteCase{"OS/2 2.x header of 16 bytes", false, 16, 8, 256, 0, {0, 255, 7, 128}},
        PaletteCase{"OS/2 2.x header of 64 bytes with 2 colours", false, 64, 4, 2, 2, {1, 0, 3, 1}}),
    naming::ByWhat());

} // namespace
