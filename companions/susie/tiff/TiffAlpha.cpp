/*
 * Decides from the tags whether a picture carries alpha and, once libtiff has filled the raster,
 * rewrites it in place as B G R A with straight alpha.
 */
#include "tiff/TiffAlpha.h"

#include "common/DibImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace susie::tiff {

bool hasAlpha(TIFF *tiff)
{
    std::uint16_t extraCount = 0;
    std::uint16_t *extra = nullptr;
    if (TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) != 1 || extraCount == 0 || !extra)
        return false;
    // Only the first extra sample is looked at; an alpha listed after another kind does not count.
    if (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA)
        return true;
    // libtiff takes an unmarked fourth sample of an RGB picture as alpha too.
    std::uint16_t samples = 1, photometric = PHOTOMETRIC_MINISWHITE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    return extra[0] == EXTRASAMPLE_UNSPECIFIED && samples > 3 && photometric == PHOTOMETRIC_RGB;
}

void rasterToStraightBgra(DibImage &image)
{
    std::uint8_t *pixel = image.bits();
    const std::size_t count = static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
    for (std::size_t i = 0; i < count; ++i, pixel += 4) {
        // Dividing by alpha rounds to nearest: 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
        // Alpha 0 gives black, which also avoids dividing by zero.
        const unsigned int a = pixel[3];
        const auto straight = [a](unsigned int c) {
            return static_cast<std::uint8_t>(a == 0 ? 0u : std::min(255u, (c * 255u + a / 2u) / a));
        };
        // Red is kept aside because blue overwrites its byte first.
        const std::uint8_t r = straight(pixel[0]);
        pixel[0] = straight(pixel[2]);
        pixel[1] = straight(pixel[1]);
        pixel[2] = r;
    }
}

}
