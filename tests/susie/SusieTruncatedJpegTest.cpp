// A JPEG cut short: IFJPEG.SPI hands back what libjpeg decodes of it, the rows that are there and
// the rest grey, as djpeg and other viewers show it; a file cut before any of its picture data
// still fails.
#include "SusiePlugin.h"

#include <QByteArray>
#include <QImage>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include <gtest/gtest.h>

using namespace susietest;

namespace {

struct QuietErrors {
    jpeg_error_mgr library;
    std::jmp_buf jump;
};

// libjpeg's own decode of the bytes (the default integer DCT, warnings let pass), as RGB888.
QImage libjpegDecode(const QByteArray &bytes)
{
    jpeg_decompress_struct d{};
    QuietErrors errors{};
    d.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<QuietErrors *>(c->err)->jump, 1); };
    errors.library.output_message = [](j_common_ptr) {};
    QImage image;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&d);
        return {};
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_RGB;
    d.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&d);
    image = QImage(int(d.output_width), int(d.output_height), QImage::Format_RGB888);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = image.scanLine(int(d.output_scanline));
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_destroy_decompress(&d);
    return image;
}

struct Cut {
    const char *fixture;
    bool bottomGrey;   // a progressive file cut in a later scan keeps the earlier scans there
};

class TruncatedJpeg : public ::testing::TestWithParam<Cut> {};

TEST_P(TruncatedJpeg, GivesThePartThatIsThereAndGreyBelow)
{
    const SusiePlugin &p = plugin("IFJPEG.SPI");
    ASSERT_TRUE(p.loaded());
    const Cut &cut = GetParam();
    const QByteArray bytes = readFixture(cut.fixture);
    const QImage reference = libjpegDecode(bytes);
    ASSERT_FALSE(reference.isNull());
    for (Input input : {Input::File, Input::Memory}) {
        const auto decoded = decode(p.getPicture, cut.fixture, input);
        ASSERT_EQ(decoded->result, SUSIE_SUCCESS);
        const QImage image = decoded->toImage();
        EXPECT_EQ(differences(image, reference).toStdString(), "");
        if (cut.bottomGrey)
            EXPECT_EQ(image.pixel(image.width() / 2, image.height() - 1), qRgb(128, 128, 128));
    }
}

INSTANTIATE_TEST_SUITE_P(Susie, TruncatedJpeg,
                         ::testing::Values(Cut{"jpeg/truncated_baseline.jpg", true},
                                           Cut{"jpeg/truncated_progressive.jpg", false}),
                         [](const auto &info) { return std::string(info.index == 0 ? "Baseline" : "Progressive"); });

TEST(TruncatedJpegWithoutData, AFileCutAtItsFirstScanStillFails)
{
    const SusiePlugin &p = plugin("IFJPEG.SPI");
    ASSERT_TRUE(p.loaded());
    const QByteArray whole = readFixture("jpeg/colour_baseline.jpg");
    const qsizetype scan = whole.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(scan, 0);
    const int headerLength = (uchar(whole[scan + 2]) << 8) | uchar(whole[scan + 3]);
    for (const qsizetype cut : {scan + 2 + headerLength, scan + 2 + headerLength - 3, scan - 40}) {
        const auto decoded = decodeBytes(p.getPicture, whole.left(cut));
        EXPECT_EQ(decoded->result, SUSIE_BROKEN_DATA) << "cut at " << cut;
        EXPECT_EQ(decoded->info, nullptr);
    }
}

} // namespace
