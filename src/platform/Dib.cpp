#include "platform/Dib.h"

#include <QSysInfo>
#include <QVector>
#include <QtConcurrent/QtConcurrentMap>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace lv {
namespace {

// Pictures of this many pixels or more are converted in bands of rows on several threads.
constexpr uint64_t BandedPixels = uint64_t(1) << 20;
constexpr int BandRows = 64;

uint16_t readU16(const uchar *p) { return qFromLittleEndian<uint16_t>(p); }
uint32_t readU32(const uchar *p) { return qFromLittleEndian<uint32_t>(p); }

// One colour channel of a 16- or 32-bit pixel, widened to 8 bits.
struct Channel
{
    // A mask of 0 stands for an absent channel, whose maximum stays 0 and whose value is then
    // always 0.
    uint32_t mask = 0;
    int shift = 0;
    uint64_t maximum = 0;

    // Splits a mask into a shift and a largest value: 0x03E0 gives shift 5 and maximum 31. No
    // result means the mask's bits are not contiguous.
    static std::optional<Channel> fromMask(uint32_t mask)
    {
        Channel c;
        c.mask = mask;
        if (mask == 0)
            return c;
        c.shift = std::countr_zero(mask);
        const uint32_t run = mask >> c.shift;
        // Adding 1 to an unbroken run of ones clears them all: 0x1F & 0x20 is 0. With a hole
        // something remains: 5 & 6 is 4.
        if ((run & (run + 1)) != 0) // holes in the mask
            return std::nullopt;
        c.maximum = run;
        return c;
    }
    int value(uint32_t pixel) const
    {
        if (maximum == 0)
            return 0;
        // Scales to 0..255 with rounding: 16 of 31 gives (16 * 255 + 15) / 31 = 132. The product
        // is 64-bit because a wide channel times 255 would overflow 32 bits.
        return int((uint64_t((pixel & mask) >> shift) * 255 + maximum / 2) / maximum);
    }
};

// A header as parseLayout accepted it: both sides are positive, the height has lost its sign to
// topDown, and a palette, where there is one, covers every index the bit depth allows.
struct Layout
{
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = dib::Rgb;
    std::array<uint32_t, 4> masks{}; // red, green, blue, alpha
    std::vector<QRgb> palette;
    size_t infoLength = 0; // header, masks and palette
    size_t packedPaletteLength = 0; // unused palette a packed true-colour DIB may carry
};

bool validCompression(int bitCount, uint32_t compression)
{
    switch (compression) {
    case dib::Rgb:
        return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24
            || bitCount == 32;
    case dib::Rle8: return bitCount == 8;
    case dib::Rle4: return bitCount == 4;
    case dib::BitFields:
    case dib::AlphaBitFields: return bitCount == 16 || bitCount == 32;
    default: return false;
    }
}

// How many palette entries the block holds. In memory the header's count is the truth and
// must fit the block; in a file the block ends where the rows begin, and a palette shorter
// than the count (an old OS/2 file states none) is as long as the room before the rows.
enum class PaletteLength { AsCounted, AsRoomAllows };

std::optional<Layout> parseLayout(const uchar *info, size_t infoSize, int64_t maxPixels,
                                  PaletteLength length = PaletteLength::AsCounted)
{
    if (!info || infoSize < 4)
        return std::nullopt;
    const uint32_t headerSize = readU32(info);
    Layout l;
    size_t entrySize = 4;
    uint32_t coloursUsed = 0;
    if (headerSize == dib::CoreHeaderSize) {
        if (infoSize < dib::CoreHeaderSize || readU16(info + 8) != 1)
            return std::nullopt;
        l.width = readU16(info + 4);
        l.height = readU16(info + 6);
        l.bitCount = readU16(info + 10);
        entrySize = 3;
    } else {
        if (headerSize < dib::Os2MinHeaderSize || headerSize > infoSize)
            return std::nullopt;
        // An OS/2 2.x header may end after any field from the bit count on; the rest are 0.
        DibHeader h{};
        std::memcpy(&h, info, std::min<size_t>(headerSize, sizeof h));
        if (qFromLittleEndian(h.planes) != 1)
            return std::nullopt;
        l.width = qFromLittleEndian(h.width);
        const int32_t height = qFromLittleEndian(h.height);
        if (height == INT32_MIN)
            return std::nullopt;
        l.topDown = height < 0;
        l.height = height < 0 ? -height : height;
        l.bitCount = qFromLittleEndian(h.bitCount);
        l.compression = qFromLittleEndian(h.compression);
        coloursUsed = qFromLittleEndian(h.clrUsed);
    }
    if (l.width <= 0 || l.height <= 0 || int64_t(l.width) * l.height > std::min(maxPixels, dib::MaxPixels))
        return std::nullopt;
    if (!validCompression(l.bitCount, l.compression))
        return std::nullopt;
    if (l.topDown && (l.compression == dib::Rle4 || l.compression == dib::Rle8))
        return std::nullopt; // run-length rows only go bottom-up

    size_t offset = headerSize;
    if (l.compression == dib::BitFields || l.compression == dib::AlphaBitFields) {
        // The version 2 and later headers hold the masks (version 3 and later the alpha mask
        // too); the plain header is followed by three, or four with an alpha mask.
        const bool inHeader = headerSize >= 52;
        const size_t maskBase = inHeader ? dib::InfoHeaderSize : headerSize;
        const int maskCount = headerSize >= 56 || (!inHeader && l.compression == dib::AlphaBitFields) ? 4 : 3;
        if (maskBase + 4 * size_t(maskCount) > infoSize)
            return std::nullopt;
        for (int i = 0; i < maskCount; ++i)
            l.masks[i] = readU32(info + maskBase + 4 * i);
        if (!inHeader)
            offset += 4 * size_t(maskCount);
    } else if (l.bitCount == 16) {
        l.masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else if (l.bitCount >= 24) {
        l.masks = {0xFF0000, 0x00FF00, 0x0000FF, 0};
    }

    if (l.bitCount <= 8) {
        const uint32_t capacity = 1u << l.bitCount;
        const size_t room = offset <= infoSize ? (infoSize - offset) / entrySize : 0;
        uint32_t count = coloursUsed ? coloursUsed : capacity;
        if (length == PaletteLength::AsRoomAllows)
            count = uint32_t(std::min<size_t>(headerSize == dib::CoreHeaderSize ? room : count, room));
        else if (count > room)
            return std::nullopt;
        // A longer palette than the depth can index gives its first entries; an index past a
        // shorter one takes entry 0, as the rest of a cleared palette would.
        const uint32_t read = std::min(count, capacity);
        l.palette.assign(capacity, read ? qRgb(info[offset + 2], info[offset + 1], info[offset]) : qRgb(0, 0, 0));
        for (uint32_t i = 0; i < read; ++i) {
            const uchar *e = info + offset + size_t(i) * entrySize;
            l.palette[i] = qRgb(e[2], e[1], e[0]);
        }
        offset += size_t(count) * entrySize;
    } else {
        l.packedPaletteLength = size_t(std::min<uint32_t>(coloursUsed, 1u << 16)) * entrySize;
    }
    l.infoLength = offset;
    return l;
}

// Run-length rows straight into the picture; pixels the stream skips keep palette
// entry 0, as in a freshly cleared bitmap.
QImage decodeRunLengthImage(const Layout &l, const uchar *data, size_t size)
{
    QImage image(l.width, l.height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(l.palette[0]);
    const size_t width = size_t(l.width);
    const size_t height = size_t(l.height);
    const bool nibbles = l.compression == dib::Rle4;
    size_t x = 0, y = 0, pos = 0;
    // The stream begins with the bottom row, so y counts upwards from the last scan line.
    QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(l.height - 1));
    auto nextRow = [&](size_t rows) {
        y += rows;
        // Past the top the old row pointer stays, but it is not written to again: the main loop
        // ends once y reaches height.
        if (y < height)
            row = reinterpret_cast<QRgb *>(image.scanLine(int(height - 1 - y)));
    };
    // x may lie beyond the right edge after a delta, so the write is guarded while x still
    // advances.
    auto put = [&](uint8_t index) {
        if (x < width)
            row[x] = l.palette[index];
        ++x;
    };
    while (pos + 1 < size && y < height) {
        const uint8_t count = data[pos];
        const uint8_t value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            // A run longer than the row is clipped, not wrapped. In 4-bit data the two nibbles
            // alternate, high first: count 5 with value 0x12 gives 1, 2, 1, 2, 1.
            for (int i = 0; i < count && x < width; ++i)
                put(nibbles ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            nextRow(1);
            break;
        case 1: // end of bitmap
            return image;
        case 2: // delta
            if (pos + 1 >= size)
                return image;
            // The two bytes move right and up from the current position; x is not reset as it is
            // at an end of line.
            x += data[pos];
            nextRow(data[pos + 1]);
            pos += 2;
            break;
        default: { // absolute run, padded to a whole word
            // Two 4-bit pixels share a byte, so 5 of them take 3 bytes, and the step below rounds
            // that up to 4.
            const size_t bytes = nibbles ? (value + 1) / 2 : value;
            if (pos + bytes > size)
                return image;
            for (int i = 0; i < value && x < width; ++i) {
                const uint8_t b = data[pos + (nibbles ? i / 2 : i)];
                put(nibbles ? ((i & 1) ? b & 0x0F : b >> 4) : b);
            }
            // Skips the whole run even when its pixels were clipped, or the next codes would be
            // read from pixel data. The position may pass the end when the last padding is absent;
            // the loop condition catches that.
            pos += (bytes + 1) & ~size_t(1);
            break;
        }
        }
    }
    // A stream that stops without an end code still yields the rows decoded so far.
    return image;
}

constexpr std::array<uint32_t, 4> StandardMasks{0xFF0000, 0x00FF00, 0x0000FF, 0};
constexpr std::array<uint32_t, 4> StandardMasksWithAlpha{0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};

// The layouts that plug-ins and bitmap files hand over most: whole rows are converted at once,
// with the same result as the per-pixel path (an 8-bit channel under its own 8-bit mask is itself).
// The layouts whose rows are converted whole, with no look at the colour masks per pixel.
enum class Rows { None, Bgr24, Bgrx32, Bgra32, Indexed8 };

Rows rowsOf(const Layout &l)
{
    if (l.bitCount == 24 && l.masks == StandardMasks)
        return Rows::Bgr24;
    if (l.bitCount == 32 && l.masks == StandardMasks)
        return Rows::Bgrx32;
    if (l.bitCount == 32 && l.masks == StandardMasksWithAlpha)
        return Rows::Bgra32;
    if (l.bitCount == 8)
        return Rows::Indexed8;
    return Rows::None;
}

void convertRow(Rows rows, const Layout &l, const uchar *row, QRgb *dst)
{
    const size_t width = size_t(l.width);
    switch (rows) {
    case Rows::Bgr24:
        for (size_t x = 0; x < width; ++x, row += 3)
            dst[x] = 0xFF000000u | uint32_t(row[2]) << 16 | uint32_t(row[1]) << 8 | row[0];
        break;
    case Rows::Bgrx32:
        std::memcpy(dst, row, width * 4);
        for (size_t x = 0; x < width; ++x)
            dst[x] = qToLittleEndian(dst[x]) | 0xFF000000u;
        break;
    case Rows::Bgra32:
        std::memcpy(dst, row, width * 4);
        if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian)
            for (size_t x = 0; x < width; ++x)
                dst[x] = qFromLittleEndian(dst[x]);
        break;
    case Rows::Indexed8:
        for (size_t x = 0; x < width; ++x)
            dst[x] = l.palette[row[x]];
        break;
    case Rows::None:
        break;
    }
}

// Runs `band(top, count)` over the rows of a picture of `width` x `height`: a big picture in
// bands on every core, so that the new image's pages, fetched from the system as each band
// first writes them, come in parallel too. False when a band failed.
bool inBands(int width, int height, const std::function<bool(int top, int count)> &band)
{
    if (uint64_t(width) * uint64_t(height) < BandedPixels)
        return band(0, height);
    QVector<int> bandTops;
    for (int top = 0; top < height; top += BandRows)
        bandTops.append(top);
    std::atomic<bool> failed = false;
    QtConcurrent::blockingMap(bandTops, [&](int top) {
        if (!failed && !band(top, std::min(BandRows, height - top)))
            failed = true;
    });
    return !failed;
}

bool convertRows(const Layout &l, const uchar *bits, uint64_t stride, QImage &image)
{
    const Rows rows = rowsOf(l);
    if (rows == Rows::None)
        return false;
    // Taken once: the rows are written from several threads, which must not detach the image.
    uchar *const pixels = image.bits();
    const qsizetype line = image.bytesPerLine();
    inBands(l.width, l.height, [&](int top, int count) {
        for (int y = top; y < top + count; ++y)
            convertRow(rows, l, bits + stride * uint64_t(l.topDown ? y : l.height - 1 - y),
                       reinterpret_cast<QRgb *>(pixels + line * y));
        return true;
    });
    return true;
}

QImage decodeUncompressed(const Layout &l, const uchar *bits, size_t bitsSize, bool rowsAtATime)
{
    const uint64_t stride = (uint64_t(l.width) * uint64_t(l.bitCount) + 31) / 32 * 4;
    if (stride * uint64_t(l.height) > bitsSize)
        return {};
    std::array<Channel, 4> channels;
    uint32_t used = 0;
    if (l.bitCount > 8) {
        for (int i = 0; i < 4; ++i) {
            const auto c = Channel::fromMask(l.masks[i]);
            if (!c || (used & l.masks[i]))
                return {};
            used |= l.masks[i];
            channels[i] = *c;
        }
        if (l.bitCount == 16 && (used >> 16))
            return {};
    }
    const bool alpha = l.masks[3] != 0;
    QImage image(l.width, l.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    if (rowsAtATime && convertRows(l, bits, stride, image))
        return image;
    for (int y = 0; y < l.height; ++y) {
        const uchar *row = bits + stride * uint64_t(l.topDown ? y : l.height - 1 - y);
        QRgb *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < l.width; ++x) {
            switch (l.bitCount) {
            case 1: dst[x] = l.palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
            case 2: dst[x] = l.palette[(row[x / 4] >> (6 - 2 * (x % 4))) & 3]; break;
            case 4: dst[x] = l.palette[(row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F]; break;
            case 8: dst[x] = l.palette[row[x]]; break;
            default: {
                uint32_t pixel = 0;
                if (l.bitCount == 16)
                    pixel = readU16(row + 2 * size_t(x));
                else if (l.bitCount == 24)
                    pixel = uint32_t(row[3 * size_t(x)]) | uint32_t(row[3 * size_t(x) + 1]) << 8 | uint32_t(row[3 * size_t(x) + 2]) << 16;
                else
                    pixel = readU32(row + 4 * size_t(x));
                dst[x] = qRgba(channels[0].value(pixel), channels[1].value(pixel), channels[2].value(pixel),
                               alpha ? channels[3].value(pixel) : 255);
            }
            }
        }
    }
    return image;
}

QImage convertLayout(const Layout &layout, const void *bits, size_t bitsSize, bool rowsAtATime)
{
    if (!bits)
        return {};
    const auto *data = static_cast<const uchar *>(bits);
    if (layout.compression == dib::Rle4 || layout.compression == dib::Rle8)
        return decodeRunLengthImage(layout, data, bitsSize);
    return decodeUncompressed(layout, data, bitsSize, rowsAtATime);
}

QImage convertDib(const void *bitmapInfo, size_t infoSize, const void *bits, size_t bitsSize, int64_t maxPixels,
                  bool rowsAtATime)
{
    const auto layout = parseLayout(static_cast<const uchar *>(bitmapInfo), infoSize, maxPixels);
    return layout ? convertLayout(*layout, bits, bitsSize, rowsAtATime) : QImage();
}

} // namespace

QImage dibToImage(const void *bitmapInfo, size_t infoSize, const void *bits, size_t bitsSize, int64_t maxPixels)
{
    return convertDib(bitmapInfo, infoSize, bits, bitsSize, maxPixels, true);
}

QImage dibToImagePixelwise(const void *bitmapInfo, size_t infoSize, const void *bits, size_t bitsSize)
{
    return convertDib(bitmapInfo, infoSize, bits, bitsSize, dib::MaxPixels, false);
}

// Parses once to find where the rows start, then passes both parts to dibToImage, which parses the
// header again. A 24-bit DIB with a 40-byte header and 2 unused colours has its rows at 40 + 2 * 4
// = 48.
QImage packedDibToImage(const void *dib, size_t size, int64_t maxPixels)
{
    const auto *data = static_cast<const uchar *>(dib);
    const auto layout = parseLayout(data, size, maxPixels);
    if (!layout)
        return {};
    const size_t bitsOffset = layout->infoLength + layout->packedPaletteLength;
    if (bitsOffset > size)
        return {};
    return dibToImage(data, layout->infoLength, data + bitsOffset, size - bitsOffset, maxPixels);
}

QImage bitmapFileToImage(const void *file, size_t size, int64_t maxPixels)
{
    constexpr size_t FileHeaderBytes = 14;
    const auto *data = static_cast<const uchar *>(file);
    if (!data || size < FileHeaderBytes + 4 || data[0] != 'B' || data[1] != 'M')
        return {};
    const size_t bitsOffset = readU32(data + 10);
    const size_t headerSize = readU32(data + FileHeaderBytes);
    // Writers that leave the offset at 0, or point it into the header, meant the rows to
    // follow the palette, as in a packed DIB.
    if (bitsOffset < FileHeaderBytes + headerSize || bitsOffset > size)
        return packedDibToImage(data + FileHeaderBytes, size - FileHeaderBytes, maxPixels);
    const auto layout = parseLayout(data + FileHeaderBytes, bitsOffset - FileHeaderBytes, maxPixels,
                                    PaletteLength::AsRoomAllows);
    return layout ? convertLayout(*layout, data + bitsOffset, size - bitsOffset, true) : QImage();
}

QImage bitmapFileInBands(const void *head, size_t headSize, uint64_t fileSize, const ReadAt &readAt, int64_t maxPixels)
{
    constexpr size_t FileHeaderBytes = 14;
    const auto *data = static_cast<const uchar *>(head);
    if (!data || headSize < FileHeaderBytes + 4 || headSize > fileSize || data[0] != 'B' || data[1] != 'M')
        return {};
    // The headers and the palette are all in `head`, and lie where bitmapFileToImage takes them.
    const size_t bitsOffset = readU32(data + 10);
    const size_t headerSize = readU32(data + FileHeaderBytes);
    if (bitsOffset < FileHeaderBytes + headerSize || bitsOffset > headSize)
        return {};
    const auto layout = parseLayout(data + FileHeaderBytes, bitsOffset - FileHeaderBytes, maxPixels, PaletteLength::AsRoomAllows);
    if (!layout || layout->compression == dib::Rle4 || layout->compression == dib::Rle8)
        return {};
    const Layout &l = *layout;
    const Rows rows = rowsOf(l);
    const uint64_t stride = (uint64_t(l.width) * uint64_t(l.bitCount) + 31) / 32 * 4;
    // A file cut short among its rows is completed by the whole decode.
    if (rows == Rows::None || bitsOffset + stride * uint64_t(l.height) > fileSize)
        return {};
    QImage image(l.width, l.height, l.masks[3] != 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    uchar *const pixels = image.bits();
    const qsizetype line = image.bytesPerLine();
    const bool read = inBands(l.width, l.height, [&](int top, int count) {
        // The band's rows lie together in the file, bottom row first unless the rows run down.
        const uint64_t firstInFile = l.topDown ? uint64_t(top) : uint64_t(l.height - top - count);
        std::vector<uchar> band(size_t(stride) * size_t(count));
        if (!readAt(bitsOffset + firstInFile * stride, band.data(), band.size()))
            return false;
        for (int k = 0; k < count; ++k) {
            const int y = top + k;
            const uint64_t inBand = l.topDown ? uint64_t(k) : uint64_t(count - 1 - k);
            convertRow(rows, l, band.data() + stride * inBand, reinterpret_cast<QRgb *>(pixels + line * y));
        }
        return true;
    });
    return read ? image : QImage();
}

QByteArray imageToDib(const QImage &image)
{
    if (image.isNull())
        return {};
    // BGR888 has the byte order of 24-bit DIB rows, so each line can be copied as it is.
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    // Rounds up to a multiple of 4: 5 pixels take 15 bytes, (15 + 3) & ~3 = 16.
    const int stride = (bgr.width() * 3 + 3) & ~3;
    DibHeader h{};
    h.size = qToLittleEndian<uint32_t>(sizeof(DibHeader));
    h.width = qToLittleEndian<int32_t>(bgr.width());
    h.height = qToLittleEndian<int32_t>(bgr.height());
    h.planes = qToLittleEndian<uint16_t>(1);
    h.bitCount = qToLittleEndian<uint16_t>(24);
    h.compression = qToLittleEndian<uint32_t>(dib::Rgb);
    h.sizeImage = qToLittleEndian<uint32_t>(uint32_t(stride) * uint32_t(bgr.height()));
    h.xPelsPerMeter = qToLittleEndian<int32_t>(image.dotsPerMeterX());
    h.yPelsPerMeter = qToLittleEndian<int32_t>(image.dotsPerMeterY());

    // Zero-filled at the start, so the padding after each row has a defined value.
    QByteArray out(qsizetype(sizeof h) + qsizetype(stride) * bgr.height(), '\0');
    std::memcpy(out.data(), &h, sizeof h);
    char *rows = out.data() + sizeof h;
    // The positive height in the header promises bottom-up rows, so the top line goes to the last
    // place. Only the pixel bytes are copied, since QImage's own line padding need not match.
    for (int y = 0; y < bgr.height(); ++y)
        std::memcpy(rows + qsizetype(stride) * (bgr.height() - 1 - y), bgr.constScanLine(y), size_t(bgr.width()) * 3);
    return out;
}

} // namespace lv
