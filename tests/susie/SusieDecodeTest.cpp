// Pictures decoded by each plug-in against reference decodes, from a file, from a file at an
// offset and from memory; sizes and depths as GetPictureInfo reports them.
#include "SusiePlugin.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

using namespace susietest;

namespace {

// Decodes sound fixtures and compares what comes back with tables of expected values and with
// reference images. Each row of kPictures runs through all PictureDecoding tests: the reported
// size and depth, the pixels from three kinds of input, the alpha and the row padding.
// expectWellFormedDib checks the header before pixels are compared, and differences gives an empty
// text when two images agree. Smaller suites cover the JPEG previews and their scales, the
// plug-ins that offer none, a picture inside a larger file and the unused flag bits.
struct Picture {
    const char *plugin;
    const char *fixture;
    const char *reference;
    int width;
    int height;
    int colorDepth; // of the source
    int bitCount;   // of the DIB handed back
    // 0 leaves the density unchecked.
    unsigned int dotsPerInch = 0;
    const char *alphaReference = nullptr;   // a PGM of the alpha a transparent picture keeps
};

// The source's depth and the DIB's often differ: CMYK goes from 32 bits to 24, 16-bit RGB from 48
// to 24, and a GIF of 6 bits gets an 8-bit palette. A bitCount of 32 marks the pictures handed
// back with alpha, and these also name an alpha reference.
const Picture kPictures[] = {
    {"IFJPEG.SPI", "jpeg/colour_baseline.jpg", "jpeg/colour_baseline.ppm", 61, 45, 24, 24},
    {"IFJPEG.SPI", "jpeg/colour_progressive.jpg", "jpeg/colour_progressive.ppm", 61, 45, 24, 24},
    {"IFJPEG.SPI", "jpeg/grey.jpg", "jpeg/grey.pgm", 61, 45, 8, 8, 300},
    {"IFJPEG.SPI", "jpeg/grey_progressive.jpg", "jpeg/grey_progressive.pgm", 61, 45, 8, 8},
    {"IFJPEG.SPI", "jpeg/cmyk.jpg", "jpeg/cmyk.ppm", 61, 45, 32, 24},
    {"IFGIF.SPI", "gif/full_screen.gif", "gif/full_screen.ppm", 61, 45, 6, 8},
    {"IFGIF.SPI", "gif/full_screen_interlaced.gif", "gif/full_screen_interlaced.ppm", 61, 45, 6, 8},
    {"IFGIF.SPI", "gif/framed.gif", "gif/framed.ppm", 40, 30, 4, 32, 0, "gif/framed_alpha.pgm"},
    {"IFGIF.SPI", "gif/framed_interlaced.gif", "gif/framed_interlaced.ppm", 40, 30, 4, 8},
    {"IFGIF.SPI", "gif/zero_screen.gif", "gif/zero_screen.ppm", 12, 11, 2, 8},
    {"IFTIFF.SPI", "tiff/bilevel_g4.tif", "tiff/bilevel_g4.ppm", 37, 29, 1, 24},
    {"IFTIFF.SPI", "tiff/palette4_lzw.tif", "tiff/palette4_lzw.ppm", 37, 29, 4, 24},
    {"IFTIFF.SPI", "tiff/palette8.tif", "tiff/palette8.ppm", 37, 29, 8, 24},
    {"IFTIFF.SPI", "tiff/grey8.tif", "tiff/grey8.ppm", 37, 29, 8, 24},
    {"IFTIFF.SPI", "tiff/rgb8.tif", "tiff/rgb8.ppm", 37, 29, 24, 24},
    {"IFTIFF.SPI", "tiff/rgb8_deflate_msb.tif", "tiff/rgb8_deflate_msb.ppm", 37, 29, 24, 24},
    {"IFTIFF.SPI", "tiff/rgb8_tiled_lzw.tif", "tiff/rgb8_tiled_lzw.ppm", 37, 29, 24, 24},
    {"IFTIFF.SPI", "tiff/rgb8_planar.tif", "tiff/rgb8_planar.ppm", 37, 29, 24, 24},
    {"IFTIFF.SPI", "tiff/rgb16_deflate.tif", "tiff/rgb16_deflate.ppm", 37, 29, 48, 24},
    {"IFTIFF.SPI", "tiff/rgba8_lzw.tif", "tiff/rgba8_lzw.ppm", 37, 29, 32, 32, 0, "tiff/rgba8_lzw_alpha.pgm"},
};

// Only the fixture goes into the name, and GoogleTest wants names to be unique, so a table may
// list a fixture once. "jpeg/grey.jpg" becomes "jpeg_grey_jpg".
std::string pictureName(const Picture &p)
{
    std::string name = p.fixture;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

const SusiePlugin &loadedPlugin(const char *fileName)
{
    const SusiePlugin &p = plugin(fileName);
    // The failure is recorded without ending the test, so callers still assert loaded() before
    // they use the functions.
    if (!p.loaded())
        ADD_FAILURE() << fileName << " did not load: " << p.loadError.toStdString();
    return p;
}

// The ASSERTs return from this helper only. A caller carries on after a failed decode and has to
// look at the result again before it touches the pixels.
void expectWellFormedDib(const Decoded &decoded, int width, int height, int bitCount)
{
    ASSERT_EQ(decoded.result, SUSIE_SUCCESS);
    ASSERT_NE(decoded.info, nullptr);
    ASSERT_NE(decoded.bits, nullptr);
    const SusieBitmapInfoHeader &h = decoded.header();
    // 32 bits carry alpha, described by bit fields in a version 4 header.
    const bool alpha = bitCount == 32;
    EXPECT_EQ(h.biSize, alpha ? 108u : 40u);
    EXPECT_EQ(h.biWidth, width);
    EXPECT_EQ(h.biHeight, height); // positive: bottom-up
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, bitCount);
    // In a DIB header 0 means plain uncompressed pixels and 3 means that bit fields say where each
    // channel lies.
    EXPECT_EQ(h.biCompression, alpha ? 3u : 0u);
    // Rows are padded to whole 32-bit units. For 61 pixels of 24 bits: 1464 + 31 is 1495, / 32
    // gives 46, * 4 gives 184 bytes, and 45 rows make 8280.
    EXPECT_EQ(h.biSizeImage, unsigned((width * bitCount + 31) / 32 * 4 * height));
    // A palette has its full length whatever the source used: an 8-bit DIB has 256 entries even
    // for a 6-bit GIF. Deeper pictures have none.
    EXPECT_EQ(h.biClrUsed, bitCount <= 8 ? 1u << bitCount : 0u);
}

class PictureDecoding : public ::testing::TestWithParam<Picture> {};

TEST_P(PictureDecoding, ReportsSizeAndDepth)
{
    const Picture &picture = GetParam();
    const SusiePlugin &p = loadedPlugin(picture.plugin);
    ASSERT_TRUE(p.loaded());
    PictureInfo info;
    // A recognisable fill instead of zeros, so that a field the plug-in forgets does not pass for
    // a deliberate 0 or null.
    std::memset(&info, 0xAB, sizeof info);
    const QByteArray path = QFile::encodeName(fixturePath(picture.fixture));
    ASSERT_EQ(p.getPictureInfo(path.constData(), 0, SUSIE_INPUT_FILE, &info), SUSIE_SUCCESS);
    EXPECT_EQ(info.left, 0);
    EXPECT_EQ(info.top, 0);
    EXPECT_EQ(info.width, picture.width);
    EXPECT_EQ(info.height, picture.height);
    EXPECT_EQ(info.colorDepth, picture.colorDepth);
    // No handle comes with the information, so the host has nothing to free after this call.
    EXPECT_EQ(info.hInfo, nullptr);
    if (picture.dotsPerInch) {
        EXPECT_EQ(info.x_density, picture.dotsPerInch);
        EXPECT_EQ(info.y_density, picture.dotsPerInch);
    }

    const QByteArray bytes = readFixture(picture.fixture);
    PictureInfo fromMemory{};
    ASSERT_EQ(p.getPictureInfo(bytes.constData(), long(bytes.size()), SUSIE_INPUT_MEMORY, &fromMemory), SUSIE_SUCCESS);
    // One structure started as 0xAB and the other as zeros, so they match only if the plug-in
    // writes all of it, including bytes between fields, and reports the same from both inputs.
    EXPECT_EQ(std::memcmp(&fromMemory, &info, sizeof info), 0);
}

TEST_P(PictureDecoding, MatchesTheReferenceFromAFile)
{
    const Picture &picture = GetParam();
    const SusiePlugin &p = loadedPlugin(picture.plugin);
    ASSERT_TRUE(p.loaded());
    const auto decoded = decode(p.getPicture, picture.fixture, Input::File);
    expectWellFormedDib(*decoded, picture.width, picture.height, picture.bitCount);
    // Without a successful decode there is no image to convert, and the helper above has already
    // reported the failure.
    if (decoded->result == SUSIE_SUCCESS)
        EXPECT_EQ(differences(decoded->toImage(), referenceImage(picture.reference)).toStdString(), "");
}

// TIFF files hold positions counted from their own start. Read from the middle of another file,
// these must be counted from the offset, or the decoder would pick up foreign bytes.
TEST_P(PictureDecoding, MatchesTheReferenceFromAFileAtAnOffset)
{
    const Picture &picture = GetParam();
    const SusiePlugin &p = loadedPlugin(picture.plugin);
    ASSERT_TRUE(p.loaded());
    const auto decoded = decode(p.getPicture, picture.fixture, Input::FileAtOffset);
    expectWellFormedDib(*decoded, picture.width, picture.height, picture.bitCount);
    if (decoded->result == SUSIE_SUCCESS)
        EXPECT_EQ(differences(decoded->toImage(), referenceImage(picture.reference)).toStdString(), "");
}

TEST_P(PictureDecoding, MatchesTheReferenceFromMemory)
{
    const Picture &picture = GetParam();
    const SusiePlugin &p = loadedPlugin(picture.plugin);
    ASSERT_TRUE(p.loaded());
    const auto decoded = decode(p.getPicture, picture.fixture, Input::Memory);
    expectWellFormedDib(*decoded, picture.width, picture.height, picture.bitCount);
    if (decoded->result == SUSIE_SUCCESS)
        EXPECT_EQ(differences(decoded->toImage(), referenceImage(picture.reference)).toStdString(), "");
}

TEST_P(PictureDecoding, KeepsTheTransparencyOfTheFile)
{
    const Picture &picture = GetParam();
    const SusiePlugin &p = loadedPlugin(picture.plugin);
    ASSERT_TRUE(p.loaded());
    const auto decoded = decode(p.getPicture, picture.fixture, Input::File);
    // Fatal, because a failed decode has no alpha to extract.
    ASSERT_EQ(decoded->result, SUSIE_SUCCESS);
    // The others are opaque by their depth, which the checks of the DIB cover.
    if (!picture.alphaReference)
        return;
    const QImage alpha = decoded->alphaImage();
    const QImage expected = referenceImage(picture.alphaReference);
    EXPECT_EQ(differences(alpha.convertToFormat(QImage::Format_RGB888), expected).toStdString(), "");
}

// Row padding is part of the handle the host gets; it must not carry leftovers.
TEST_P(PictureDecoding, ZeroesTheRowPadding)
{
    const Picture &picture = GetParam();
    const SusiePlugin &p = loadedPlugin(picture.plugin);
    ASSERT_TRUE(p.loaded());
    const auto decoded = decode(p.getPicture, picture.fixture, Input::Memory);
    ASSERT_EQ(decoded->result, SUSIE_SUCCESS);
    // Exact for the 8, 24 and 32 bits in the table, where a pixel takes whole bytes. 37 pixels of
    // 24 bits use 111 bytes of a 112-byte stride, leaving one to check; 40 pixels of 32 bits fill
    // their 160 bytes, and the inner loop does nothing.
    const int used = picture.width * picture.bitCount / 8;
    const int stride = (used + 3) / 4 * 4;
    const auto *bits = static_cast<const unsigned char *>(decoded->bits);
    // y counts stored rows, so the row in a failure message is counted from the bottom of the
    // picture.
    for (int y = 0; y < picture.height; ++y)
        for (int x = used; x < stride; ++x)
            ASSERT_EQ(bits[y * stride + x], 0) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(Susie, PictureDecoding, ::testing::ValuesIn(kPictures),
                         [](const auto &info) { return pictureName(info.param); });

// There is no size here because the listed fixtures are all 61 x 45 and share one preview size. A
// fixture of another size would need its own width and height.
struct Preview {
    const char *fixture;
    const char *reference;
    int bitCount;
};

// djpeg -scale 1/4 does the same DCT scaling, so the previews must match it exactly.
const Preview kPreviews[] = {
    {"jpeg/colour_baseline.jpg", "jpeg/colour_baseline_quarter.ppm", 24},
    {"jpeg/colour_progressive.jpg", "jpeg/colour_progressive_quarter.ppm", 24},
    {"jpeg/grey.jpg", "jpeg/grey_quarter.pgm", 8},
    {"jpeg/grey_progressive.jpg", "jpeg/grey_progressive_quarter.pgm", 8},
    {"jpeg/cmyk.jpg", "jpeg/cmyk_quarter.ppm", 24},
};

class JpegPreview : public ::testing::TestWithParam<Preview> {};

TEST_P(JpegPreview, IsAQuarterOfEachSideAsDjpegScalesIt)
{
    const SusiePlugin &p = loadedPlugin("IFJPEG.SPI");
    ASSERT_TRUE(p.loaded());
    for (Input input : {Input::File, Input::Memory}) {
        const auto decoded = decode(p.getPreview, GetParam().fixture, input);
        // 61 x 45 rounds up to 16 x 12.
        expectWellFormedDib(*decoded, 16, 12, GetParam().bitCount);
        if (decoded->result == SUSIE_SUCCESS)
            EXPECT_EQ(differences(decoded->toImage(), referenceImage(GetParam().reference)).toStdString(), "");
    }
}

// pictureName reads only the fixture, so the other fields are placeholders.
INSTANTIATE_TEST_SUITE_P(Susie, JpegPreview, ::testing::ValuesIn(kPreviews), [](const auto &info) {
    return pictureName(Picture{"", info.param.fixture, "", 0, 0, 0, 0});
});

// The host may ask the preview for a half, a quarter or an eighth of each side in the flag; the
// DCT's sizes round up. A quarter is also what the plug-in chooses when asked for nothing, and a
// reduction out of its reach; the quarter asked for is the reference decode itself.
struct Reduction {
    // Each side is divided by 2 to the power of k and rounded up: for 61 x 45, 1 gives 31 x 23 and
    // 3 gives 8 x 6. 0 and 7 fall back to the quarter, 16 x 12.
    unsigned int k;
    int width, height;
};

class JpegPreviewReduction : public ::testing::TestWithParam<Reduction> {};

TEST_P(JpegPreviewReduction, GivesTheSizeAskedFor)
{
    const SusiePlugin &p = loadedPlugin("IFJPEG.SPI");
    ASSERT_TRUE(p.loaded());
    const Reduction &r = GetParam();
    const QByteArray bytes = readFixture(QStringLiteral("jpeg/colour_baseline.jpg"));
    for (unsigned int input : {SUSIE_INPUT_MEMORY, SUSIE_INPUT_FILE}) {
        Decoded decoded;
        const QByteArray path = QFile::encodeName(fixturePath(QStringLiteral("jpeg/colour_baseline.jpg")));
        // The reduction sits above the input kind, so both travel in one flag without disturbing
        // each other.
        const unsigned int flag = input | (r.k << SUSIE_PREVIEW_SCALE_SHIFT);
        // The second argument changes its meaning with the input: the number of bytes for memory,
        // an offset of 0 for the file.
        decoded.result = input == SUSIE_INPUT_MEMORY
                             ? p.getPreview(bytes.constData(), long(bytes.size()), flag, &decoded.info, &decoded.bits, nullptr, 0)
                             : p.getPreview(path.constData(), 0, flag, &decoded.info, &decoded.bits, nullptr, 0);
        expectWellFormedDib(decoded, r.width, r.height, 24);
        // A reference exists only for the quarter, and a width of 16 picks out the rows that end
        // up there, with k of 0, 2 and 7. The other sizes have just their header checked.
        if (decoded.result == SUSIE_SUCCESS && r.width == 16)
            EXPECT_EQ(differences(decoded.toImage(), referenceImage(QStringLiteral("jpeg/colour_baseline_quarter.ppm"))).toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Susie, JpegPreviewReduction,
                         ::testing::Values(Reduction{0, 16, 12}, Reduction{1, 31, 23}, Reduction{2, 16, 12}, Reduction{3, 8, 6},
                                           Reduction{7, 16, 12}),
                         [](const auto &info) { return "Reduction" + std::to_string(info.param.k); });

TEST(SusiePreview, IsNotOfferedForGifOrTiff)
{
    for (const char *fileName : {"IFGIF.SPI", "IFTIFF.SPI"}) {
        const SusiePlugin &p = loadedPlugin(fileName);
        ASSERT_TRUE(p.loaded());
        // Each plug-in gets a picture of its own format, so the refusal is about the preview and
        // not about an unknown format. The name is compared as a string because comparing two char
        // pointers would compare addresses.
        const char *fixture = std::string(fileName) == "IFGIF.SPI" ? "gif/full_screen.gif" : "tiff/rgb8.tif";
        const auto decoded = decode(p.getPreview, fixture, Input::Memory);
        EXPECT_EQ(decoded->result, SUSIE_NOT_IMPLEMENTED) << fileName;
        EXPECT_EQ(decoded->info, nullptr);
        EXPECT_EQ(decoded->bits, nullptr);
    }
}

// The committed file with 128 foreign bytes in front, as an archive reader would point at it.
TEST(SusieOffset, ReadsThePictureWhereTheOffsetSays)
{
    const SusiePlugin &p = loadedPlugin("IFJPEG.SPI");
    ASSERT_TRUE(p.loaded());
    const QByteArray path = QFile::encodeName(fixturePath("jpeg/after_128_bytes.bin"));

    PictureInfo info{};
    ASSERT_EQ(p.getPictureInfo(path.constData(), 128, SUSIE_INPUT_FILE, &info), SUSIE_SUCCESS);
    EXPECT_EQ(info.width, 61);
    EXPECT_EQ(info.height, 45);

    Decoded atOffset;
    atOffset.result = p.getPicture(path.constData(), 128, SUSIE_INPUT_FILE, &atOffset.info, &atOffset.bits, nullptr, 0);
    ASSERT_EQ(atOffset.result, SUSIE_SUCCESS);
    // Behind the foreign bytes lies the same picture as colour_baseline.jpg, so its reference
    // serves here too.
    EXPECT_EQ(differences(atOffset.toImage(), referenceImage("jpeg/colour_baseline.ppm")).toStdString(), "");

    Decoded atStart;
    // From offset 0 the plug-in meets the foreign bytes and must refuse: it does not search ahead
    // for a picture that starts later.
    atStart.result = p.getPicture(path.constData(), 0, SUSIE_INPUT_FILE, &atStart.info, &atStart.bits, nullptr, 0);
    EXPECT_EQ(atStart.result, SUSIE_UNKNOWN_FORMAT);
    EXPECT_EQ(atStart.info, nullptr);
    EXPECT_EQ(p.getPictureInfo(path.constData(), 0, SUSIE_INPUT_FILE, &info), SUSIE_UNKNOWN_FORMAT);
}

// Only the low three bits of the flag choose the input.
TEST(SusieFlags, IgnoreTheBitsAboveTheInputKind)
{
    const SusiePlugin &p = loadedPlugin("IFGIF.SPI");
    ASSERT_TRUE(p.loaded());
    const QByteArray bytes = readFixture("gif/framed.gif");
    Decoded decoded;
    // The upper sixteen bits are all set while the low ones still say memory. A plug-in comparing
    // the whole flag would not recognise the input kind.
    decoded.result = p.getPicture(bytes.constData(), long(bytes.size()), 0xFFFF0000u | SUSIE_INPUT_MEMORY,
                                  &decoded.info, &decoded.bits, nullptr, 0);
    ASSERT_EQ(decoded.result, SUSIE_SUCCESS);
    EXPECT_EQ(differences(decoded.toImage(), referenceImage("gif/framed.ppm")).toStdString(), "");
}

}
