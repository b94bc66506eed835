/*
 * Finds how a photograph was stored by walking the first directory of its TIFF data.
 * orientationOfExif drops an optional signature and hands the rest to orientationOfTiff, which
 * checks each offset through TiffReader before it reads there. Whatever is missing, cut short or
 * out of range ends as Upright, so callers have no error to handle.
 */
#include "platform/ExifOrientation.h"

#include <cstring>

namespace lv::exif {

namespace {

constexpr std::uint16_t OrientationTag = 0x0112;
constexpr std::uint16_t ShortType = 3;
constexpr std::size_t EntrySize = 12;

struct TiffReader {
    const std::uint8_t *data;
    std::size_t size;
    bool bigEndian;

    // Comparing at with size first keeps size - at from wrapping: with size 20, at 18 has room for
    // 2 bytes, and at 21 is refused outright.
    bool has(std::size_t at, std::size_t count) const { return at <= size && count <= size - at; }
    std::uint16_t u16(std::size_t at) const
    {
        return bigEndian ? std::uint16_t(data[at] << 8 | data[at + 1]) : std::uint16_t(data[at + 1] << 8 | data[at]);
    }
    std::uint32_t u32(std::size_t at) const
    {
        return bigEndian ? std::uint32_t(u16(at)) << 16 | u16(at + 2) : std::uint32_t(u16(at + 2)) << 16 | u16(at);
    }
};

} // namespace

int orientationOfTiff(const std::uint8_t *data, std::size_t size)
{
    if (!data || size < 8)
        return Upright;
    TiffReader r{data, size, false};
    if (data[0] == 'M' && data[1] == 'M')
        r.bigEndian = true;
    else if (data[0] != 'I' || data[1] != 'I')
        return Upright;
    if (r.u16(2) != 42)
        return Upright;
    const std::size_t ifd = r.u32(4);
    if (!r.has(ifd, 2))
        return Upright;
    const std::size_t entries = r.u16(ifd);
    for (std::size_t i = 0; i < entries; ++i) {
        // Offsets count from the TIFF header; with ifd 8 the entries start at 10, 22, 34.
        const std::size_t at = ifd + 2 + i * EntrySize;
        if (!r.has(at, EntrySize))
            return Upright;
        if (r.u16(at) != OrientationTag)
            continue;
        // One SHORT, held in the first two bytes of the value field.
        if (r.u16(at + 2) != ShortType || r.u32(at + 4) < 1)
            return Upright;
        const int value = r.u16(at + 8);
        return value >= 1 && value <= 8 ? value : Upright;
    }
    return Upright;
}

int orientationOfExif(const std::uint8_t *data, std::size_t size)
{
    static constexpr std::uint8_t Signature[] = {'E', 'x', 'i', 'f', 0, 0};
    if (data && size >= sizeof Signature && std::memcmp(data, Signature, sizeof Signature) == 0)
        return orientationOfTiff(data + sizeof Signature, size - sizeof Signature);
    return orientationOfTiff(data, size);
}

} // namespace lv::exif
