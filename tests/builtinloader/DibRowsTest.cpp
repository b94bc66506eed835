// The row-at-a-time conversions of the common bitmap layouts give what the general per-pixel
// conversion gives, on every layout, width (every row padding), orientation and palette size.
#include "platform/Dib.h"

#include <QRandomGenerator>
#include <cstring>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Builds packed bitmaps in memory, a set of sizes for each layout, and demands that lv::dibToImage
// and lv::dibToImagePixelwise turn the same bytes into identical pictures. dibInfo writes the
// header, the masks and the palette; the test then adds random pixel rows and compares the two
// results line by line. Palette and pixels draw on one random generator, so the order of the calls
// decides the bytes.
struct Layout {
    const char *name;
    uint16_t bits;
    uint32_t compression;
    std::array<uint32_t, 4> masks;   // bit fields only; a zero alpha mask is left out
    uint32_t coloursUsed;            // palettes: 0 = all
};

void PrintTo(const Layout &l, std::ostream *out) { *out << l.name; }

class DibRows : public ::testing::TestWithParam<Layout>
{
};

QByteArray dibInfo(const Layout &l, int width, int height, QRandomGenerator &random)
{
    lv::DibHeader h{};
    // Size 56 counts the four masks as part of the header (40 + 4 x 4); with three masks the size
    // stays 40 and they follow the header.
    h.size = l.compression == lv::dib::BitFields && l.masks[3] ? 56 : 40;
    h.width = width;
    h.height = height;
    h.planes = 1;
    h.bitCount = l.bits;
    h.compression = l.compression;
    h.clrUsed = l.coloursUsed;
    QByteArray info(reinterpret_cast<const char *>(&h), sizeof h);
    if (l.compression == lv::dib::BitFields)
        for (int i = 0; i < (l.masks[3] ? 4 : 3); ++i)
            info.append(reinterpret_cast<const char *>(&l.masks[i]), 4);
    if (l.bits <= 8) {
        const uint32_t entries = l.coloursUsed ? l.coloursUsed : 1u << l.bits;
        for (uint32_t i = 0; i < entries; ++i) {
            // The mask keeps the unused fourth byte of the palette entry zero.
            const quint32 bgr0 = random.generate() & 0x00FFFFFF;
            info.append(reinterpret_cast<const char *>(&bgr0), 4);
        }
    }
    return info;
}

TEST_P(DibRows, AgreeWithThePixelByPixelConversion)
{
    const Layout &l = GetParam();
    // The seed depends on the layout alone, so a failing case meets the same bytes on the next
    // run.
    QRandomGenerator random(l.bits * 7 + l.compression);
    std::vector<std::pair<int, int>> sizes;
    // At 24 bits, widths 1 to 4 leave 1, 2, 3 and 0 padding bytes; a negative height means rows
    // stored top down.
    for (int width : {1, 2, 3, 4, 5, 7, 33})
        for (int height : {1, 4, -4})
            sizes.emplace_back(width, height);
    // Big enough to be converted in bands of rows on several threads.
    sizes.insert(sizes.end(), {{1027, 1021}, {1027, -1021}});
    for (const auto &[width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const QByteArray info = dibInfo(l, width, height, random);
        // Rows fill whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 units,
        // so 12 bytes.
        const int stride = (width * l.bits + 31) / 32 * 4;
        QByteArray bits(stride * std::abs(height), '\0');
        for (char &b : bits)
            b = char(random.generate());
        const QImage rows = lv::dibToImage(info.constData(), size_t(info.size()), bits.constData(), size_t(bits.size()));
        const QImage pixels = lv::dibToImagePixelwise(info.constData(), size_t(info.size()), bits.constData(), size_t(bits.size()));
        // Two null pictures would pass the comparisons below, so the reference must have decoded.
        ASSERT_FALSE(pixels.isNull());
        EXPECT_EQ(rows.format(), pixels.format());
        // Byte for byte: an RGB32 picture's unused byte must be 0xFF too, which == overlooks.
        ASSERT_EQ(rows.size(), pixels.size());
        for (int y = 0; y < rows.height(); ++y)
            ASSERT_EQ(std::memcmp(rows.constScanLine(y), pixels.constScanLine(y), size_t(width) * 4), 0) << "row " << y;
    }
}

// The zero alpha mask makes dibInfo write three masks and a header size of 40.
constexpr std::array<uint32_t, 4> Rgb{0xFF0000, 0x00FF00, 0x0000FF, 0};

INSTANTIATE_TEST_SUITE_P(
    Dib, DibRows,
    ::testing::Values(Layout{"Mono", 1, lv::dib::Rgb, {}, 0}, Layout{"Sixteen", 4, lv::dib::Rgb, {}, 0},
                      Layout{"Palette", 8, lv::dib::Rgb, {}, 0}, Layout{"ShortPalette", 8, lv::dib::Rgb, {}, 20},
                      Layout{"Rgb555", 16, lv::dib::Rgb, {}, 0},
                      Layout{"Rgb565", 16, lv::dib::BitFields, {0xF800, 0x07E0, 0x001F, 0}, 0},
                      Layout{"Bgr24", 24, lv::dib::Rgb, {}, 0}, Layout{"Bgrx32", 32, lv::dib::Rgb, {}, 0},
                      Layout{"Bgrx32Fields", 32, lv::dib::BitFields, Rgb, 0},
                      Layout{"Bgra32", 32, lv::dib::BitFields, {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000}, 0},
                      Layout{"Rgbx32", 32, lv::dib::BitFields, {0x0000FF, 0x00FF00, 0xFF0000, 0}, 0},
                      Layout{"Wide10", 32, lv::dib::BitFields, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
