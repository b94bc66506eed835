/*
 * Builds PNG files in memory with libpng. The spec's samples, kept one to a 16-bit value, are
 * packed into rows at the file's bit depth, and libpng hands the encoded bytes to a callback that
 * appends them to the returned array. Palette, transparency and orientation are set on the info
 * struct before it is written, since they go out ahead of the pixels. The QImage entry point only
 * fills a spec and takes the same path.
 */
#include "PngFiles.h"

#include "OrientedJpeg.h"

#include <png.h>

#include <csetjmp>

namespace gvtest {

namespace {

void appendToBytes(png_structp png, png_bytep data, size_t count)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(count));
}

// Given to libpng because a null flush function would select its default, which treats the io
// pointer as a FILE.
void flushNothing(png_structp) {}

int channelsOf(int colourType)
{
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// One row packed as the file holds it: big-endian 16-bit samples, or bits packed from the left.
std::vector<png_byte> packedRow(const PngSpec &spec, int y)
{
    const int channels = channelsOf(spec.colourType);
    const size_t count = size_t(spec.width) * size_t(channels);
    const quint16 *from = spec.samples.data() + size_t(y) * count;
    // Rounded up to whole bytes: 3 samples of 2 bits take (6 + 7) / 8 = 1 byte. The zero fill
    // matters because short samples are OR-ed in.
    std::vector<png_byte> row((count * size_t(spec.bitDepth) + 7) / 8, 0);
    for (size_t i = 0; i < count; ++i) {
        if (spec.bitDepth == 16) {
            row[2 * i] = png_byte(from[i] >> 8);
            row[2 * i + 1] = png_byte(from[i] & 0xFF);
        } else if (spec.bitDepth == 8) {
            row[i] = png_byte(from[i]);
        } else {
            const size_t bit = i * size_t(spec.bitDepth);
            // At depth 2, sample 1 starts at bit 2 and shifts left by 8 - 2 - 2 = 4, so 3 becomes
            // 0x30. A value too large for the depth would spill into its neighbour's bits.
            row[bit / 8] |= png_byte(from[i] << (8 - spec.bitDepth - int(bit % 8)));
        }
    }
    return row;
}

} // namespace

QByteArray pngOf(const PngSpec &spec)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, appendToBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(spec.width), png_uint_32(spec.height), spec.bitDepth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (QRgb c : spec.palette)
        palette.push_back(png_color{png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    std::vector<png_byte> alphas;
    png_color_16 colour{};
    if (!spec.transparent.empty()) {
        if (spec.colourType == 3) {
            for (quint16 a : spec.transparent)
                alphas.push_back(png_byte(a));
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
        } else {
            colour.gray = spec.transparent[0];
            if (spec.transparent.size() == 3) {
                colour.red = spec.transparent[0];
                colour.green = spec.transparent[1];
                colour.blue = spec.transparent[2];
            }
            png_set_tRNS(png, info, nullptr, 0, &colour);
        }
    }
    QByteArray exif;
    if (spec.orientation > 0) {
        // An eXIf chunk begins at the TIFF byte-order mark, without the six-byte Exif prefix used
        // in JPEG.
        exif = lv::test::exifWithOrientation(spec.orientation, true).mid(6);
        png_set_eXIf_1(png, info, png_uint_32(exif.size()), reinterpret_cast<png_bytep>(exif.data()));
    }
    png_write_info(png, info);
    std::vector<std::vector<png_byte>> rows;
    for (int y = 0; y < spec.height; ++y)
        rows.push_back(packedRow(spec, y));
    std::vector<png_bytep> pointers;
    for (auto &row : rows)
        pointers.push_back(row.data());
    // Takes full rows even when interlaced, as libpng makes the Adam7 passes itself.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

QByteArray orientedPngOf(const QImage &stored, int orientation)
{
    const QImage rgb = stored.convertToFormat(QImage::Format_RGB888);
    PngSpec spec;
    spec.width = rgb.width();
    spec.height = rgb.height();
    spec.orientation = orientation;
    // Stops at 3 * width because QImage pads scan lines to 4 bytes: 5 pixels use 15 of 16.
    for (int y = 0; y < rgb.height(); ++y)
        for (int i = 0; i < 3 * rgb.width(); ++i)
            spec.samples.push_back(rgb.constScanLine(y)[i]);
    return pngOf(spec);
}

} // namespace gvtest
