#include "jpeg/JpegDecoder.h"

#include "common/DibImage.h"
#include "common/DibOrientation.h"
#include "common/PictureSource.h"
#include "common/Progress.h"
#include "jpeg/JpegSession.h"
#include "platform/ExifOrientation.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace susie::jpeg {

namespace {

// Rows handed to libjpeg per call; it fills as many as its row group allows.
constexpr int kRowsPerRead = 16;

// Cmyk names what libjpeg delivers, not what the DIB holds: readRows turns those samples into BGR,
// so the DIB has 24 bits for both Colour and Cmyk.
enum class Output { Grey, Colour, Cmyk };

// Needs the header read first, since that sets jpeg_color_space, and must come before the output
// dimensions are calculated and decompression starts. On false, output keeps its old value.
bool chooseOutput(jpeg_decompress_struct &decompressor, Output &output)
{
    switch (decompressor.jpeg_color_space) {
    case JCS_GRAYSCALE:
        decompressor.out_color_space = JCS_GRAYSCALE;
        output = Output::Grey;
        return true;
    case JCS_YCbCr:
    case JCS_RGB:
        // libjpeg-turbo writes the DIB's byte order itself.
        decompressor.out_color_space = JCS_EXT_BGR;
        output = Output::Colour;
        return true;
    // libjpeg can turn YCCK into CMYK but neither of them into RGB, so the last step to BGR is
    // left to cmykRowToBgr.
    case JCS_CMYK:
    case JCS_YCCK:
        decompressor.out_color_space = JCS_CMYK;
        output = Output::Cmyk;
        return true;
    default:
        return false;
    }
}

// Units are those of the JFIF header: 1 is per inch, 2 per centimetre, and 0 gives only an aspect
// ratio, hence no density. Adding 50 rounds to nearest: 118 per centimetre gives (29972 + 50) /
// 100 = 300.
unsigned int dotsPerInch(unsigned int density, int unit)
{
    switch (unit) {
    case 1:
        return density;
    case 2:
        return (density * 254u + 50u) / 100u;
    default:
        return 0;
    }
}

// Multiplies two values of 0 to 255 as fractions of 255, rounded: 128 and 128 give (16384 + 127) /
// 255 = 64. The largest result, for 255 and 255, is 255, so the cast loses nothing.
std::uint8_t scaled(unsigned int a, unsigned int b)
{
    return static_cast<std::uint8_t>((a * b + 127u) / 255u);
}

constexpr unsigned int kMaxMarkerLength = 0xFFFF;

// Keeps the APP1 segments, where cameras write the Exif orientation; before jpeg_read_header.
void keepExifSegments(jpeg_decompress_struct &decompressor)
{
    jpeg_save_markers(&decompressor, JPEG_APP0 + 1, kMaxMarkerLength);
}

// The orientation of the first APP1 segment that holds Exif data; upright without one.
int orientationOf(const jpeg_decompress_struct &decompressor)
{
    for (jpeg_saved_marker_ptr m = decompressor.marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1 || m->data_length < 6 || std::memcmp(m->data, "Exif\0\0", 6) != 0)
            continue;
        return lv::exif::orientationOfExif(m->data, m->data_length);
    }
    return lv::exif::Upright;
}

// Adobe applications store CMYK inverted (0 = full ink) and mark the file with an Adobe segment;
// without one the samples are plain ink amounts.
void cmykRowToBgr(const JSAMPLE *cmyk, std::uint8_t *bgr, JDIMENSION width, bool inverted)
{
    // XOR with 255 equals 255 minus the sample, so either kind of file ends up as light let
    // through: a plain cyan of 255 (full ink) becomes 0 and leaves no red.
    const unsigned int flip = inverted ? 0u : 255u;
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned int c = cmyk[0] ^ flip, m = cmyk[1] ^ flip, y = cmyk[2] ^ flip, k = cmyk[3] ^ flip;
        bgr[0] = scaled(y, k);
        bgr[1] = scaled(m, k);
        bgr[2] = scaled(c, k);
    }
}

// Reads the rows into image, which has the stored size; an orientation of 2 to 4 is applied on
// the way (rows from the bottom, mirrored rows), any other leaves the rows as stored.
int readRows(JpegSession &session, Output output, Progress &progress, DibImage &image, int orientation)
{
    const bool fromBottom = orientation == 3 || orientation == 4;
    const bool mirrored = orientation == 2 || orientation == 3;
    const int bytesPerPixel = output == Output::Grey ? 1 : 3;
    const auto target = [&](int storedRow) { return image.rowFromTop(fromBottom ? image.height() - 1 - storedRow : storedRow); };
    jpeg_decompress_struct &decompressor = session.decompressor();
    const int height = static_cast<int>(decompressor.output_height);
    const std::size_t usedBytes = decompressor.output_width * static_cast<std::size_t>(bytesPerPixel);
    JSAMPARRAY cmykRow = nullptr;
    if (output == Output::Cmyk)
        cmykRow = (*decompressor.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decompressor), JPOOL_IMAGE,
                                                    decompressor.output_width * 4, 1);
    if (progress.cancelled(0, height))
        return SUSIE_CANCELLED;
    JSAMPROW rows[kRowsPerRead];
    while (decompressor.output_scanline < decompressor.output_height) {
        const int first = static_cast<int>(decompressor.output_scanline);
        JDIMENSION read = 0;
        if (cmykRow) {
            read = jpeg_read_scanlines(&decompressor, cmykRow, 1);
            if (read == 1)
                cmykRowToBgr(cmykRow[0], target(first), decompressor.output_width,
                             decompressor.saw_Adobe_marker);
        } else {
            // Straight into the bottom-up DIB: no copy afterwards.
            const int count = std::min(kRowsPerRead, height - first);
            for (int i = 0; i < count; ++i)
                rows[i] = target(first + i);
            read = jpeg_read_scanlines(&decompressor, rows, static_cast<JDIMENSION>(count));
        }
        if (read == 0)
            return SUSIE_BROKEN_DATA;
        for (JDIMENSION i = 0; i < read; ++i) {
            std::uint8_t *row = target(first + static_cast<int>(i));
            if (mirrored)
                mirrorRow(row, image.width(), bytesPerPixel);
            image.clearRowPadding(row, usedBytes);
        }
        if (progress.cancelled(static_cast<int>(decompressor.output_scanline), height))
            return SUSIE_CANCELLED;
    }
    // No jpeg_finish_decompress: every pixel is in, and a file that merely lacks its end marker
    // should not fail for it. A file cut short comes back with the rows libjpeg could decode and
    // the rest grey.
    return SUSIE_SUCCESS;
}

}

int readJpegInfo(PictureSource &source, PictureInfo &info)
{
    JpegSession session(source);
    return session.run([&]() -> int {
        jpeg_decompress_struct &decompressor = session.decompressor();
        keepExifSegments(decompressor);
        if (jpeg_read_header(&decompressor, TRUE) != JPEG_HEADER_OK)
            return SUSIE_BROKEN_DATA;
        info.width = static_cast<std::int32_t>(decompressor.image_width);
        info.height = static_cast<std::int32_t>(decompressor.image_height);
        info.colorDepth = static_cast<std::int16_t>(decompressor.num_components * decompressor.data_precision);
        if (decompressor.saw_JFIF_marker) {
            info.x_density = static_cast<std::uint16_t>(dotsPerInch(decompressor.X_density, decompressor.density_unit));
            info.y_density = static_cast<std::uint16_t>(dotsPerInch(decompressor.Y_density, decompressor.density_unit));
        }
        // The size of the picture as it is shown: a photo taken upright reports itself upright.
        if (lv::exif::swapsSides(orientationOf(decompressor))) {
            std::swap(info.width, info.height);
            std::swap(info.x_density, info.y_density);
        }
        return SUSIE_SUCCESS;
    });
}

int decodeJpeg(PictureSource &source, Progress &progress, DibImage &image, unsigned int scaleDenominator)
{
    JpegSession session(source);
    // Outside the body, which a libjpeg error leaves without destroying what it holds: the rows
    // as stored, for a picture whose upright sides are swapped, and what the upright copy needs.
    DibImage stored;
    int orientation = lv::exif::Upright;
    bool grey = false;
    unsigned int xDpi = 0, yDpi = 0;
    const int decoded = session.run([&]() -> int {
        jpeg_decompress_struct &decompressor = session.decompressor();
        keepExifSegments(decompressor);
        if (jpeg_read_header(&decompressor, TRUE) != JPEG_HEADER_OK)
            return SUSIE_BROKEN_DATA;
        session.noteFirstScan();
        orientation = orientationOf(decompressor);
        Output output = Output::Colour;
        if (!chooseOutput(decompressor, output))
            return SUSIE_BROKEN_DATA;
        // The same decoder djpeg uses by default, so results match it bit for bit.
        decompressor.dct_method = JDCT_ISLOW;
        decompressor.scale_num = 1;
        decompressor.scale_denom = scaleDenominator;
        jpeg_calc_output_dimensions(&decompressor);

        grey = output == Output::Grey;
        if (decompressor.saw_JFIF_marker) {
            xDpi = dotsPerInch(decompressor.X_density, decompressor.density_unit);
            yDpi = dotsPerInch(decompressor.Y_density, decompressor.density_unit);
        }
        DibImage &rows = lv::exif::swapsSides(orientation) ? stored : image;
        const int allocated = rows.allocate(static_cast<int>(decompressor.output_width),
                                            static_cast<int>(decompressor.output_height), grey ? 8 : 24,
                                            grey ? 256 : 0);
        if (allocated != SUSIE_SUCCESS)
            return allocated;
        if (grey)
            rows.setGreyPalette();
        if (decompressor.saw_JFIF_marker)
            rows.setDotsPerInch(xDpi, yDpi);

        jpeg_start_decompress(&decompressor);
        return readRows(session, output, progress, rows, orientation);
    });
    if (decoded != SUSIE_SUCCESS || !lv::exif::swapsSides(orientation))
        return decoded;

    const int allocated = image.allocate(stored.height(), stored.width(), grey ? 8 : 24, grey ? 256 : 0);
    if (allocated != SUSIE_SUCCESS)
        return allocated;
    if (grey)
        image.setGreyPalette();
    if (xDpi || yDpi)
        image.setDotsPerInch(yDpi, xDpi);
    const int bytesPerPixel = grey ? 1 : 3;
    transposeInto(stored, image, orientation, bytesPerPixel);
    image.clearRowPadding(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(bytesPerPixel));
    return SUSIE_SUCCESS;
}

}
