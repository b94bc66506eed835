#pragma once
// Grey and RGB TIFFs whose samples libtiff's RGBA reader cannot take or would misread:
// signed integers, integer depths other than 1, 2, 4, 8 and 16 bits, and 32- or 64-bit floats.
// Each sample is widened or narrowed to 8 bits: an unsigned one as v * 255 / (2^n - 1), a
// signed one over its whole range from -2^(n-1) (black) to 2^(n-1) - 1 (white), a float over
// 0 to 1, or over the picture's own lowest to highest value when it goes outside that.
#include <tiffio.h>

namespace susie {
class DibImage;
class Progress;
}

namespace susie::tiff {

// True for a picture this reader is for.
bool needsSampleReader(TIFF *tiff);

// Upright by the picture's orientation (all eight): 24-bit BGR, or 32-bit BGRA with straight
// alpha for a picture with an alpha sample; a SusieResult.
int readSamples(TIFF *tiff, Progress &progress, DibImage &image);

}
