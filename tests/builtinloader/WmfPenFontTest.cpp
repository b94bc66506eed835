// Metafile pens and fonts as the picture's maker saw them: a geometric pen is never thinner
// than a device pixel (width 0 stays the cosmetic one-pixel pen), and a face the system lacks
// takes its serif, monospace or sans family by the pitch-and-family byte and the name.
#include "CaseNames.h"
#include "MetafileWriter.h"
#include "platform/WmfFontFamily.h"
#include "platform/WmfRenderer.h"

#include <QFontDatabase>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Writes small metafiles with plainMetafile, draws them through lv::WmfRenderer on a white square
// and judges the pixels. The pen cases count the black rows that a horizontal line covers. The
// face cases draw one text twice, once with the missing face and once with a generic family, and
// want no pixel to differ. The last test asks genericFamilyOf directly, without drawing.
constexpr uint16_t CreatePen = 0x02FA, CreateFont = 0x02FB, Select = 0x012D, MoveTo = 0x0214, LineTo = 0x0213,
                   TextOut = 0x0521;

// The target rectangle is the whole image, so one logical unit takes side / window pixels when the
// metafile has a square window.
QImage rendered(const QByteArray &metafile, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    lv::WmfRenderer(metafile).render(painter, QRectF(0, 0, side, side));
    return image;
}

struct PenCase
{
    const char *what;
    uint16_t window;   // logical units across the picture
    int side;          // device pixels across
    uint16_t penWidth; // logical units
    // Chosen so that the pen's edges fall between pixel rows: 505 of 1000 units on 100 px is 50.5,
    // and a 3 px pen there covers exactly rows 49 to 51.
    double lineAt;     // logical y of the horizontal line
    int rows;          // black rows it must cover in the middle column
};

void PrintTo(const PenCase &c, std::ostream *out) { *out << c.what; }

class MetafilePen : public ::testing::TestWithParam<PenCase>
{
};

TEST_P(MetafilePen, CoversWholeDevicePixels)
{
    const PenCase &c = GetParam();
    const auto y = uint16_t(c.lineAt);
    // The pen is solid and black and takes slot 0, which the Select names. MoveTo and LineTo carry
    // y before x. The line leaves a tenth of the window free at both ends, so its caps stay far
    // from the middle column.
    const QImage image = rendered(plainMetafile({{CreatePen, {0, c.penWidth, 0, 0, 0}},
                                                 {Select, {0}},
                                                 {MoveTo, {y, uint16_t(c.window / 10)}},
                                                 {LineTo, {y, uint16_t(c.window - c.window / 10)}}},
                                                c.window),
                                  c.side);
    int black = 0, other = 0;
    for (int row = 0; row < c.side; ++row) {
        const QRgb p = image.pixel(c.side / 2, row);
        black += p == qRgb(0, 0, 0);
        // Counts greys as well, so a thin line smeared over two rows fails even if one row is
        // black.
        other += p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255);
    }
    EXPECT_EQ(black, c.rows);
    EXPECT_EQ(other, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, MetafilePen,
    ::testing::Values(PenCase{"a fifth of a pixel drawn one pixel wide", 1000, 100, 2, 505, 1},
                      PenCase{"half a pixel drawn one pixel wide", 2000, 100, 10, 1010, 1},
                      PenCase{"three pixels stay three", 1000, 100, 30, 505, 3},
                      PenCase{"width 0 is one pixel when reduced", 1000, 100, 0, 505, 1},
                      PenCase{"width 0 is one pixel when enlarged", 10, 100, 0, 5, 1},
                      PenCase{"width 1 enlarged ten times is ten pixels", 10, 100, 1, 5, 10}),
    naming::ByWhat());

// A CreateFontIndirect record: 24 units high, the pitch-and-family byte, the face in
// `charset` bytes.
std::vector<uint16_t> fontRecord(const QByteArray &face, uint8_t pitchAndFamily, uint8_t charset = 0)
{
    // Two byte-sized fields share a word, low byte first: the charset is the high byte after
    // strike-out, the pitch-and-family byte the high byte after quality. The negative height asks
    // for the height of the characters, not of the cell.
    std::vector<uint16_t> words{uint16_t(-24), 0, 0, 0, 400, 0, uint16_t(charset << 8), 0, uint16_t(pitchAndFamily << 8)};
    // The face field holds 32 bytes, the closing zero included.
    QByteArray name = face.left(31);
    name.append('\0');
    // Parameters are whole words: "sans-serif" with its zero has 11 bytes and gets a twelfth.
    if (name.size() % 2)
        name.append('\0');
    // Without uchar, bytes above 0x7F such as those of the Shift JIS name could be sign-extended
    // and spoil the other half of the word.
    for (int i = 0; i < name.size(); i += 2)
        words.push_back(uint16_t(uchar(name[i]) | uchar(name[i + 1]) << 8));
    return words;
}

QImage textPicture(const QByteArray &face, uint8_t pitchAndFamily, uint8_t charset = 0)
{
    const QByteArray text("Rig 1il0O");
    // The first word counts bytes, here 9; the text then takes 5 words, the last one filled up
    // with a zero.
    std::vector<uint16_t> out{uint16_t(text.size())};
    for (int i = 0; i < text.size(); i += 2)
        out.push_back(uint16_t(uchar(text[i]) | (i + 1 < text.size() ? uchar(text[i + 1]) << 8 : 0)));
    out.push_back(30); // y
    out.push_back(4);  // x
    return rendered(plainMetafile({{CreateFont, fontRecord(face, pitchAndFamily, charset)}, {Select, {0}}, {TextOut, out}},
                                  160),
                    160);
}

struct FaceCase
{
    const char *what;
    QByteArray face; // in the record's own bytes
    uint8_t pitchAndFamily;
    uint8_t charset;
    const char *drawnAs; // the generic family it must look like
};

void PrintTo(const FaceCase &c, std::ostream *out) { *out << c.what; }

class MissingFace : public ::testing::TestWithParam<FaceCase>
{
};

TEST_P(MissingFace, IsDrawnInTheSystemFamilyOfItsKind)
{
    const FaceCase &c = GetParam();
    // The record holds the one charset 128 name in Shift JIS, while the font database is asked in
    // Unicode.
    const QString face = c.charset == 128 ? QString::fromUtf8("ＭＳ 明朝") : QString::fromLatin1(c.face);
    if (QFontDatabase::hasFamily(face))
        GTEST_SKIP() << "this system has the face itself";
    // If two families drew alike, a match would not tell which of them was chosen.
    const QImage serif = textPicture("serif", 0), sans = textPicture("sans-serif", 0), mono = textPicture("monospace", 0);
    if (serif == sans || sans == mono || serif == mono)
        GTEST_SKIP() << "the system's generic families look alike";
    const QImage expected = textPicture(c.drawnAs, 0);
    const QImage image = textPicture(c.face, c.pitchAndFamily, c.charset);
    ASSERT_EQ(image.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differing += image.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0) << "drawn otherwise than " << c.drawnAs;
}

// A byte of 0x00 tells nothing, so the name must decide; 0x12, 0x22 and 0x31 carry the family in
// the high four bits and the pitch in the low two.
INSTANTIATE_TEST_SUITE_P(
    Faces, MissingFace,
    ::testing::Values(FaceCase{"Times New Roman by its name", "Times New Roman", 0x00, 0, "serif"},
                      FaceCase{"Times New Roman as FF_ROMAN", "Times New Roman", 0x12, 0, "serif"},
                      FaceCase{"Courier New by its name", "Courier New", 0x00, 0, "monospace"},
                      FaceCase{"Courier New as FF_MODERN", "Courier New", 0x31, 0, "monospace"},
                      FaceCase{"Arial by its name", "Arial", 0x00, 0, "sans-serif"},
                      FaceCase{"Arial as FF_SWISS", "Arial", 0x22, 0, "sans-serif"},
                      FaceCase{"an unknown face of fixed pitch", "Qwzx Print", 0x01, 0, "monospace"},
                      FaceCase{"an unknown face as FF_ROMAN", "Qwzx Book", 0x12, 0, "serif"},
                      FaceCase{"MS Mincho in Shift JIS", "\x82\x6c\x82\x72 \x96\xbe\x92\xa9", 0x00, 128, "serif"}),
    naming::ByWhat());

TEST(MetafileFace, ThePitchAndFamilyByteComesBeforeTheName)
{
    using lv::wmf::GenericFamily;
    using lv::wmf::genericFamilyOf;
    EXPECT_EQ(genericFamilyOf("Times New Roman", 0x22), GenericFamily::SansSerif);
    // Fixed pitch (low bits 1) outweighs the roman family in the high bits as well as the name.
    EXPECT_EQ(genericFamilyOf("Arial", 0x11), GenericFamily::Monospace);
    // The name also contains "Serif", so the sans test has to win over the serif one.
    EXPECT_EQ(genericFamilyOf("Microsoft Sans Serif", 0x00), GenericFamily::SansSerif);
    EXPECT_EQ(genericFamilyOf("Lucida Console", 0x00), GenericFamily::Monospace);
    EXPECT_EQ(genericFamilyOf("Comic Script", 0x40), GenericFamily::Cursive);
}

} // namespace
