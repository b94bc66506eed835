#pragma once
// TIFF pictures with an alpha channel handed over with their transparency: 32 bits with straight
// alpha, as the host shows its own background through them.
#include <tiffio.h>

namespace susie {
class DibImage;
}

namespace susie::tiff {

// Whether libtiff's RGBA reading gives the picture an alpha channel: an extra sample marked as
// associated or unassociated alpha, or the unmarked fourth sample of an RGB picture.
bool hasAlpha(TIFF *tiff);

// Turns the RGBA raster libtiff left in the bits block (premultiplied, R G B A in memory) into the
// DIB's rows of B G R A with straight alpha, in place; the block is width x height x 4 bytes.
void rasterToStraightBgra(DibImage &image);

}
