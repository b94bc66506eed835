/*
 * Reorders whole pixels between or within DIB rows to put a picture upright. transposeInto picks
 * the copy loop for the pixel size, and that loop goes over the upright picture in square blocks,
 * filling each upright row by a walk along one stored column. mirrorRow works in place on a single
 * row and needs no second image.
 */
#include "common/DibOrientation.h"

#include "common/DibImage.h"
#include "platform/ExifOrientation.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace susie {

namespace {

// Upright pixels done per block: the stored rows a block reads stay in the cache meanwhile.
constexpr int kBlock = 64;

template <int Bytes>
void transposeBlocks(const DibImage &stored, DibImage &upright, int orientation)
{
    const int storedWidth = stored.width();
    const int storedHeight = stored.height();
    const auto stride = static_cast<std::ptrdiff_t>(stored.stride());
    // An upright row is one stored column; along it the stored rows go down (5, 8) or up (6, 7).
    const bool rowsDown = orientation == 5 || orientation == 8;
    const bool columnsFromLeft = orientation == 5 || orientation == 6;
    for (int y0 = 0; y0 < upright.height(); y0 += kBlock) {
        const int y1 = std::min(y0 + kBlock, upright.height());
        for (int x0 = 0; x0 < upright.width(); x0 += kBlock) {
            const int x1 = std::min(x0 + kBlock, upright.width());
            for (int y = y0; y < y1; ++y) {
                // For orientation 6 and a stored picture 3 wide and 2 high, upright row 0 reads
                // column 0 from row 1 up to row 0, so the stored bottom left pixel lands top left.
                const int column = columnsFromLeft ? y : storedWidth - 1 - y;
                const int firstRow = rowsDown ? x0 : storedHeight - 1 - x0;
                const std::uint8_t *from = stored.rowFromTop(firstRow) + static_cast<std::ptrdiff_t>(column) * Bytes;
                // Rows from the top lie at falling addresses in the bottom-up DIB.
                const std::ptrdiff_t step = rowsDown ? -stride : stride;
                std::uint8_t *to = upright.rowFromTop(y) + static_cast<std::ptrdiff_t>(x0) * Bytes;
                for (int x = x0; x < x1; ++x, from += step, to += Bytes)
                    std::memcpy(to, from, Bytes);
            }
        }
    }
}

}

void mirrorRow(std::uint8_t *row, int width, int bytesPerPixel)
{
    std::uint8_t *left = row;
    std::uint8_t *right = row + static_cast<std::ptrdiff_t>(width - 1) * bytesPerPixel;
    // An odd width leaves the middle pixel alone: of 5 pixels, 0 and 4, then 1 and 3 change
    // places.
    for (; left < right; left += bytesPerPixel, right -= bytesPerPixel)
        std::swap_ranges(left, left + bytesPerPixel, right);
}

void transposeInto(const DibImage &stored, DibImage &upright, int orientation, int bytesPerPixel)
{
    // Orientations that keep the sides leave upright untouched.
    if (!lv::exif::swapsSides(orientation))
        return;
    if (bytesPerPixel == 1)
        transposeBlocks<1>(stored, upright, orientation);
    else if (bytesPerPixel == 4)
        transposeBlocks<4>(stored, upright, orientation);
    else
        transposeBlocks<3>(stored, upright, orientation);
}

}
