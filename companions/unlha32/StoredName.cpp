/*
 * Finds a member's name in the raw header bytes, with the header level deciding where to look.
 * Level 0 has a fixed name field, level 1 tries the extended headers before that field, and levels
 * 2 and 3 have the extended headers alone. Stored lengths are compared with rawLength before a
 * name is copied.
 */
#include "StoredName.h"

#include <optional>

namespace unlha {

namespace {

constexpr uint8_t filenameHeader = 0x01;
constexpr size_t levelZeroNameLengthOffset = 21;
constexpr size_t levelZeroNameOffset = 22;
constexpr size_t levelTwoChainOffset = 24;
constexpr size_t levelThreeChainOffset = 28;

size_t readLittleEndian(const uint8_t *p, size_t width)
{
    size_t value = 0;
    // Starts at the last, most significant byte: 34 12 reads as 0x1234.
    for (size_t i = width; i-- > 0;)
        value = value << 8 | p[i];
    return value;
}

// Walks the extended headers starting with the size field at `offset`. Each size counts the
// type byte, the data and the next size field.
std::optional<std::string> filenameFromChain(const uint8_t *raw, size_t rawLength, size_t offset, size_t sizeWidth)
{
    while (offset + sizeWidth <= rawLength) {
        const size_t size = readLittleEndian(raw + offset, sizeWidth);
        // Zero ends the chain. A size without room for the type byte and the next size field, or
        // one reaching past the raw data, ends the search as well. The loop condition keeps the
        // subtraction from wrapping.
        if (size == 0 || size < sizeWidth + 1 || size > rawLength - offset - sizeWidth)
            return std::nullopt;
        const uint8_t *header = raw + offset + sizeWidth;
        if (header[0] == filenameHeader)
            return std::string(reinterpret_cast<const char *>(header + 1), size - sizeWidth - 1);
        // With two-byte sizes, a field at 24 holding 10 puts the type at 26, seven data bytes at
        // 27 to 33 and the next size field at 34.
        offset += size;
    }
    return std::nullopt;
}

std::string levelZeroName(const uint8_t *raw, size_t rawLength)
{
    if (rawLength <= levelZeroNameLengthOffset)
        return {};
    const size_t length = raw[levelZeroNameLengthOffset];
    if (levelZeroNameOffset + length > rawLength)
        return {};
    return std::string(reinterpret_cast<const char *>(raw + levelZeroNameOffset), length);
}

} // namespace

std::string storedFileName(const uint8_t *raw, size_t rawLength, int headerLevel)
{
    if (raw == nullptr)
        return {};
    switch (headerLevel) {
    case 0:
        return levelZeroName(raw, rawLength);
    case 1: {
        // The first extended size field closes the base header, whose length is in byte 0.
        const size_t chain = rawLength > 0 ? raw[0] : 0;
        if (auto name = filenameFromChain(raw, rawLength, chain, 2))
            return *name;
        return levelZeroName(raw, rawLength);
    }
    case 2:
        return filenameFromChain(raw, rawLength, levelTwoChainOffset, 2).value_or(std::string());
    case 3:
        return filenameFromChain(raw, rawLength, levelThreeChainOffset, 4).value_or(std::string());
    default:
        return {};
    }
}

} // namespace unlha
