#pragma once
// The Exif Orientation tag (0x0112 of the first IFD): how the stored rows and columns of a
// photograph lie against the upright picture. Plain C++, shared by the JPEG plug-in and GV.
#include <cstddef>
#include <cstdint>

namespace lv::exif {

// 1 upright; 2 mirrored left to right; 3 turned half round; 4 mirrored top to bottom;
// 5 mirrored along the main diagonal; 6 stored turned a quarter left (shown turned right);
// 7 mirrored along the other diagonal; 8 stored turned a quarter right (shown turned left).
inline constexpr int Upright = 1;

// The orientation in Exif data that starts with the TIFF header ("II*\0" or "MM\0*"); 1 when the
// data holds no valid tag. Every offset is checked against size.
int orientationOfTiff(const std::uint8_t *data, std::size_t size);

// The same for the body of a JPEG APP1 segment or a WebP/PNG Exif block, which may start with
// "Exif\0\0" before the TIFF header.
int orientationOfExif(const std::uint8_t *data, std::size_t size);

// Whether the upright picture is the stored one with width and height swapped.
constexpr bool swapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

// Where the upright pixel (x, y) lies in the stored picture of storedWidth x storedHeight.
struct StoredPoint {
    int x;
    int y;
};
constexpr StoredPoint storedPoint(int orientation, int x, int y, int storedWidth, int storedHeight)
{
    const int right = storedWidth - 1;
    const int bottom = storedHeight - 1;
    switch (orientation) {
    case 2: return {right - x, y};
    case 3: return {right - x, bottom - y};
    case 4: return {x, bottom - y};
    case 5: return {y, x};
    case 6: return {y, bottom - x};
    case 7: return {right - y, bottom - x};
    case 8: return {right - y, x};
    default: return {x, y};
    }
}

// The other way round: where the stored pixel (x, y) of storedWidth x storedHeight lies upright.
// Each orientation undoes itself but 6 and 8, which undo each other, measured on the upright sides.
constexpr StoredPoint uprightPoint(int orientation, int x, int y, int storedWidth, int storedHeight)
{
    if (!swapsSides(orientation))
        return storedPoint(orientation, x, y, storedWidth, storedHeight);
    const int undo = orientation == 6 ? 8 : orientation == 8 ? 6 : orientation;
    return storedPoint(undo, x, y, storedHeight, storedWidth);
}

} // namespace lv::exif
