#pragma once
// The two handles a decode hands to the host: a BITMAPINFO-style header with its palette, and the
// bits, rows bottom-up and padded to 4 bytes. Both are malloc'ed blocks the host free()s.
#include "platform/SusiePluginApi.h"

#include <cstddef>
#include <cstdint>

namespace susie {

class DibImage {
public:
    DibImage() = default;
    DibImage(const DibImage &) = delete;
    DibImage &operator=(const DibImage &) = delete;
    ~DibImage();

    // Allocates both blocks for a bitCount (1, 4, 8 or 24) picture with paletteSize entries; the
    // bits block gets at least minimumBitsBytes so that a decoder may unpack a wider raster in place.
    // Returns a SusieResult.
    int allocate(int width, int height, int bitCount, int paletteSize, std::size_t minimumBitsBytes = 0);
    // Allocates a 32-bit picture with straight alpha: bytes blue, green, red, alpha, described by
    // bit fields in a version 4 header (108 bytes), as Windows hands over transparent bitmaps.
    int allocateWithAlpha(int width, int height);

    SusieBitmapInfoHeader &header() { return m_info->header; }
    SusieRgbQuad *palette() { return m_info->palette; }
    std::uint8_t *bits() { return m_bits; }
    std::size_t stride() const { return m_stride; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Row y counted from the top of the picture.
    std::uint8_t *rowFromTop(int y) { return m_bits + static_cast<std::size_t>(m_height - 1 - y) * m_stride; }
    const std::uint8_t *rowFromTop(int y) const { return m_bits + static_cast<std::size_t>(m_height - 1 - y) * m_stride; }

    // Zeroes the bytes after the first usedBytes of a row, or of every row; the decoders leave them.
    void clearRowPadding(std::uint8_t *row, std::size_t usedBytes) const;
    void clearRowPadding(std::size_t usedBytes);
    void setGreyPalette();
    void setDotsPerInch(unsigned int x, unsigned int y);
    // Gives back what the bits block holds beyond the picture.
    void trimBits();
    // Passes both blocks to the host, which frees them.
    void handOver(void **infoHandle, void **bitsHandle);

private:
    SusieBitmapInfo *m_info = nullptr;
    std::uint8_t *m_bits = nullptr;
    std::size_t m_stride = 0;
    std::size_t m_imageSize = 0;
    int m_width = 0;
    int m_height = 0;
};

}
