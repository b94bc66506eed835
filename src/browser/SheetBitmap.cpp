/*
 * Builds an uncompressed 24-bit bitmap file in memory from the top left part of an image. The
 * requested size is clipped to the image, the pixels are brought to RGB32, and one buffer is
 * allocated into which the headers and then the rows are written directly. A null image, an empty
 * size or a failed allocation gives an empty array, which the writer of continuation sheets takes
 * as nothing to write.
 */
#include "browser/SheetBitmap.h"

#include "platform/Dib.h"

#include <QtEndian>

#include <cstring>
#include <new>

namespace lv::sheetbitmap {

namespace {

constexpr qsizetype FileHeaderBytes = 14;
constexpr qsizetype HeadBytes = FileHeaderBytes + qsizetype(sizeof(DibHeader));
// What a bitmap of unknown resolution says: 72 dpi.
constexpr int UnknownPelsPerMeter = 2834;

void put32(uchar *at, quint32 v) { qToLittleEndian(v, at); }

} // namespace

QByteArray bytes(const QImage &sheet, QSize size)
{
    if (sheet.isNull())
        return {};
    size = size.boundedTo(sheet.size());
    // Sheets are kept as RGB32; anything else is taken opaque, as its 24-bit rows would show it.
    const QImage rgb = sheet.format() == QImage::Format_RGB32
        ? sheet
        : sheet.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32);
    const int w = size.width(), h = size.height();
    if (rgb.isNull() || w < 1 || h < 1)
        return {};
    // Each row is padded to a multiple of four bytes, as the format requires: a width of 5 gives
    // (120 + 31) / 32 * 4 = 16 bytes for 15 bytes of colour.
    const qsizetype rowBytes = (qsizetype(w) * 24 + 31) / 32 * 4;
    QByteArray out;
    try {
        out = QByteArray(HeadBytes + rowBytes * h, Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        return {};
    }
    auto *b = reinterpret_cast<uchar *>(out.data());
    b[0] = 'B';
    b[1] = 'M';
    put32(b + 2, quint32(out.size()));
    put32(b + 6, 0);
    put32(b + 10, quint32(HeadBytes));
    DibHeader d{};
    d.size = qToLittleEndian(dib::InfoHeaderSize);
    d.width = qToLittleEndian(qint32(w));
    d.height = qToLittleEndian(qint32(h));
    d.planes = qToLittleEndian(quint16(1));
    d.bitCount = qToLittleEndian(quint16(24));
    d.compression = qToLittleEndian(quint32(dib::Rgb));
    d.sizeImage = qToLittleEndian(quint32(rowBytes * h));
    d.xPelsPerMeter = qToLittleEndian(qint32(rgb.dotsPerMeterX() ? rgb.dotsPerMeterX() : UnknownPelsPerMeter));
    d.yPelsPerMeter = qToLittleEndian(qint32(rgb.dotsPerMeterY() ? rgb.dotsPerMeterY() : UnknownPelsPerMeter));
    std::memcpy(b + FileHeaderBytes, &d, sizeof d);
    uchar *row = b + HeadBytes;
    // The positive height in the header means the bottom row comes first, so the image is read
    // from its last line.
    for (int y = h - 1; y >= 0; --y, row += rowBytes) {
        const auto *from = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *to = row;
        for (int x = 0; x < w; ++x) {
            *to++ = uchar(qBlue(from[x]));
            *to++ = uchar(qGreen(from[x]));
            *to++ = uchar(qRed(from[x]));
        }
        // The buffer starts uninitialized, so the padding must be cleared here.
        std::memset(to, 0, size_t(row + rowBytes - to));
    }
    return out;
}

} // namespace lv::sheetbitmap
