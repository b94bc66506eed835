#pragma once
// Pictures stored on their side or mirrored (the Exif orientations) put upright, on the DIB rows.
#include <cstdint>

namespace susie {

class DibImage;

// Reverses the first width pixels of a row in place.
void mirrorRow(std::uint8_t *row, int width, int bytesPerPixel);

// Fills upright from stored for an orientation of 5 to 8, the ones that swap the sides: upright
// is allocated stored.height() x stored.width() with the same depth (1, 3 or 4 bytes a pixel).
void transposeInto(const DibImage &stored, DibImage &upright, int orientation, int bytesPerPixel);

}
