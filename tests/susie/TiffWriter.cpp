/*
 * Encodes a picture as TIFF bytes by having libtiff write a temporary file and reading that back.
 * For each pixel, tiffOf turns colour levels and alpha into shares from 0 to 1, sampleOf turns a
 * share into a bit pattern, and putBits appends the pattern to the row. The row buffer and its
 * running bit count are shared by all samples of one row and start afresh with the next.
 */
#include "TiffWriter.h"

#include <QTemporaryDir>
#include <QFile>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace susietest {

namespace {

// A share from 0 to 1 of the layout's range as the stored sample's bits.
std::uint64_t sampleOf(const TiffLayout &l, double share)
{
    if (l.format == SAMPLEFORMAT_IEEEFP) {
        if (l.bits == 32) {
            const float f = float(share);
            std::uint32_t raw;
            std::memcpy(&raw, &f, 4);
            return raw;
        }
        std::uint64_t raw;
        std::memcpy(&raw, &share, 8);
        return raw;
    }
    const double max = std::ldexp(1.0, l.bits) - 1;
    const auto v = std::int64_t(std::llround(share * max));
    // Signed samples are the unsigned scale moved down by half its range: at 8 bits, share 0 gives
    // -128 and share 1 gives 127. The sign bits above the sample's depth do no harm, since putBits
    // takes only the low ones.
    if (l.format == SAMPLEFORMAT_INT)
        return std::uint64_t(v - (std::int64_t{1} << (l.bits - 1)));
    return std::uint64_t(v);
}

// A row's samples: whole bytes in the machine's order, which libtiff writes as it is; other
// depths as a bit string, high bit first.
void putBits(std::vector<std::uint8_t> &out, std::size_t &bit, std::uint64_t value, int bits)
{
    if (bits % 8 == 0) {
        const std::size_t at = out.size();
        const std::size_t bytes = std::size_t(bits / 8);
        out.resize(at + bytes);
        const auto *low = reinterpret_cast<const std::uint8_t *>(&value);
        // The sample sits in the value's low-order bytes, which come last in memory on a
        // big-endian machine.
        if constexpr (std::endian::native == std::endian::big)
            low += sizeof value - bytes;
        std::memcpy(out.data() + at, low, bytes);
        bit += std::size_t(bits);
        return;
    }
    // Two 12-bit samples 0xABC and 0xDEF become the bytes AB CD EF, the second starting in the
    // middle of a byte.
    for (int b = bits - 1; b >= 0; --b, ++bit) {
        // Each new byte starts as zero, so unused bits at the end of a row stay clear.
        if (bit % 8 == 0)
            out.push_back(0);
        if ((value >> b) & 1)
            out.back() |= std::uint8_t(0x80 >> (bit % 8));
    }
}

}

QByteArray tiffOf(const QImage &picture, const TiffLayout &l)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const bool grey = l.photometric != PHOTOMETRIC_RGB;
    const int colours = grey ? 1 : 3;
    const int samples = colours + (l.alpha ? 1 : 0);
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("picture.tif")));
    TIFF *t = TIFFOpen(path.constData(), "w");
    if (!t)
        return {};
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, std::uint32_t(argb.width()));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, std::uint32_t(argb.height()));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(samples));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, std::uint16_t(l.bits));
    TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, std::uint16_t(l.format));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, std::uint16_t(l.photometric));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, std::uint16_t(PLANARCONFIG_CONTIG));
    // Only the tag is set; the rows are written in the picture's own order whatever the
    // orientation.
    TIFFSetField(t, TIFFTAG_ORIENTATION, std::uint16_t(l.orientation));
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, std::uint32_t(2));
    if (l.alpha) {
        const auto extra = std::uint16_t(l.alpha);
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, std::uint16_t(1), &extra);
    }
    for (int y = 0; y < argb.height(); ++y) {
        std::vector<std::uint8_t> row;
        std::size_t bit = 0;
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            const double a = qAlpha(p) / 255.0;
            // With associated alpha, a level of 255 under alpha 128 is stored as a share of about
            // 0.502 instead of 1.
            const double cover = l.alpha == EXTRASAMPLE_ASSOCALPHA ? a : 1.0;
            const int levels[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int c = 0; c < colours; ++c)
                putBits(row, bit, sampleOf(l, levels[c] / 255.0 * cover), l.bits);
            if (l.alpha)
                putBits(row, bit, sampleOf(l, a), l.bits);
        }
        TIFFWriteScanline(t, row.data(), std::uint32_t(y), 0);
    }
    // Closing writes out the last strip and the directory, so it must come before the file is
    // read.
    TIFFClose(t);
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}
