/*
 * Works out from a bitmap's headers how long the file ought to be and pads a shorter one with
 * zeros. completed relies on missingBytes, which sets the file's size against neededBytes; a 0
 * from neededBytes means "cannot tell", so such a file passes through unchanged.
 */
#include "platform/BitmapRows.h"

#include "platform/Dib.h"

#include <QtEndian>

#include <cstdlib>

namespace lv::bitmaprows {

namespace {

constexpr int64_t MaxSide = int64_t(1) << 30;

// The size the rows need from the start of the file, or 0 when it cannot be told.
int64_t neededBytes(const QByteArray &file)
{
    constexpr int InfoAt = 14;
    const auto *p = reinterpret_cast<const uchar *>(file.constData());
    if (file.size() < InfoAt + 16 || p[0] != 'B' || p[1] != 'M')
        return 0;
    const uint32_t headerSize = qFromLittleEndian<uint32_t>(p + InfoAt);
    int64_t width = 0, height = 0, bits = 0;
    if (headerSize == dib::CoreHeaderSize) {
        width = qFromLittleEndian<uint16_t>(p + InfoAt + 4);
        height = qFromLittleEndian<uint16_t>(p + InfoAt + 6);
        bits = qFromLittleEndian<uint16_t>(p + InfoAt + 10);
    } else {
        // The compression field ends 20 bytes into the header, past what the first size check
        // covers.
        if (file.size() < InfoAt + 20 || headerSize < dib::Os2MinHeaderSize)
            return 0;
        const uint32_t compression = headerSize >= 20 ? qFromLittleEndian<uint32_t>(p + InfoAt + 16) : dib::Rgb;
        if (compression != dib::Rgb && compression != dib::BitFields && compression != dib::AlphaBitFields)
            return 0;
        width = qFromLittleEndian<int32_t>(p + InfoAt + 4);
        // Rows stored top-down have a negative height; widening before abs keeps INT32_MIN from
        // overflowing.
        height = std::abs(int64_t(qFromLittleEndian<int32_t>(p + InfoAt + 8)));
        bits = qFromLittleEndian<uint16_t>(p + InfoAt + 14);
    }
    const int64_t bitsOffset = qFromLittleEndian<uint32_t>(p + 10);
    // Sides up to 2^30 keep the arithmetic in range; no reader takes such a picture anyway.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || bits <= 0 || bits > 32
        || bitsOffset >= file.size())
        return 0;
    // Rows are padded to whole 4-byte words: 5 pixels of 24 bits are 120 bits, so 16 bytes.
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    return bitsOffset + rowBytes * height;
}

} // namespace

int64_t missingBytes(const QByteArray &file)
{
    const int64_t needed = neededBytes(file);
    return needed > file.size() ? needed - file.size() : 0;
}

QByteArray completed(const QByteArray &file, int64_t limit)
{
    const int64_t missing = missingBytes(file);
    // Checked before allocating, since a tiny file's header can claim sides that need gigabytes.
    if (missing == 0 || file.size() + missing > limit)
        return file;
    QByteArray whole = file;
    whole.append(QByteArray(qsizetype(missing), '\0'));
    return whole;
}

} // namespace lv::bitmaprows
