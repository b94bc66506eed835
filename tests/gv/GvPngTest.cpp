// PNG pictures as libpng decodes them: 16-bit samples rounded to 8, a transparent colour (tRNS) as
// alpha, the same pixels on every run whatever memory held before.
#include "HeapPattern.h"
#include "PictureDecoder.h"
#include "PngFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using gvtest::PngSpec;

namespace {

// libpng's rounding of a 16-bit sample to 8 bits (png_set_scale_16).
int scaled(quint16 v) { return (v * 255 + 32895) >> 16; }

// `name` also becomes the file name and the label of a failure.
struct Case {
    const char *name;
    PngSpec spec;
    std::vector<QRgb> expected;   // ARGB, row by row
};

// 4 x 2 pictures; the second pixel of each is the transparent colour where there is one.
std::vector<Case> cases()
{
    std::vector<Case> c;
    {
        PngSpec s{4, 2, 16, 2, {}, {0x1234, 0x5678, 0x9ABC}, {}, false, 0};
        // The last pixel is one step off the transparent colour in blue: 0x9ABC and 0x9ABD both
        // round to 154, so a decoder that compared after rounding to 8 bits would wrongly clear
        // it. 0x00FF tells rounding from dropping the low byte: it gives 1, not 0.
        const quint16 px[8][3] = {{0xFFFF, 0, 0x8080}, {0x1234, 0x5678, 0x9ABC}, {0x00FF, 0x0100, 0x7F7F}, {1, 2, 3},
                                  {0x8000, 0x7FFF, 0x80FF}, {0x1234, 0x5678, 0x9ABC}, {0xFFFE, 0xFF7F, 0xFF80}, {0x1234, 0x5678, 0x9ABD}};
        std::vector<QRgb> e;
        for (const auto &p : px) {
            s.samples.insert(s.samples.end(), {p[0], p[1], p[2]});
            const bool clear = p[0] == 0x1234 && p[1] == 0x5678 && p[2] == 0x9ABC;
            e.push_back(qRgba(scaled(p[0]), scaled(p[1]), scaled(p[2]), clear ? 0 : 255));
        }
        c.push_back({"Rgb16WithTransparentColour", s, e});
        // The first case keeps its own copy of `s`, so only the next one is interlaced; the
        // expected pixels stay, as interlacing changes only their order in the file.
        s.interlaced = true;
        c.push_back({"Rgb16WithTransparentColourInterlaced", s, e});
    }
    {
        PngSpec s{4, 2, 16, 0, {0x0000, 0x4321, 0xFFFF, 0x8080, 0x4322, 0x4321, 0x7FFF, 0x0101}, {0x4321}, {}, false, 0};
        std::vector<QRgb> e;
        for (quint16 v : s.samples)
            e.push_back(qRgba(scaled(v), scaled(v), scaled(v), v == 0x4321 ? 0 : 255));
        c.push_back({"Grey16WithTransparentColour", s, e});
    }
    {
        PngSpec s{4, 2, 16, 6, {}, {}, {}, false, 0};
        std::vector<QRgb> e;
        for (int i = 0; i < 8; ++i) {
            // At i = 7 the four values are 63000, 16535, 1799 and 65534, all within 16 bits. i *
            // 257 rounds back to exactly i, and alpha runs from 0 to 255.
            const quint16 r = quint16(i * 9000), g = quint16(65535 - i * 7000), b = quint16(i * 257), a = quint16(i * 9362);
            s.samples.insert(s.samples.end(), {r, g, b, a});
            e.push_back(qRgba(scaled(r), scaled(g), scaled(b), scaled(a)));
        }
        c.push_back({"Rgba16", s, e});
    }
    {
        // Three alphas for four colours: PNG treats a palette entry past the end of tRNS as
        // opaque, so index 3 is expected with alpha 255.
        PngSpec s{4, 2, 2, 3, {0, 1, 2, 3, 3, 2, 1, 0}, {255, 0, 128}, {0xFF0000, 0x00FF00, 0x0000FF, 0x808080}, false, 0};
        const QRgb colours[4] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 0), qRgba(0, 0, 255, 128), qRgba(128, 128, 128, 255)};
        std::vector<QRgb> e;
        for (quint16 i : s.samples)
            e.push_back(colours[i]);
        c.push_back({"Palette2WithAlphas", s, e});
    }
    {
        PngSpec s{4, 2, 1, 0, {0, 1, 1, 0, 1, 0, 0, 1}, {}, {}, false, 0};
        std::vector<QRgb> e;
        for (quint16 v : s.samples)
            e.push_back(v ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        c.push_back({"Grey1", s, e});
    }
    return c;
}

TEST(GvPng, DecodesAsLibpngAndTheSameOnEveryRun)
{
    QTemporaryDir dir;
    for (const Case &c : cases()) {
        const QString path = dir.filePath(QLatin1String(c.name) + QStringLiteral(".png"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gvtest::pngOf(c.spec));
        file.close();
        // The pattern lives until the converted picture is made, so the whole decode runs under
        // it; 4 * 2 * 4 is the 32 bytes of eight ARGB pixels.
        const auto decoded = [&](unsigned char fill) {
            lv::test::HeapPattern pattern(fill, 4 * 2 * 4);
            return gv::decodeFile(path).convertToFormat(QImage::Format_ARGB32);
        };
        // 0x5a and 0xa5 differ in every bit, so a pixel byte left as the heap had it would differ
        // between the two pictures.
        const QImage first = decoded(0x5a), second = decoded(0xa5);
        ASSERT_EQ(first.size(), QSize(4, 2)) << c.name;
        EXPECT_EQ(first, second) << c.name;
        for (int i = 0; i < 8; ++i) {
            const QRgb got = first.pixel(i % 4, i / 4), want = c.expected[size_t(i)];
            // A transparent pixel has no colour to compare.
            if (qAlpha(want) == 0)
                EXPECT_EQ(qAlpha(got), 0) << c.name << " pixel " << i;
            else
                EXPECT_EQ(got, want) << c.name << " pixel " << i << ": " << std::hex << got << " for " << want;
        }
    }
}

} // namespace
