// Signed, odd-depth and float TIFFs with an alpha sample: IFTIFF.SPI hands the transparency over
// (32 bits, straight alpha) as it does for the TIFFs libtiff's RGBA reader takes, instead of
// composing the picture over white; every pixel's colour and alpha compared.
#include "SusiePlugin.h"
#include "TiffWriter.h"

#include "platform/Dib.h"

#include <malloc.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace susietest;

namespace {

struct AlphaCase {
    const char *name;
    TiffLayout layout;
};

const AlphaCase kCases[] = {
    {"SignedGrey16", {16, SAMPLEFORMAT_INT, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_UNASSALPHA}},
    {"Rgb12", {12, SAMPLEFORMAT_UINT, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA}},
    {"FloatRgb32", {32, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA}},
    {"FloatRgb32Premultiplied", {32, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA}},
    {"SignedRgb16Premultiplied", {16, SAMPLEFORMAT_INT, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA}},
};

// 5 x 3 pixels from transparent to opaque. Premultiplied files keep the colours' precision only
// where enough of them is covered, so those go from half to whole coverage.
QImage picture(const TiffLayout &l)
{
    const bool premultiplied = l.alpha == EXTRASAMPLE_ASSOCALPHA;
    const bool grey = l.photometric != PHOTOMETRIC_RGB;
    QImage image(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const int step = y * 5 + x;
            const int a = premultiplied ? 128 + step * 127 / 14 : step * 255 / 14;
            const int r = 250 - 15 * step;
            image.setPixel(x, y, grey ? qRgba(r, r, r, a) : qRgba(r, 20 + 10 * step, 200, a));
        }
    return image;
}

class TiffSamplesAlpha : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(TiffSamplesAlpha, TransparencyIsHandedOverStraight)
{
    const SusiePlugin &tiff = plugin("IFTIFF.SPI");
    ASSERT_TRUE(tiff.loaded());
    const TiffLayout &l = GetParam().layout;
    const QImage expected = picture(l);
    const auto decoded = decodeBytes(tiff.getPicture, tiffOf(expected, l));
    ASSERT_EQ(decoded->result, SUSIE_SUCCESS);
    EXPECT_EQ(decoded->header().biBitCount, 32);
    const QImage got = lv::dibToImage(decoded->info, malloc_usable_size(decoded->info), decoded->bits,
                                      malloc_usable_size(decoded->bits))
                           .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(got.size(), expected.size());
    // Colours divided out of premultiplied 8-bit levels may be one off.
    const int tolerance = l.alpha == EXTRASAMPLE_ASSOCALPHA ? 1 : 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb have = got.pixel(x, y);
            SCOPED_TRACE("at " + std::to_string(x) + "," + std::to_string(y));
            ASSERT_EQ(qAlpha(have), qAlpha(want));
            if (qAlpha(want) == 0)
                continue;
            EXPECT_LE(std::abs(qRed(have) - qRed(want)), tolerance);
            EXPECT_LE(std::abs(qGreen(have) - qGreen(want)), tolerance);
            EXPECT_LE(std::abs(qBlue(have) - qBlue(want)), tolerance);
        }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TiffSamplesAlpha, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AlphaCase> &info) { return std::string(info.param.name); });

} // namespace
