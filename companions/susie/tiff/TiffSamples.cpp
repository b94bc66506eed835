/*
 * Reads sample values through libtiff's scanline and tile calls and scales them to 8 bits itself.
 * The tags are gathered once per public call into a plain description that the other steps work
 * from. The decoder must ask needsSampleReader first, because readSamples relies on the depths and
 * sample counts let through there and does not check them again. One visitor loop handles strips,
 * tiles and separate planes; a float picture goes through it twice, first to find its value range
 * and then to write pixels.
 */
#include "tiff/TiffSamples.h"

#include "common/DibImage.h"
#include "common/Progress.h"
#include "platform/ExifOrientation.h"
#include "platform/SusiePluginApi.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace susie::tiff {

namespace {

// What the tags say about the picture. The initial values stay wherever formatOf finds no tag, so
// a missing size reads as 0. The tile sizes are filled in for tiled pictures only.
struct Format {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bits = 1;
    std::uint16_t samples = 1;
    std::uint16_t sampleFormat = SAMPLEFORMAT_UINT;
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    int colours = 1;       // 1 grey, 3 RGB
    int alpha = -1;        // sample index of the alpha, or -1
    bool premultiplied = false;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    bool tiled = false;
    std::uint32_t tileWidth = 0;
    std::uint32_t tileLength = 0;
};

Format formatOf(TIFF *tiff)
{
    Format f;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &f.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &f.height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &f.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &f.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &f.sampleFormat);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &f.planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &f.orientation);
    // Without a photometric tag the sample count decides: three or more samples are taken as RGB,
    // fewer as grey with 0 as black.
    if (TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &f.photometric) != 1)
        f.photometric = f.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
    f.colours = f.photometric == PHOTOMETRIC_RGB ? 3 : 1;
    std::uint16_t extraCount = 0;
    std::uint16_t *extra = nullptr;
    // The alpha directly follows the colours, so its index equals their number: 3 for RGB, 1 for
    // grey. A marked extra sample with no sample behind it is ignored, as reading it would run
    // into the next pixel.
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) == 1 && extraCount > 0 && extra
        && (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA)
        && f.samples > f.colours) {
        f.alpha = f.colours;
        f.premultiplied = extra[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    f.tiled = TIFFIsTiled(tiff) != 0;
    if (f.tiled) {
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &f.tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &f.tileLength);
    }
    return f;
}

bool wholeBytes(std::uint16_t bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32 || bits == 64; }

// One sample of a decoded row, in libtiff's native order for whole bytes and as a bit
// string, high bit first, for other depths.
double sampleAt(const Format &f, const std::uint8_t *row, std::size_t index)
{
    const int bits = f.bits;
    // needsSampleReader lets only 32- and 64-bit floats through, so whatever is not 32 bits here
    // is a double. The copy through memcpy avoids unaligned reads.
    if (f.sampleFormat == SAMPLEFORMAT_IEEEFP) {
        if (bits == 32) {
            float v;
            std::memcpy(&v, row + index * 4, 4);
            return v;
        }
        double v;
        std::memcpy(&v, row + index * 8, 8);
        return v;
    }
    std::uint64_t raw = 0;
    if (wholeBytes(f.bits)) {
        const std::uint8_t *p = row + index * (bits / 8);
        switch (bits) {
        case 8: raw = p[0]; break;
        case 16: { std::uint16_t v; std::memcpy(&v, p, 2); raw = v; break; }
        case 32: { std::uint32_t v; std::memcpy(&v, p, 4); raw = v; break; }
        case 64: std::memcpy(&raw, p, 8); break;
        default: // 24: libtiff swabs these to native order too
            if constexpr (std::endian::native == std::endian::little)
                raw = p[0] | std::uint64_t{p[1]} << 8 | std::uint64_t{p[2]} << 16;
            else
                raw = p[2] | std::uint64_t{p[1]} << 8 | std::uint64_t{p[0]} << 16;
        }
    } else {
        // Samples are packed without regard to byte borders. With 12 bits, sample 1 starts at bit
        // 12, so it takes the low half of row[1] and then all of row[2].
        std::size_t bit = index * bits;
        for (int i = 0; i < bits; ++i, ++bit)
            raw = raw << 1 | ((row[bit / 8] >> (7 - bit % 8)) & 1);
    }
    // Flipping the sign bit does this: in 8 bits -128 is 0x80 and becomes 0, 0 becomes 128, and
    // 127 is 0x7F and becomes 255.
    if (f.sampleFormat == SAMPLEFORMAT_INT) {
        // Moved up by half the range: the lowest value is black, the highest white.
        const std::uint64_t half = std::uint64_t{1} << (bits - 1);
        return double((raw ^ half) & (bits == 64 ? ~std::uint64_t{0} : (half << 1) - 1));
    }
    return double(raw);
}

// A tile larger than this is refused: it is allocated whole, whatever the picture's size.
constexpr tmsize_t kMaxTileBytes = tmsize_t{64} << 20;

// Visits every sample: visit(x, y, sample, value), the samples of a pixel in their order.
// Strips are read a row at a time (libtiff holds only the strip's compressed bytes), tiles a
// tile at a time; separate planes one plane after the other. A SusieResult.
template <typename Visit>
int forEachSample(TIFF *tiff, const Format &f, int usedSamples, Progress &progress, Visit visit)
{
    // With a single sample both planar layouts are the same, so that case takes the contiguous
    // path.
    const bool separate = f.planar == PLANARCONFIG_SEPARATE && f.samples > 1;
    // Separate planes beyond the used samples are never read from the file.
    const int planes = separate ? usedSamples : 1;
    const std::size_t perPixel = separate ? 1 : f.samples;
    const std::uint32_t blockWidth = f.tiled ? f.tileWidth : f.width;
    // Rows are padded to whole bytes: 5 pixels of three 12-bit samples are 180 bits and take 23
    // bytes.
    const std::size_t rowBytes = (std::size_t{blockWidth} * perPixel * f.bits + 7) / 8;
    const tmsize_t blockBytes = f.tiled ? TIFFTileSize(tiff) : TIFFScanlineSize(tiff);
    // For strips a block is a single scanline, so the loops below serve both layouts.
    const std::uint32_t blockHeight = f.tiled ? f.tileLength : 1;
    // The rows worked out from the tags must fit the buffer sized by libtiff, or sampleAt would
    // read past its end. The zero checks also keep the loops from standing still.
    if (blockBytes <= 0 || blockWidth == 0 || blockHeight == 0 || rowBytes * blockHeight > std::size_t(blockBytes))
        return SUSIE_BROKEN_DATA;
    if (blockBytes > kMaxTileBytes)
        return SUSIE_OUT_OF_MEMORY;
    std::vector<std::uint8_t> block(static_cast<std::size_t>(blockBytes));
    const int steps = int(f.height) * planes;
    for (int p = 0; p < planes; ++p) {
        for (std::uint32_t y0 = 0; y0 < f.height; y0 += blockHeight) {
            if (progress.cancelled(int(p * f.height + y0), steps))
                return SUSIE_CANCELLED;
            for (std::uint32_t x0 = 0; x0 < f.width; x0 += blockWidth) {
                const auto plane = static_cast<std::uint16_t>(p);
                const tmsize_t got = f.tiled
                    ? TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, x0, y0, 0, plane), block.data(), blockBytes)
                    : TIFFReadScanline(tiff, block.data(), y0, plane);
                if (got < 0)
                    return SUSIE_BROKEN_DATA;
                // Tiles at the right and bottom edges reach beyond the picture. At width 100 with
                // 64-pixel tiles, the second column visits only 36 pixels of each row, though
                // rowBytes still steps over the full tile width.
                const std::uint32_t rows = std::min(blockHeight, f.height - y0);
                const std::uint32_t columns = std::min(blockWidth, f.width - x0);
                for (std::uint32_t dy = 0; dy < rows; ++dy) {
                    const std::uint8_t *row = block.data() + dy * rowBytes;
                    for (std::uint32_t dx = 0; dx < columns; ++dx) {
                        // A separate plane holds one sample per pixel, and the plane number is its
                        // sample index. Planes are read in ascending order, so alpha still reaches
                        // a pixel after its colours.
                        if (separate) {
                            visit(x0 + dx, y0 + dy, p, sampleAt(f, row, dx));
                            continue;
                        }
                        // Unused extra samples are stepped over, since the index advances by
                        // f.samples per pixel.
                        for (int s = 0; s < usedSamples; ++s)
                            visit(x0 + dx, y0 + dy, s, sampleAt(f, row, std::size_t{dx} * f.samples + s));
                    }
                }
            }
        }
    }
    return SUSIE_SUCCESS;
}

// The values shown as black (low) and as full intensity (high), before any inversion.
struct Range {
    double low = 0;
    double high = 1;
};

// The range a float picture's colours are shown over.
int floatRange(TIFF *tiff, const Format &f, Progress &progress, Range &range)
{
    // The limits start crossed over, so the first finite value sets both. If there is none, the
    // test below fails and the caller's range stays.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    // Only the colours are visited, so alpha values cannot widen the range.
    const int result = forEachSample(tiff, f, f.colours, progress, [&](std::uint32_t, std::uint32_t, int, double v) {
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    });
    if (result != SUSIE_SUCCESS)
        return result;
    // Values from 0.2 to 0.7 keep the range 0 to 1 and are not stretched. Values from 0 to 4 give
    // {0, 4}, so 1.0 becomes a quarter, byte 64.
    if (low < 0 || high > 1)
        range = {low, high};
    return SUSIE_SUCCESS;
}

}

bool needsSampleReader(TIFF *tiff)
{
    const Format f = formatOf(tiff);
    // Palette, YCbCr and other kinds are left to the RGBA route in decodeTiff.
    if (f.photometric != PHOTOMETRIC_MINISBLACK && f.photometric != PHOTOMETRIC_MINISWHITE
        && f.photometric != PHOTOMETRIC_RGB)
        return false;
    // Each colour needs a sample of its own, and sampleAt collects integers in 64 bits.
    if (f.samples < f.colours || f.bits == 0 || f.bits > 64)
        return false;
    switch (f.sampleFormat) {
    // Other float widths are turned down because sampleAt reads either 4 or 8 bytes.
    case SAMPLEFORMAT_IEEEFP: return f.bits == 32 || f.bits == 64;
    case SAMPLEFORMAT_INT: return true;
    case SAMPLEFORMAT_UINT: return f.bits != 1 && f.bits != 2 && f.bits != 4 && f.bits != 8 && f.bits != 16;
    default: return false;
    }
}

int readSamples(TIFF *tiff, Progress &progress, DibImage &image)
{
    const Format f = formatOf(tiff);
    // Each sample goes straight to its upright place, so a picture stored on its side or mirrored
    // needs no second copy.
    const bool swapped = lv::exif::swapsSides(f.orientation);
    // Orientations that turn the picture on its side make the stored height the shown width.
    const int width = int(swapped ? f.height : f.width);
    const int height = int(swapped ? f.width : f.height);
    const bool alpha = f.alpha >= 0;
    const std::size_t bytesPerPixel = alpha ? 4 : 3;
    if (const int allocated = alpha ? image.allocateWithAlpha(width, height) : image.allocate(width, height, 24, 0);
        allocated != SUSIE_SUCCESS)
        return allocated;
    // Signed samples use this range too, as sampleAt has already moved them up from 0. For 12 bits
    // the top is 4095, so 2048 becomes byte 128. 64 bits are written out because shifting by the
    // full width is undefined.
    Range range{0, double(f.bits == 64 ? 18446744073709551615.0 : double((std::uint64_t{1} << f.bits) - 1))};
    if (f.sampleFormat == SAMPLEFORMAT_IEEEFP) {
        range = {0, 1};
        if (const int found = floatRange(tiff, f, progress, range); found != SUSIE_SUCCESS)
            return found;
    }
    // A flat float picture, say 5 everywhere, has no span; dividing by 1 instead makes it all
    // bottom value. Infinities count as the bottom as well.
    const double span = range.high > range.low ? range.high - range.low : 1;
    // A share from 0 to 1 of the range; NaN counts as the bottom.
    auto share = [&](double v) { return std::isfinite(v) ? std::clamp((v - range.low) / span, 0.0, 1.0) : 0.0; };
    const bool invert = f.photometric == PHOTOMETRIC_MINISWHITE;
    // Counts the samples up to and including the alpha: 4 for RGB, 2 for grey.
    const int used = alpha ? f.alpha + 1 : f.colours;
    const int result = forEachSample(tiff, f, used, progress, [&](std::uint32_t x, std::uint32_t y, int s, double v) {
        const auto at = lv::exif::uprightPoint(f.orientation, int(x), int(y), int(f.width), int(f.height));
        std::uint8_t *bgra = image.rowFromTop(at.y) + std::size_t(at.x) * bytesPerPixel;
        // Without alpha f.alpha is -1, which no sample index matches. Alpha is never inverted,
        // even where 0 means white.
        if (s == f.alpha) {
            // Handed over as straight alpha; premultiplied colours, which came first, are divided.
            const auto a = std::uint8_t(std::lround(share(v) * 255));
            bgra[3] = a;
            if (f.premultiplied)
                for (int c = 0; c < 3; ++c)
                    bgra[c] = std::uint8_t(a == 0 ? 0u : std::min(255u, (bgra[c] * 255u + a / 2u) / a));
            return;
        }
        // Where 0 means white, a share of 0 turns into level 1 and byte 255.
        const double level = invert ? 1 - share(v) : share(v);
        const auto byte = std::uint8_t(std::lround(level * 255));
        // Grey fills all three colour bytes. For RGB, sample 0 is red and belongs in byte 2, so
        // the index runs backwards.
        if (f.colours == 1)
            bgra[0] = bgra[1] = bgra[2] = byte;
        else
            bgra[2 - s] = byte;
    });
    if (result != SUSIE_SUCCESS)
        return result;
    image.clearRowPadding(std::size_t(width) * bytesPerPixel);
    // A cancel at this last step still counts, although every pixel is written.
    return progress.cancelled(int(f.height), int(f.height)) ? SUSIE_CANCELLED : SUSIE_SUCCESS;
}

}
