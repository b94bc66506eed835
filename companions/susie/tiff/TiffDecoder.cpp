#include "tiff/TiffDecoder.h"

#include "tiff/TiffAlpha.h"

#include "common/DibImage.h"
#include "common/DibOrientation.h"
#include "common/PictureLimits.h"
#include "common/PictureSource.h"
#include "common/Progress.h"
#include "tiff/TiffSamples.h"
#include "platform/ExifOrientation.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace susie::tiff {

namespace {

// Ceiling for any one buffer libtiff allocates for itself (strips, tiles, tag arrays), so that a
// header cannot make it reserve what the file does not hold. A 2^28-pixel, 16-bit RGBA strip fits.
constexpr tmsize_t kMaxLibraryAllocation = tmsize_t{1} << 31;

PictureSource &sourceOf(thandle_t handle)
{
    return *static_cast<PictureSource *>(handle);
}

tmsize_t readProc(thandle_t handle, void *into, tmsize_t count)
{
    if (count <= 0)
        return 0;
    return static_cast<tmsize_t>(sourceOf(handle).read(into, static_cast<std::size_t>(count)));
}

tmsize_t writeProc(thandle_t, void *, tmsize_t)
{
    return -1;
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence)
{
    PictureSource &source = sourceOf(handle);
    // libtiff passes backward moves as wrapped unsigned offsets.
    std::uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = source.position();
    else if (whence == SEEK_END)
        base = source.size();
    const std::uint64_t target = base + offset;
    return source.seek(target) ? target : static_cast<toff_t>(-1);
}

int closeProc(thandle_t)
{
    return 0;
}

toff_t sizeProc(thandle_t handle)
{
    return sourceOf(handle).size();
}

// The picture is handed to libtiff as a mapping, a memory block as it is and a file mapped, so
// that it reads strips and tiles in place. Files are mapped as TIFFOpen maps them: read through
// the stream, libtiff 4.5 refuses every uncompressed tile whose size is not a multiple of 1 KiB.
int mapProc(thandle_t handle, void **base, toff_t *size)
{
    PictureSource &source = sourceOf(handle);
    const std::uint8_t *bytes = source.mapped();
    if (!bytes)
        return 0;
    *base = const_cast<std::uint8_t *>(bytes);
    *size = source.size();
    return 1;
}

void unmapProc(thandle_t, void *, toff_t) {}

// libtiff would print every complaint to stderr; the result code says enough.
int ignoreMessage(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

class TiffFile {
public:
    explicit TiffFile(PictureSource &source)
    {
        TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
        if (!options)
            return;
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxLibraryAllocation);
        TIFFOpenOptionsSetErrorHandlerExtR(options, ignoreMessage, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options, ignoreMessage, nullptr);
        m_tiff = TIFFClientOpenExt("picture", "r", &source, readProc, writeProc, seekProc, closeProc, sizeProc,
                                   mapProc, unmapProc, options);
        TIFFOpenOptionsFree(options);
    }
    TiffFile(const TiffFile &) = delete;
    TiffFile &operator=(const TiffFile &) = delete;
    ~TiffFile()
    {
        if (m_tiff)
            TIFFClose(m_tiff);
    }

    TIFF *get() const { return m_tiff; }

private:
    TIFF *m_tiff = nullptr;
};

bool readSize(TIFF *tiff, std::uint32_t &width, std::uint32_t &height)
{
    return TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1 && TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1;
}

std::uint16_t dotsPerInch(float resolution, std::uint16_t unit)
{
    double perInch = 0;
    if (unit == RESUNIT_INCH)
        perInch = resolution;
    else if (unit == RESUNIT_CENTIMETER)
        perInch = resolution * 2.54;
    if (!(perInch > 0))
        return 0;
    return static_cast<std::uint16_t>(std::min(std::lround(perInch), 65535L));
}

// The orientation tag, which numbers the eight ways as Exif does.
int orientationOf(TIFF *tiff)
{
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    return orientation;
}

void readDensity(TIFF *tiff, std::uint16_t &x, std::uint16_t &y)
{
    std::uint16_t unit = RESUNIT_INCH;
    float xResolution = 0;
    float yResolution = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xResolution) == 1)
        x = dotsPerInch(xResolution, unit);
    if (TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yResolution) == 1)
        y = dotsPerInch(yResolution, unit);
}

// Turns the RGBA raster libtiff left in the bits block into DIB rows, in place and front to back:
// a 24-bit row is never longer than a raster row, so every write lands on pixels already read.
// libtiff hands out premultiplied colour, so composing over white is adding the missing coverage.
void rasterToBgrOverWhite(DibImage &image)
{
    const auto width = static_cast<std::size_t>(image.width());
    std::uint8_t *bits = image.bits();
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t *in = bits + static_cast<std::size_t>(y) * width * 4;
        std::uint8_t *out = bits + static_cast<std::size_t>(y) * image.stride();
        for (std::size_t x = 0; x < width; ++x, in += 4, out += 3) {
            const unsigned int uncovered = 255u - in[3];
            const std::uint8_t r = static_cast<std::uint8_t>(std::min(255u, in[0] + uncovered));
            const std::uint8_t g = static_cast<std::uint8_t>(std::min(255u, in[1] + uncovered));
            const std::uint8_t b = static_cast<std::uint8_t>(std::min(255u, in[2] + uncovered));
            out[0] = b;
            out[1] = g;
            out[2] = r;
        }
        image.clearRowPadding(bits + static_cast<std::size_t>(y) * image.stride(), width * 3);
    }
}

}

int readTiffInfo(PictureSource &source, PictureInfo &info)
{
    TiffFile file(source);
    TIFF *tiff = file.get();
    if (!tiff)
        return SUSIE_BROKEN_DATA;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!readSize(tiff, width, height) || checkPictureSize(width, height) == SUSIE_BROKEN_DATA)
        return SUSIE_BROKEN_DATA;
    std::uint16_t bitsPerSample = 1;
    std::uint16_t samplesPerPixel = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    info.width = static_cast<std::int32_t>(width);
    info.height = static_cast<std::int32_t>(height);
    const long bitsPerPixel = long{bitsPerSample} * samplesPerPixel;
    info.colorDepth = static_cast<std::int16_t>(std::min(bitsPerPixel, 32767L));
    readDensity(tiff, info.x_density, info.y_density);
    // The size of the picture as it is shown.
    if (lv::exif::swapsSides(orientationOf(tiff))) {
        std::swap(info.width, info.height);
        std::swap(info.x_density, info.y_density);
    }
    return SUSIE_SUCCESS;
}

int decodeTiff(PictureSource &source, Progress &progress, DibImage &image)
{
    TiffFile file(source);
    TIFF *tiff = file.get();
    if (!tiff)
        return SUSIE_BROKEN_DATA;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!readSize(tiff, width, height))
        return SUSIE_BROKEN_DATA;
    if (const int fits = checkPictureSize(width, height); fits != SUSIE_SUCCESS)
        return fits;
    if (needsSampleReader(tiff))
        return readSamples(tiff, progress, image);
    char reason[1024];
    if (!TIFFRGBAImageOK(tiff, reason))
        return SUSIE_UNKNOWN_FORMAT;

    // libtiff turns the orientations 2 to 4 itself but takes 5 to 8 for 1 to 4 (their sides
    // left unswapped): those are read as stored, then turned upright from a second block.
    const int orientation = orientationOf(tiff);
    const bool swapped = lv::exif::swapsSides(orientation);
    if (swapped && TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) != 1)
        return SUSIE_BROKEN_DATA;
    DibImage stored;
    DibImage &rows = swapped ? stored : image;
    // The bits block first holds libtiff's 4-byte raster, then shrinks to the DIB; a picture with
    // alpha keeps all four bytes.
    const bool alpha = hasAlpha(tiff);
    const std::size_t rasterBytes = std::size_t{width} * height * 4;
    if (const int allocated = alpha ? rows.allocateWithAlpha(static_cast<int>(width), static_cast<int>(height))
                                    : rows.allocate(static_cast<int>(width), static_cast<int>(height), 24, 0, rasterBytes);
        allocated != SUSIE_SUCCESS)
        return allocated;
    const int rowCount = static_cast<int>(height);
    if (progress.cancelled(0, rowCount))
        return SUSIE_CANCELLED;
    // Bottom-left origin: the raster comes out in the DIB's bottom-up row order.
    if (!TIFFReadRGBAImageOriented(tiff, width, height, reinterpret_cast<std::uint32_t *>(rows.bits()),
                                   ORIENTATION_BOTLEFT, 1))
        return SUSIE_BROKEN_DATA;
    if (alpha)
        rasterToStraightBgra(rows);
    else
        rasterToBgrOverWhite(rows);
    rows.trimBits();
    if (swapped) {
        const int bytesPerPixel = alpha ? 4 : 3;
        if (const int allocated = alpha ? image.allocateWithAlpha(stored.height(), stored.width())
                                        : image.allocate(stored.height(), stored.width(), 24, 0);
            allocated != SUSIE_SUCCESS)
            return allocated;
        transposeInto(stored, image, orientation, bytesPerPixel);
        image.clearRowPadding(static_cast<std::size_t>(image.width()) * bytesPerPixel);
    }
    if (progress.cancelled(rowCount, rowCount))
        return SUSIE_CANCELLED;
    return SUSIE_SUCCESS;
}

}
