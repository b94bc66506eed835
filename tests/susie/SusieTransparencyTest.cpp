// GIF pictures with a transparent colour: IFGIF.SPI keeps the transparency (32 bits with alpha)
// instead of painting the logical screen's background colour there, which in many files is the
// shape's own colour.
#include "SusiePlugin.h"

#include "platform/Dib.h"

#include <gif_lib.h>
#include <malloc.h>

#include <gtest/gtest.h>

#include <vector>

using namespace susietest;

namespace {

int appendToBytes(GifFileType *gif, const GifByteType *data, int count)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), count);
    return count;
}

// A 20 x 16 screen whose background index is 1, the disc's own colour; the image covers the
// screen from (2, 0), 16 x 16: a disc of index 1 on index 0, the transparent one when asked.
QByteArray discGif(int transparentIndex)
{
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, appendToBytes, &error);
    EGifSetGifVersion(gif, true);
    const GifColorType colours[4] = {{255, 255, 255}, {200, 30, 40}, {0, 0, 0}, {0, 0, 0}};
    ColorMapObject *map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, 20, 16, 2, 1, map);
    if (transparentIndex >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = transparentIndex;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    }
    EGifPutImageDesc(gif, 2, 0, 16, 16, false, nullptr);
    for (int y = 0; y < 16; ++y) {
        GifPixelType row[16];
        for (int x = 0; x < 16; ++x)
            row[x] = (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 36 ? 1 : 0;
        EGifPutLine(gif, row, 16);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

QImage asHostSees(const Decoded &d)
{
    return lv::dibToImage(d.info, malloc_usable_size(d.info), d.bits, malloc_usable_size(d.bits));
}

TEST(GifTransparency, TheTransparentColourAndTheUncoveredScreenStayTransparent)
{
    const SusiePlugin &gif = plugin("IFGIF.SPI");
    ASSERT_TRUE(gif.loaded());
    const auto decoded = decodeBytes(gif.getPicture, discGif(0));
    ASSERT_EQ(decoded->result, SUSIE_SUCCESS);
    const QImage image = asHostSees(*decoded);
    ASSERT_EQ(image.size(), QSize(20, 16));
    ASSERT_TRUE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixel(9, 8), qRgba(200, 30, 40, 255));   // the disc
    EXPECT_EQ(qAlpha(image.pixel(3, 1)), 0);                 // transparent pixels of the image
    EXPECT_EQ(qAlpha(image.pixel(0, 8)), 0);                 // the screen the image leaves
    EXPECT_EQ(qAlpha(image.pixel(19, 8)), 0);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            opaque += qAlpha(image.pixel(x, y)) == 255;
    EXPECT_GT(opaque, 90);   // a disc of radius 6, not the whole square
    EXPECT_LT(opaque, 130);
}

TEST(GifTransparency, WithoutATransparentColourTheScreenBackgroundShows)
{
    const SusiePlugin &gif = plugin("IFGIF.SPI");
    ASSERT_TRUE(gif.loaded());
    const auto decoded = decodeBytes(gif.getPicture, discGif(-1));
    ASSERT_EQ(decoded->result, SUSIE_SUCCESS);
    EXPECT_EQ(decoded->header().biBitCount, 8);
    const QImage image = asHostSees(*decoded);
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixel(3, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 8), qRgb(200, 30, 40));   // the background index
}

} // namespace
