#pragma once
// Device-independent bitmaps: the form in which metafiles, the clipboard and the
// plug-in interface hand over pictures.  Every size inside the header is checked
// against the buffers given, so a bad header yields a null image and never a read
// outside them.
#include <QByteArray>
#include <QImage>

#include <functional>
#include <cstddef>
#include <cstdint>

namespace lv {

#pragma pack(push, 1)
// BITMAPINFOHEADER as it lies in a file or in memory: little-endian, no padding.
struct DibHeader
{
    uint32_t size;
    int32_t width;
    int32_t height; // positive: bottom-up rows; negative: top-down
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t sizeImage;
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t clrUsed;
    uint32_t clrImportant;
};
#pragma pack(pop)
static_assert(sizeof(DibHeader) == 40);

namespace dib {
enum Compression : uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };
constexpr uint32_t CoreHeaderSize = 12;  // the old OS/2 header: 16-bit sizes, RGB triples
constexpr uint32_t InfoHeaderSize = 40;
constexpr uint32_t Os2MinHeaderSize = 16; // OS/2 2.x: the plain header's fields up to the bit count
// Largest picture decoded from a DIB, in pixels: 1 GiB as RGB32.
constexpr int64_t MaxPixels = int64_t(1) << 28;
} // namespace dib

// `bitmapInfo`: the header followed by its colour masks and palette; `bits`: the rows.
// Returns an RGB32 image (ARGB32 when bit fields carry an alpha mask), or a null image
// when the header is inconsistent or the buffers are too short.  Channels of any width are
// widened to 8 bits as v * 255 / max, rounded to nearest.
QImage dibToImage(const void *bitmapInfo, size_t infoSize, const void *bits, size_t bitsSize,
                  int64_t maxPixels = dib::MaxPixels);

// The general conversion, one pixel at a time through the colour masks: what dibToImage's
// row-at-a-time paths for the common layouts must agree with.
QImage dibToImagePixelwise(const void *bitmapInfo, size_t infoSize, const void *bits, size_t bitsSize);

// The same for a packed DIB: header, masks, palette and rows in one block.  `maxPixels`
// lowers the cap for callers that decode many bitmaps of untrusted size.
QImage packedDibToImage(const void *dib, size_t size, int64_t maxPixels = dib::MaxPixels);

// A bitmap file: the 14-byte file header ("BM", the offset of the rows), the header, masks and
// palette, and the rows.  A palette shorter than the depth (old OS/2 files) is as long as the
// room before the rows; a null image when the file is malformed.
QImage bitmapFileToImage(const void *file, size_t size, int64_t maxPixels = dib::MaxPixels);

// The same picture read from where its rows lie in the file, a band of rows at a time straight
// into the image, with no copy of the whole file: `head` is the file's start (its headers and
// palette at least) and `readAt(offset, into, count)` reads `count` bytes of the file of
// `fileSize` bytes, from several threads at once, false when it cannot. Only uncompressed rows
// of 8, 24 and 32 bits in the usual layouts, all of them in the file, are read so; for any
// other file, or a failed read, the result is null and the caller decodes the whole file.
using ReadAt = std::function<bool(uint64_t offset, void *into, size_t count)>;
QImage bitmapFileInBands(const void *head, size_t headSize, uint64_t fileSize, const ReadAt &readAt,
                         int64_t maxPixels = dib::MaxPixels);

// A packed 24-bit bottom-up DIB of `image` (alpha is dropped); empty for a null image.
QByteArray imageToDib(const QImage &image);

} // namespace lv
