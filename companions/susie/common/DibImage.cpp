/*
 * Builds the header block and the bits block of one bitmap and keeps them until they are handed
 * over or the object dies. allocate sets the geometry that row access relies on, so it comes first
 * and once per object, as it overwrites both pointers; allocateWithAlpha calls it and then
 * enlarges the header. The rows are filled after that, and trimBits and handOver come last.
 */
#include "common/DibImage.h"

#include "common/PictureLimits.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace susie {

namespace {

// A fresh bits block is mapped anew by malloc for every picture, and faulting it in 4 KiB at a
// time costs a third of a large JPEG's decode; the decoder writes every byte, so 2 MiB pages lose
// nothing. Only advice: where transparent huge pages are off it changes nothing.
void preferHugePages(void *block, std::size_t size)
{
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (size < 4 * kHugePage)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    // Rounds inwards to whole 2 MiB pages, so the advice stays inside the block: 9 MiB starting at
    // 3 MiB give the range from 4 to 12 MiB.
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
}

}

DibImage::~DibImage()
{
    std::free(m_info);
    std::free(m_bits);
}

int DibImage::allocate(int width, int height, int bitCount, int paletteSize, std::size_t minimumBitsBytes)
{
    if (const int sizeCheck = checkPictureSize(width, height); sizeCheck != SUSIE_SUCCESS)
        return sizeCheck;
    if (paletteSize < 0 || paletteSize > 256)
        return SUSIE_INTERNAL_ERROR;

    std::size_t rowBits = 0;
    std::size_t imageSize = 0;
    if (__builtin_mul_overflow(static_cast<std::size_t>(width), static_cast<std::size_t>(bitCount), &rowBits)
        || __builtin_add_overflow(rowBits, std::size_t{31}, &rowBits))
        return SUSIE_OUT_OF_MEMORY;
    // Rows are rounded up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, plus 31 gives
    // 151, so 4 words or 16 bytes.
    const std::size_t stride = rowBits / 32 * 4;
    // biSizeImage holds only 32 bits, hence the cap at UINT32_MAX.
    if (__builtin_mul_overflow(stride, static_cast<std::size_t>(height), &imageSize) || imageSize > UINT32_MAX)
        return SUSIE_OUT_OF_MEMORY;

    const std::size_t infoSize = sizeof(SusieBitmapInfoHeader) + sizeof(SusieRgbQuad) * paletteSize;
    // Zeroed, so the palette and the header fields not set below start at 0; at least a whole
    // SusieBitmapInfo, even without a palette.
    m_info = static_cast<SusieBitmapInfo *>(std::calloc(1, infoSize < sizeof(SusieBitmapInfo) ? sizeof(SusieBitmapInfo) : infoSize));
    m_bits = static_cast<std::uint8_t *>(std::malloc(imageSize > minimumBitsBytes ? imageSize : minimumBitsBytes));
    if (!m_info || !m_bits)
        return SUSIE_OUT_OF_MEMORY;
    preferHugePages(m_bits, imageSize > minimumBitsBytes ? imageSize : minimumBitsBytes);

    m_width = width;
    m_height = height;
    m_stride = stride;
    m_imageSize = imageSize;
    SusieBitmapInfoHeader &h = m_info->header;
    h.biSize = sizeof(SusieBitmapInfoHeader);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<std::uint16_t>(bitCount);
    h.biCompression = 0;
    h.biSizeImage = static_cast<std::uint32_t>(imageSize);
    h.biClrUsed = static_cast<std::uint32_t>(paletteSize);
    return SUSIE_SUCCESS;
}

int DibImage::allocateWithAlpha(int width, int height)
{
    constexpr std::size_t kVersion4HeaderSize = 108;
    constexpr std::uint32_t kBitFields = 3;
    constexpr std::uint32_t kMasks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}; // red, green, blue, alpha
    if (const int allocated = allocate(width, height, 32, 0); allocated != SUSIE_SUCCESS)
        return allocated;
    auto *bigger = static_cast<SusieBitmapInfo *>(std::realloc(m_info, kVersion4HeaderSize));
    // A failed realloc leaves the old block valid and still owned by m_info.
    if (!bigger)
        return SUSIE_OUT_OF_MEMORY;
    m_info = bigger;
    auto *bytes = reinterpret_cast<std::uint8_t *>(m_info);
    // realloc leaves the added bytes undefined, so everything behind the first header part is
    // cleared before the masks go in.
    std::memset(bytes + sizeof(SusieBitmapInfoHeader), 0, kVersion4HeaderSize - sizeof(SusieBitmapInfoHeader));
    // The masks lie right behind the 40-byte part, in the machine's (little-endian) order.
    std::memcpy(bytes + sizeof(SusieBitmapInfoHeader), kMasks, sizeof kMasks);
    m_info->header.biSize = static_cast<std::uint32_t>(kVersion4HeaderSize);
    m_info->header.biCompression = kBitFields;
    return SUSIE_SUCCESS;
}

void DibImage::clearRowPadding(std::uint8_t *row, std::size_t usedBytes) const
{
    if (usedBytes < m_stride)
        std::memset(row + usedBytes, 0, m_stride - usedBytes);
}

void DibImage::clearRowPadding(std::size_t usedBytes)
{
    for (int y = 0; y < m_height; ++y)
        clearRowPadding(m_bits + static_cast<std::size_t>(y) * m_stride, usedBytes);
}

// Writes 256 entries whatever biClrUsed says, so the image must have been allocated with a
// paletteSize of 256.
void DibImage::setGreyPalette()
{
    for (int i = 0; i < 256; ++i) {
        const auto level = static_cast<std::uint8_t>(i);
        m_info->palette[i] = SusieRgbQuad{level, level, level, 0};
    }
}

void DibImage::setDotsPerInch(unsigned int x, unsigned int y)
{
    // One inch is 0.0254 m; rounded to the nearest whole pel per metre.
    m_info->header.biXPelsPerMeter = static_cast<std::int32_t>((x * 10000u + 127u) / 254u);
    // For 300 dots per inch this is (3000000 + 127) / 254 = 11811.
    m_info->header.biYPelsPerMeter = static_cast<std::int32_t>((y * 10000u + 127u) / 254u);
}

void DibImage::trimBits()
{
    // The block may move, so pointers taken from bits() or rowFromTop() are stale afterwards; if
    // realloc fails, the larger block simply stays.
    if (auto *trimmed = static_cast<std::uint8_t *>(std::realloc(m_bits, m_imageSize)))
        m_bits = trimmed;
}

void DibImage::handOver(void **infoHandle, void **bitsHandle)
{
    *infoHandle = m_info;
    *bitsHandle = m_bits;
    // Cleared so that the destructor does not free what the host now owns.
    m_info = nullptr;
    m_bits = nullptr;
}

}
