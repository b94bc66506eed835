/*
 * Packs separate colour bytes into QRgb words, either over the same memory or from a decoder's
 * plane into another picture. The target's format decides whether alpha is kept.
 */
#include "PixelOrder.h"

namespace gv {

void rgbaToOwnOrder(QImage &picture)
{
    const bool opaque = !picture.hasAlphaChannel();
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        uchar *row = picture.scanLine(y);
        QRgb *out = reinterpret_cast<QRgb *>(row);
        for (int x = 0; x < width; ++x) {
            const uchar *p = row + x * 4;
            // All four bytes are read before the word overwrites them: hex 10 20 30 40 becomes
            // 0x40102030, or 0xFF102030 when opaque.
            out[x] = qRgba(p[0], p[1], p[2], opaque ? 255 : p[3]);
        }
    }
}

void copyInOwnOrder(const uchar *from, qsizetype stride, bool fourBytes, QImage &into)
{
    const bool opaque = !into.hasAlphaChannel();
    const int width = into.width();
    for (int y = 0; y < into.height(); ++y) {
        // Each row starts from the stride, since rows may carry padding.
        const uchar *p = from + stride * y;
        QRgb *out = reinterpret_cast<QRgb *>(into.scanLine(y));
        if (fourBytes)
            for (int x = 0; x < width; ++x, p += 4)
                out[x] = qRgba(p[0], p[1], p[2], opaque ? 255 : p[3]);
        else
            for (int x = 0; x < width; ++x, p += 3)
                out[x] = qRgb(p[0], p[1], p[2]);
    }
}

} // namespace gv
