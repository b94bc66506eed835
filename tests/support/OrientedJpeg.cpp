/*
 * Makes JPEG files in memory, with a hand-built Exif block on request, and measures how far two
 * pictures differ. The functions can be chained: storedFor turns an upright picture, jpegOf
 * encodes it with the matching tag, uprightFrom turns the decoded picture back and
 * largestDifference compares it with the first. storedFor does not go through lv::uprightImage,
 * which uprightFrom calls, so such a round trip tests that function against separate code.
 */
#include "OrientedJpeg.h"

#include "platform/UprightImage.h"

#include <QTransform>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace lv::test {

namespace {

// 0x0112 becomes 01 12 in big-endian order and 12 01 in little-endian order.
void put16(QByteArray &out, int value, bool bigEndian)
{
    const char hi = char((value >> 8) & 0xFF), lo = char(value & 0xFF);
    out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
}

void put32(QByteArray &out, quint32 value, bool bigEndian)
{
    put16(out, int(bigEndian ? value >> 16 : value & 0xFFFF), bigEndian);
    put16(out, int(bigEndian ? value & 0xFFFF : value >> 16), bigEndian);
}

QImage turned(const QImage &image, int degrees) { return image.transformed(QTransform().rotate(degrees)); }

} // namespace

QByteArray exifWithOrientation(int orientation, bool bigEndian)
{
    // The explicit length keeps the two zero bytes, at which a plain C string would end.
    QByteArray out("Exif\0\0", 6);
    out.append(bigEndian ? "MM" : "II");
    put16(out, 42, bigEndian);
    // Offsets count from the byte order mark, not from "Exif": 2 + 2 + 4 = 8.
    put32(out, 8, bigEndian);    // the first IFD right behind the header
    put16(out, 1, bigEndian);    // one entry
    put16(out, 0x0112, bigEndian);
    put16(out, 3, bigEndian);    // SHORT
    put32(out, 1, bigEndian);
    // A SHORT fills the first two bytes of the four-byte value field in either byte order, so the
    // padding comes after it.
    put16(out, orientation, bigEndian);
    put16(out, 0, bigEndian);
    put32(out, 0, bigEndian);    // no next IFD
    return out;
}

QByteArray jpegOf(const QImage &stored, const JpegOptions &options)
{
    const QImage rgb = stored.convertToFormat(options.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    // Set before jpeg_create_compress, which already reports through it. The standard handler ends
    // the process on a fatal error.
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    // A null buffer makes jpeg_mem_dest allocate one, which the caller must free.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(rgb.width());
    c.image_height = JDIMENSION(rgb.height());
    c.input_components = options.grey ? 1 : 3;
    c.in_color_space = options.grey ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space, and resets quality, sampling and density, so those are set afterwards.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    for (int i = 0; i < c.num_components; ++i)
        c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    if (options.xDensity || options.yDensity) {
        c.density_unit = 1;
        c.X_density = UINT16(options.xDensity);
        c.Y_density = UINT16(options.yDensity);
    }
    jpeg_start_compress(&c, TRUE);
    // Extra markers must come after jpeg_start_compress and before the first scanline.
    if (options.orientation > 0) {
        const QByteArray exif = exifWithOrientation(options.orientation, options.bigEndian);
        jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(exif.constData()), unsigned(exif.size()));
    }
    // jpeg_write_scanlines advances next_scanline itself.
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(c.next_scanline)));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // Copied before the free; jpeg_destroy_compress does not release this buffer.
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

QImage storedFor(const QImage &upright, int orientation)
{
    // Each case undoes the viewer's turn: for 6 a viewer turns 90 degrees clockwise, so the stored
    // picture is turned 270. Cases 5 to 8 swap width and height.
    switch (orientation) {
    case 2: return upright.mirrored(true, false);
    case 3: return turned(upright, 180);
    case 4: return upright.mirrored(false, true);
    case 5: return turned(upright, 90).mirrored(true, false);
    case 6: return turned(upright, 270);
    case 7: return turned(upright, 90).mirrored(false, true);
    case 8: return turned(upright, 90);
    default: return upright;
    }
}

QImage uprightFrom(const QImage &stored, int orientation) { return lv::uprightImage(stored, orientation); }

int largestDifference(const QImage &a, const QImage &b)
{
    // Beyond the 255 that two bytes can differ by, so no tolerance mistakes it for a match.
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    int largest = 0;
    // Only 3 * width bytes count, as QImage pads rows to four bytes: at width 5, 15 of 16 are
    // compared.
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < 3 * x.width(); ++i)
            largest = std::max(largest, std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i])));
    return largest;
}

} // namespace lv::test
