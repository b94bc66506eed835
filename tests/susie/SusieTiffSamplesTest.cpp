// IFTIFF.SPI on TIFFs the test writes with libtiff: tiled pictures read from a file as from
// memory, signed samples read as signed, and integer depths and float samples that libtiff's
// RGBA reader does not take widened to 8 bits; every pixel compared with its expected colour.
#include "CaseNames.h"
#include "SusiePlugin.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

using namespace susietest;

namespace {

// How one test TIFF is stored. The cases fill it by position, so adding or reordering fields
// changes what their initialisers mean.
struct Layout
{
    int width = 5;
    int height = 3;
    int samples = 1;        // per pixel
    int bits = 8;           // per sample
    int format = SAMPLEFORMAT_UINT;
    int photometric = PHOTOMETRIC_MINISBLACK;
    int tile = 0;           // tile side, 0 for strips
    bool planes = false;    // PLANARCONFIG_SEPARATE
    int compression = COMPRESSION_NONE;
    // Written as a tag only: the pixels are stored in the order they are sampled, without being
    // turned.
    int orientation = ORIENTATION_TOPLEFT;
};

// The sample value the test writes at (x, y, channel), as a double; integer formats take
// whole numbers within their range.
using Sampler = std::function<double(int x, int y, int c)>;

// Appends one sample to out. bitPos counts the bits written since the start of the row and decides
// where a sample of odd depth continues within the last byte.
void putSample(std::vector<uint8_t> &out, size_t &bitPos, const Layout &l, double v)
{
    if (l.format == SAMPLEFORMAT_IEEEFP) {
        // Any float depth other than 32 is written as an 8-byte double, so bits has to be 32 or 64
        // here.
        if (l.bits == 32) {
            const float f = float(v);
            out.resize(out.size() + 4);
            std::memcpy(out.data() + out.size() - 4, &f, 4);
        } else {
            out.resize(out.size() + 8);
            std::memcpy(out.data() + out.size() - 8, &v, 8);
        }
        bitPos += size_t(l.bits);
        return;
    }
    // Going through int64_t keeps negative values in two's complement before the mask cuts them to
    // size: -32768 in 16 bits becomes 0x8000. The 64-bit mask is separate because shifting a
    // 64-bit value by 64 is undefined.
    const uint64_t raw = uint64_t(int64_t(v)) & (l.bits == 64 ? ~uint64_t(0) : (uint64_t(1) << l.bits) - 1);
    if (l.bits % 8 == 0) {
        // Whole bytes in the machine's order: libtiff writes native order, as it swabs nothing here.
        for (int b = 0; b < l.bits / 8; ++b)
            out.push_back(uint8_t(raw >> (8 * b)));
        bitPos += size_t(l.bits);
        return;
    }
    // Packs the highest bit first and starts a new byte whenever the last is full. A 12-bit 0xABC
    // at the start of a row gives 0xAB 0xC0, and the next sample fills the low four bits of the
    // second byte.
    for (int b = l.bits - 1; b >= 0; --b, ++bitPos) {
        if (bitPos % 8 == 0)
            out.push_back(0);
        if ((raw >> b) & 1)
            out.back() |= uint8_t(0x80 >> (bitPos % 8));
    }
}

// The samples of one strip or tile: rows padded to whole bytes.
std::vector<uint8_t> block(const Layout &l, int x0, int y0, int w, int h, int plane, const Sampler &sample)
{
    std::vector<uint8_t> out;
    for (int y = y0; y < y0 + h; ++y) {
        // Starting from 0 makes the next packed sample open a new byte, which is what pads the row
        // before it. Five 12-bit samples are 60 bits and take 8 bytes, the last four bits staying
        // zero.
        size_t bitPos = 0;
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < l.samples; ++c) {
                // With separate planes a block holds one channel only; with interleaved samples
                // plane has no effect.
                if (l.planes && c != plane)
                    continue;
                // Tiles are stored at full size even where they reach past the picture. Those
                // pixels are zero, and the sampler is not asked for coordinates outside.
                const bool inside = x < l.width && y < l.height;
                putSample(out, bitPos, l, inside ? sample(x, y, c) : 0);
            }
    }
    return out;
}

// Writes the picture and returns its path, or an empty string when the file cannot be created.
QString writeTiff(const QString &path, const Layout &l, const Sampler &sample)
{
    TIFF *t = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!t)
        return {};
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(l.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(l.height));
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(l.samples));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(l.bits));
    TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, uint16_t(l.format));
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, uint16_t(l.photometric));
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, uint16_t(l.planes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG));
    TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(l.compression));
    TIFFSetField(t, TIFFTAG_ORIENTATION, uint16_t(l.orientation));
    // A fourth sample has to be declared as an extra one, here straight alpha, since RGB accounts
    // for just three.
    if (l.samples == 4) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, uint16_t(1), &extra);
    }
    // Interleaved samples go out in a single pass; separate planes need one pass per channel.
    const int planes = l.planes ? l.samples : 1;
    if (l.tile) {
        TIFFSetField(t, TIFFTAG_TILEWIDTH, uint32_t(l.tile));
        TIFFSetField(t, TIFFTAG_TILELENGTH, uint32_t(l.tile));
        for (int p = 0; p < planes; ++p)
            for (int y = 0; y < l.height; y += l.tile)
                for (int x = 0; x < l.width; x += l.tile) {
                    // A 20 x 18 picture with 16-pixel tiles has origins 0 and 16 both ways, so
                    // four tiles; the one at (16, 16) holds 4 x 2 picture pixels and the rest is
                    // filling.
                    std::vector<uint8_t> b = block(l, x, y, l.tile, l.tile, p, sample);
                    TIFFWriteEncodedTile(t, TIFFComputeTile(t, uint32_t(x), uint32_t(y), 0, uint16_t(p)), b.data(),
                                         tmsize_t(b.size()));
                }
    } else {
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, uint32_t(2));
        for (int p = 0; p < planes; ++p)
            for (int y = 0; y < l.height; y += 2) {
                // The last strip is cut to the rows left: with a height of 3, the strip at y = 2
                // has one row.
                std::vector<uint8_t> b = block(l, 0, y, l.width, std::min(2, l.height - y), p, sample);
                // The plane is part of the strip number. With 3 rows in strips of 2 there are two
                // strips per plane, so y = 2 of plane 1 is strip 1 + 2 = 3.
                TIFFWriteEncodedStrip(t, TIFFComputeStrip(t, uint32_t(y), uint16_t(p)), b.data(), tmsize_t(b.size()));
            }
    }
    // Closing writes the directory, without which the file cannot be read, so the path is returned
    // only afterwards.
    TIFFClose(t);
    return path;
}

// sample is asked in stored coordinates, expected in those of the decoded picture. They differ
// when orientation is set: stored from the bottom right, the decoded (0, 0) of a 5 x 3 picture is
// the stored (4, 2).
struct TiffCase
{
    const char *what;
    Layout layout;
    Sampler sample;
    std::function<QRgb(int x, int y)> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the description instead of the raw
// bytes of the case.
void PrintTo(const TiffCase &c, std::ostream *out) { *out << c.what; }

// Maps 0..max to 0..255, rounded to nearest: 512 of 1023 is 127.6 and becomes 128.
int scaled(double v, double max) { return int(std::lround(v * 255.0 / max)); }
QRgb grey(int v) { return qRgb(v, v, v); }

// Values spread over the whole range of an n-bit sample, from (0,0) to the last pixel.
double spread(int x, int y, double max) { return std::round(max * double(y * 5 + x) / 14.0); }

// Cases built on spread must stay 5 x 3, as it counts five pixels to a row and reaches its maximum
// at index 14. Signed samples are expected with their lowest value as black: index 7 of the 16-bit
// grey is stored as 0 and comes out as 128. Floats beyond 0 to 1 are stretched from their minimum
// to their maximum: -100 to 180 puts 40, at index 7, halfway, again 128.
const TiffCase kCases[] = {
    {"RGB in tiles larger than the picture", {5, 3, 3, 8, SAMPLEFORMAT_UINT, PHOTOMETRIC_RGB, 16},
     [](int x, int y, int c) { return double((x * 50 + y * 20 + c * 70) % 256); },
     [](int x, int y) { return qRgb((x * 50 + y * 20) % 256, (x * 50 + y * 20 + 70) % 256, (x * 50 + y * 20 + 140) % 256); }},
    {"grey in four tiles, LZW", {20, 18, 1, 8, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISBLACK, 16, false, COMPRESSION_LZW},
     [](int x, int y, int) { return double((x * 11 + y * 3) % 256); },
     [](int x, int y) { return grey((x * 11 + y * 3) % 256); }},
    {"signed 16-bit grey", {5, 3, 1, 16, SAMPLEFORMAT_INT},
     [](int x, int y, int) { return spread(x, y, 65535) - 32768; },
     [](int x, int y) { return grey(scaled(spread(x, y, 65535), 65535)); }},
    {"signed 16-bit grey stored mirrored and upside down", {5, 3, 1, 16, SAMPLEFORMAT_INT, PHOTOMETRIC_MINISBLACK, 0, false,
                                                            COMPRESSION_NONE, ORIENTATION_BOTRIGHT},
     [](int x, int y, int) { return spread(x, y, 65535) - 32768; },
     [](int x, int y) { return grey(scaled(spread(4 - x, 2 - y, 65535), 65535)); }},
    {"8-bit grey stored upside down, as the other reader turns it", {5, 3, 1, 8, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISBLACK, 0,
                                                                     false, COMPRESSION_NONE, ORIENTATION_BOTLEFT},
     [](int x, int y, int) { return spread(x, y, 255); },
     [](int x, int y) { return grey(int(spread(x, 2 - y, 255))); }},
    {"signed 8-bit grey in tiles", {5, 3, 1, 8, SAMPLEFORMAT_INT, PHOTOMETRIC_MINISBLACK, 16},
     [](int x, int y, int) { return spread(x, y, 255) - 128; },
     [](int x, int y) { return grey(scaled(spread(x, y, 255), 255)); }},
    {"signed 16-bit RGB", {5, 3, 3, 16, SAMPLEFORMAT_INT, PHOTOMETRIC_RGB},
     [](int x, int y, int c) { return c == 1 ? -32768 : spread(x, y, 65535) - 32768; },
     [](int x, int y) { const int v = scaled(spread(x, y, 65535), 65535); return qRgb(v, 0, v); }},
    {"12-bit grey", {5, 3, 1, 12},
     [](int x, int y, int) { return spread(x, y, 4095); },
     [](int x, int y) { return grey(scaled(spread(x, y, 4095), 4095)); }},
    {"10-bit RGB", {5, 3, 3, 10, SAMPLEFORMAT_UINT, PHOTOMETRIC_RGB},
     [](int x, int y, int c) { return c == 0 ? spread(x, y, 1023) : c == 1 ? 1023 - spread(x, y, 1023) : 512; },
     [](int x, int y) { return qRgb(scaled(spread(x, y, 1023), 1023), scaled(1023 - spread(x, y, 1023), 1023), scaled(512, 1023)); }},
    {"12-bit grey, white is zero", {5, 3, 1, 12, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISWHITE},
     [](int x, int y, int) { return spread(x, y, 4095); },
     [](int x, int y) { return grey(255 - scaled(spread(x, y, 4095), 4095)); }},
    {"32-bit unsigned grey", {5, 3, 1, 32},
     [](int x, int y, int) { return spread(x, y, 4294967295.0); },
     [](int x, int y) { return grey(scaled(spread(x, y, 4294967295.0), 4294967295.0)); }},
    {"24-bit grey in tiles", {5, 3, 1, 24, SAMPLEFORMAT_UINT, PHOTOMETRIC_MINISBLACK, 16},
     [](int x, int y, int) { return spread(x, y, 16777215); },
     [](int x, int y) { return grey(scaled(spread(x, y, 16777215), 16777215)); }},
    {"32-bit float grey from 0 to 1", {5, 3, 1, 32, SAMPLEFORMAT_IEEEFP},
     [](int x, int y, int) { return double(y * 5 + x) / 14.0; },
     [](int x, int y) { return grey(int(std::lround(double(y * 5 + x) / 14.0 * 255.0))); }},
    {"32-bit float RGB in planes", {5, 3, 3, 32, SAMPLEFORMAT_IEEEFP, PHOTOMETRIC_RGB, 0, true},
     [](int x, int y, int c) { return c == 2 ? 1.0 : c == 1 ? 0.0 : double(y * 5 + x) / 14.0; },
     [](int x, int y) { return qRgb(int(std::lround(double(y * 5 + x) / 14.0 * 255.0)), 0, 255); }},
    {"32-bit float grey beyond 0 to 1 stretched over its own range", {5, 3, 1, 32, SAMPLEFORMAT_IEEEFP},
     [](int x, int y, int) { return -100.0 + 20.0 * (y * 5 + x); },
     [](int x, int y) { return grey(int(std::lround(double(y * 5 + x) / 14.0 * 255.0))); }},
};

class TiffSamples : public ::testing::TestWithParam<TiffCase>
{
};

TEST_P(TiffSamples, DecodeFromAFileAndFromMemoryToTheExpectedColours)
{
    const TiffCase &c = GetParam();
    const SusiePlugin &p = plugin(QStringLiteral("IFTIFF.SPI"));
    ASSERT_TRUE(p.loaded()) << p.loadError.toStdString();
    // Has to outlive the decode from the file, since its destructor deletes the picture.
    QTemporaryDir folder;
    const QString path = writeTiff(folder.filePath(QStringLiteral("picture.tif")), c.layout, c.sample);
    ASSERT_FALSE(path.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    // Calls the entry directly, because decode looks its files up among the fixtures and this one
    // is in a temporary folder.
    auto fromFile = std::make_unique<Decoded>();
    fromFile->result = p.getPicture(QFile::encodeName(path).constData(), 0, SUSIE_INPUT_FILE, &fromFile->info,
                                    &fromFile->bits, nullptr, 0);
    const auto fromMemory = decodeBytes(p.getPicture, bytes);
    for (const Decoded *d : {fromFile.get(), fromMemory.get()}) {
        SCOPED_TRACE(d == fromFile.get() ? "from a file" : "from memory");
        // Has to hold before toImage, which reads the header through info; a failure ends the test
        // here.
        ASSERT_EQ(d->result, SUSIE_SUCCESS);
        const QImage image = d->toImage();
        // Checked first so that the loops ask expected only for pixels the layout has.
        ASSERT_EQ(image.size(), QSize(c.layout.width, c.layout.height));
        // Stops at the first wrong pixel. Comparing colour names such as #ff0080 leaves alpha out
        // and makes the failure message readable.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(QColor(image.pixel(x, y)).name().toStdString(), QColor(c.expected(x, y)).name().toStdString())
                    << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TiffSamples, ::testing::ValuesIn(kCases), naming::ByWhat());

} // namespace
