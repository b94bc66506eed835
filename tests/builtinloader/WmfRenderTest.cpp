// Metafiles drawn by our renderer: sizes from the headers and pixels at the places the
// drawing fixes (the layout of each fixture is described in make_wmf.py).
#include "CaseNames.h"
#include "MetafileWriter.h"
#include "PixelChecks.h"
#include "TestEnv.h"
#include "platform/BuiltinPictureReader.h"
#include "platform/VbError.h"
#include "platform/WmfRenderer.h"

#include <QFile>
#include <QPainter>
#include <QtEndian>

#include <utility>
#include <vector>

using lv::BuiltinPictureReader;
using pixels::colourAt;

namespace {

// Checks metafile drawing on fixture files and on metafiles put together in memory, mostly through
// BuiltinPictureReader and in the last tests through lv::WmfRenderer itself. The parameterised
// suites look at a size or a single pixel; the other tests count colours in an area or follow
// objects through their slots. Where playback must stop early, a red rectangle comes last in the
// records, and its absence is the proof. The header tests change bytes of a good file before
// handing it over.
QString fixture(const QString &name) { return testenv::fixture(QStringLiteral("builtin/") + name); }

QImage picture(const QString &name) { return BuiltinPictureReader::read(fixture(name)); }

QByteArray bytesOf(const QString &name)
{
    QFile f(fixture(name));
    // An ASSERT cannot stand in a function that returns a value; after a failed open the result is
    // empty and the test goes on with that.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

struct Size
{
    const char *name;
    QSize size;
};

class MetafileSize : public ::testing::TestWithParam<Size>
{
};

TEST_P(MetafileSize, ComesFromTheHeaderOrTheDrawing)
{
    const QImage image = picture(QLatin1String(GetParam().name));
    EXPECT_EQ(image.size(), GetParam().size);
    // The picture is opaque: it carries no alpha, even where nothing was drawn.
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

// Placeable files are sized at 96 pixels per inch, so 288 px are three inches, or 4320 units at
// 1440 per inch. The lambda is needed because a test name may not contain the dot of a file name.
INSTANTIATE_TEST_SUITE_P(Fixtures, MetafileSize,
                         ::testing::Values(Size{"shapes.wmf", {288, 192}},   // placeable box at 1440 per inch
                                           Size{"bitmaps.wmf", {200, 100}},  // placeable box at 96 per inch
                                           Size{"yup.wmf", {96, 96}},
                                           Size{"viewport.wmf", {200, 100}}, // plain: window extent
                                           Size{"bounds.wmf", {100, 50}}),   // plain: what it draws
                         [](const auto &info) { return naming::fromText(info.param.name); });

struct Pixel
{
    const char *name;
    int x, y;
    QColor colour;
    const char *what;
};

class MetafilePixel : public ::testing::TestWithParam<Pixel>
{
};

TEST_P(MetafilePixel, IsWhereTheRecordsPutIt)
{
    const Pixel &p = GetParam();
    // The fixture is read and drawn anew for each point, so the cases do not depend on one
    // another.
    EXPECT_TRUE(colourAt(picture(QLatin1String(p.name)), p.x, p.y, p.colour)) << p.what;
}

// Qt has no global colour for this one.
const QColor Orange(255, 128, 0);

// The points lie in a grid of cells of 96 x 64 px, three across and three down. A point inside a
// shape is paired with one just outside it, so a shape that is too large, shifted or wrongly
// filled fails as surely as a missing one. The pie, for instance, is probed 10 px to either side
// of x=144 and of y=160.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MetafilePixel,
    ::testing::Values(Pixel{"shapes.wmf", 48, 32, Qt::red, "filled rectangle"},
                      Pixel{"shapes.wmf", 4, 4, Qt::white, "background is white"},
                      Pixel{"shapes.wmf", 90, 32, Qt::white, "rectangle ends at its right edge"},
                      Pixel{"shapes.wmf", 144, 32, Qt::blue, "wide line"},
                      Pixel{"shapes.wmf", 144, 37, Qt::white, "line is 3 px wide"},
                      Pixel{"shapes.wmf", 240, 32, Qt::green, "ellipse inside"},
                      Pixel{"shapes.wmf", 203, 11, Qt::white, "ellipse leaves the box corner"},
                      Pixel{"shapes.wmf", 48, 110, Qt::yellow, "polygon"},
                      Pixel{"shapes.wmf", 12, 76, Qt::white, "polygon is a triangle"},
                      Pixel{"shapes.wmf", 144, 72, Qt::magenta, "polyline first leg"},
                      Pixel{"shapes.wmf", 184, 100, Qt::magenta, "polyline second leg"},
                      Pixel{"shapes.wmf", 140, 100, Qt::white, "polyline is not filled"},
                      Pixel{"shapes.wmf", 210, 96, Qt::cyan, "polypolygon outer ring"},
                      Pixel{"shapes.wmf", 240, 96, Qt::white, "polypolygon hole"},
                      Pixel{"shapes.wmf", 48, 160, Orange, "rounded rectangle"},
                      Pixel{"shapes.wmf", 9, 137, Qt::white, "rounded corner"},
                      Pixel{"shapes.wmf", 154, 150, Qt::blue, "pie upper right quarter"},
                      Pixel{"shapes.wmf", 134, 150, Qt::white, "pie leaves the upper left quarter"},
                      Pixel{"shapes.wmf", 154, 170, Qt::white, "pie leaves the lower right quarter"},
                      Pixel{"shapes.wmf", 4, 188, Qt::red, "set pixel"}),
    naming::ByWhat());

// The first arc is probed at x=10 and x=60, both 25 px from x=35, so drawing the wrong half fails
// twice. With equal radials the pie must be the whole ellipse and not an empty slice, hence a
// point in its lower half.
INSTANTIATE_TEST_SUITE_P(
    Arcs, MetafilePixel,
    ::testing::Values(Pixel{"arcs.wmf", 10, 35, Qt::red, "arc passes 9 o'clock"},
                      Pixel{"arcs.wmf", 60, 35, Qt::white, "arc leaves 3 o'clock"},
                      Pixel{"arcs.wmf", 35, 35, Qt::white, "arc is not filled"},
                      Pixel{"arcs.wmf", 105, 25, Qt::green, "chord fills the top half"},
                      Pixel{"arcs.wmf", 105, 48, Qt::white, "chord leaves the bottom half"},
                      Pixel{"arcs.wmf", 165, 48, Qt::green, "pie with equal radials is a disc"}),
    naming::ByWhat());

// The enlarged blocks are probed 20 px apart, and neighbours differ in colour, so swapped rows,
// swapped columns or exchanged red and blue all show. The points at 11 and 8 enclose the
// destination corner. The monochrome bitmap must end before x=169, which it would pass if it were
// scaled up.
INSTANTIATE_TEST_SUITE_P(
    Bitmaps, MetafilePixel,
    ::testing::Values(Pixel{"bitmaps.wmf", 20, 20, Qt::red, "StretchDIBits top left block"},
                      Pixel{"bitmaps.wmf", 40, 20, Qt::green, "second block"},
                      Pixel{"bitmaps.wmf", 60, 20, Qt::blue, "third block"},
                      Pixel{"bitmaps.wmf", 80, 20, Qt::white, "fourth block"},
                      Pixel{"bitmaps.wmf", 20, 40, Qt::black, "bottom row first block"},
                      Pixel{"bitmaps.wmf", 80, 40, Qt::magenta, "bottom row last block"},
                      Pixel{"bitmaps.wmf", 11, 11, Qt::red, "scaled from the destination corner"},
                      Pixel{"bitmaps.wmf", 8, 8, Qt::white, "nothing before the destination"},
                      Pixel{"bitmaps.wmf", 20, 70, Qt::cyan, "source part counted from the bottom"},
                      Pixel{"bitmaps.wmf", 40, 70, Qt::magenta, "source part second pixel"},
                      Pixel{"bitmaps.wmf", 55, 70, Qt::white, "source part scaled to 40 px"},
                      Pixel{"bitmaps.wmf", 120, 20, Orange, "DIBStretchBlt top left"},
                      Pixel{"bitmaps.wmf", 140, 20, Qt::blue, "DIBStretchBlt top right"},
                      Pixel{"bitmaps.wmf", 120, 40, Qt::green, "DIBStretchBlt bottom left"},
                      Pixel{"bitmaps.wmf", 140, 40, Qt::red, "DIBStretchBlt bottom right"},
                      Pixel{"bitmaps.wmf", 161, 64, Qt::yellow, "DIBBitBlt monochrome colour 1"},
                      Pixel{"bitmaps.wmf", 166, 64, Qt::black, "DIBBitBlt monochrome colour 0"},
                      Pixel{"bitmaps.wmf", 169, 64, Qt::white, "DIBBitBlt unscaled"}),
    naming::ByWhat());

// The yup.wmf points mirror each other in the 96 px height (84 = 96 - 12), so an axis that is not
// turned round fails both. The scaled box in viewport.wmf is probed at its centre, x=100, and 24
// px to either side.
INSTANTIATE_TEST_SUITE_P(
    Mapping, MetafilePixel,
    ::testing::Values(Pixel{"yup.wmf", 24, 84, Qt::red, "logical y up: box at the bottom"},
                      Pixel{"yup.wmf", 24, 12, Qt::white, "logical y up: top stays empty"},
                      Pixel{"viewport.wmf", 150, 25, Qt::red, "viewport puts the window top right"},
                      Pixel{"viewport.wmf", 50, 25, Qt::white, "left of the viewport"},
                      Pixel{"viewport.wmf", 150, 75, Qt::white, "below the viewport"},
                      Pixel{"viewport.wmf", 100, 60, Qt::blue, "offset and scaled window"},
                      Pixel{"viewport.wmf", 76, 60, Qt::white, "left of the scaled box"},
                      Pixel{"viewport.wmf", 124, 60, Qt::white, "right of the scaled box"},
                      Pixel{"bounds.wmf", 50, 25, Qt::green, "plain file sized by its drawing"}),
    naming::ByWhat());

// The same pen row, y=50, is probed over black and over white: a pen that paints a fixed colour
// cannot satisfy both. The green point lies above the clipped part, so it appears only if
// restoring the state brings back the earlier clip.
INSTANTIATE_TEST_SUITE_P(
    RopAndClip, MetafilePixel,
    ::testing::Values(Pixel{"rop_clip.wmf", 25, 50, Qt::white, "inverting pen over black"},
                      Pixel{"rop_clip.wmf", 75, 50, Qt::black, "inverting pen over white"},
                      Pixel{"rop_clip.wmf", 25, 30, Qt::black, "black half"},
                      Pixel{"rop_clip.wmf", 75, 75, Qt::red, "inside the clip"},
                      Pixel{"rop_clip.wmf", 55, 75, Qt::white, "left of the clip"},
                      Pixel{"rop_clip.wmf", 95, 95, Qt::white, "below and right of the clip"},
                      Pixel{"rop_clip.wmf", 75, 15, Qt::green, "restored state drops the clip"},
                      Pixel{"rop_clip.wmf", 75, 5, Qt::white, "excluded box"}),
    naming::ByWhat());

TEST(WmfRender, HatchedBrushOnOpaqueBackground)
{
    const QImage image = picture("shapes.wmf");
    // The area holds 72 x 40 = 2880 pixels, all within the hatched cell. No white may be left,
    // because an opaque background fills the gaps between the hatch lines with yellow.
    const QRect area(204, 140, 72, 40);
    EXPECT_GT(pixels::count(image, area, pixels::isDark), 100);
    EXPECT_GT(pixels::count(image, area, pixels::near(Qt::yellow)), 1000);
    EXPECT_EQ(pixels::count(image, area, pixels::isWhite), 0);
}

TEST(WmfRender, TextLandsInItsBoxes)
{
    // Glyph shapes depend on the installed fonts, so the text is checked by counting pixels in
    // boxes and not by single points. Lower bounds show that something was drawn, zeros that
    // nothing left its place.
    const QImage image = picture("text.wmf");
    ASSERT_EQ(image.size(), QSize(288, 96));
    // Latin and Japanese lines, both from x=10, 24 px high.
    EXPECT_GT(pixels::count(image, QRect(10, 8, 120, 28), pixels::isDark), 150);
    EXPECT_GT(pixels::count(image, QRect(10, 52, 180, 28), pixels::isDark), 300);
    // The strip left of x=10 catches text that starts too early, the one below it the gap between
    // the two lines.
    EXPECT_EQ(pixels::count(image, QRect(0, 0, 8, 96), pixels::isDark), 0);
    EXPECT_EQ(pixels::count(image, QRect(10, 36, 180, 14), pixels::isDark), 0);
    // Opaque box of the ExtTextOut record with red text inside.
    EXPECT_TRUE(colourAt(image, 278, 38, QColor(160, 200, 255)));
    EXPECT_GT(pixels::count(image, QRect(200, 8, 80, 32), pixels::near(Qt::red, 60)), 40);
    // Text turned upwards stays in a narrow column left of x=270 (glyphs lean away from the
    // baseline, which is on the right when the text reads bottom to top).
    EXPECT_GT(pixels::count(image, QRect(252, 50, 18, 42), pixels::near(Qt::blue, 80)), 30);
    // Text left unturned or turned the wrong way could spread out of its column; this box to the
    // left of it must stay free of blue.
    EXPECT_EQ(pixels::count(image, QRect(200, 44, 50, 52), pixels::near(Qt::blue, 80)), 0);
}

TEST(WmfRender, BadObjectIndexEndsThePicture)
{
    const QImage image = picture("bad_object.wmf");
    // Drawn before the bad select: what has been played so far is kept, and the file is not
    // refused.
    EXPECT_TRUE(colourAt(image, 25, 50, Qt::red));
    EXPECT_TRUE(colourAt(image, 75, 50, Qt::white)) << "records after the bad select are not played";
}

TEST(WmfRender, ANewObjectTakesTheLowestFreedSlot)
{
    constexpr uint16_t CreateBrush = 0x02FC, CreatePen = 0x02FA, Select = 0x012D, Delete = 0x01F0, Rect = 0x041B;
    // Parameters stand in the reverse of the usual order: a rectangle is bottom, right, top, left,
    // so {100, 50, 0, 0} is the left half. A colour is two words, the first holding red in its low
    // byte and green in its high byte, the second blue.
    const QByteArray bytes = plainMetafile({
        {CreateBrush, {0, 0x00FF, 0x0000, 0}},      // slot 0: red
        {CreateBrush, {0, 0xFF00, 0x0000, 0}},      // slot 1: green
        {CreatePen, {5, 0, 0, 0, 0}},               // slot 2: no outline
        {Delete, {0}},
        {CreateBrush, {0, 0x0000, 0x00FF, 0}},      // blue takes slot 0 again, not slot 3
        {Select, {2}},
        {Select, {0}},
        {Rect, {100, 50, 0, 0}},
        {Select, {1}},
        {Rect, {100, 100, 0, 50}},
    });
    const QImage image = BuiltinPictureReader::decode(bytes, BuiltinPictureReader::Kind::Metafile);
    // The size is that of the default window of plainMetafile, 100 units square, so units and
    // pixels are the same here.
    ASSERT_EQ(image.size(), QSize(100, 100));
    // Blue and not red shows that slot 0 was really emptied and filled again; green on the right
    // shows that deleting it did not move slot 1.
    EXPECT_TRUE(colourAt(image, 25, 50, Qt::blue));
    EXPECT_TRUE(colourAt(image, 75, 50, Qt::green));
}

TEST(WmfRender, EndlessClipChangesEndThePlayback)
{
    // Each excluded box makes the clip path more complex; thousands of them would keep the
    // reader busy for minutes, so the playback ends before the rectangle after them.
    constexpr uint16_t ExcludeClip = 0x0415, CreateBrush = 0x02FC, Select = 0x012D, Rect = 0x041B;
    // 50 rows of 25 boxes make 1250 clip changes, none of which touches another box.
    std::vector<std::pair<uint16_t, std::vector<uint16_t>>> records;
    // One-unit boxes two units apart over the left half; the rectangle stands in the right half.
    for (uint16_t y = 0; y < 100; y += 2)
        for (uint16_t x = 0; x < 50; x += 2)
            records.push_back({ExcludeClip, {uint16_t(y + 1), uint16_t(x + 1), y, x}});
    records.push_back({CreateBrush, {0, 0x00FF, 0x0000, 0}});
    records.push_back({Select, {0}});
    records.push_back({Rect, {100, 100, 60, 60}});
    const QImage image = BuiltinPictureReader::decode(plainMetafile(records), BuiltinPictureReader::Kind::Metafile);
    // The boxes all end left of x=50, so the clip cannot hide the rectangle from 60 to 100: white
    // here means that it was not played.
    EXPECT_TRUE(colourAt(image, 80, 80, Qt::white));
}

TEST(WmfRender, APolygonOfEndlessCrossingEdgesEndsThePlayback)
{
    // 65,000 points zigzagging across the picture: filling it would take minutes.
    constexpr uint16_t Polygon = 0x0324, CreateBrush = 0x02FC, Select = 0x012D, Rect = 0x041B;
    // The first word is the number of points; 65000 still fits its 16 bits.
    std::vector<uint16_t> zigzag{65000};
    for (uint16_t i = 0; i < 65000; ++i) {
        // The x steps by 37 and wraps at 1000 (point 27 is at 999, point 28 at 36), while y jumps
        // between top and bottom, so each edge spans the full height and crosses a great many
        // others.
        zigzag.push_back(uint16_t(i * 37 % 1000));
        zigzag.push_back(i % 2 ? 1000 : 0);
    }
    const QImage image = BuiltinPictureReader::decode(
        plainMetafile({{Polygon, zigzag}, {CreateBrush, {0, 0x00FF, 0x0000, 0}}, {Select, {0}}, {Rect, {1000, 1000, 600, 600}}}, 1000),
        BuiltinPictureReader::Kind::Metafile);
    // The size comes from the window record and holds although the playback ended early.
    ASSERT_EQ(image.size(), QSize(1000, 1000));
    // Neither the rectangle nor an edge of the polygon may have coloured this point.
    EXPECT_TRUE(colourAt(image, 800, 800, Qt::white));
}

TEST(WmfRender, EndlessTextEndsThePlayback)
{
    // Lines of 30,000 characters, nearly all past the picture's edge, laid out one by one.
    constexpr uint16_t TextOut = 0x0521, CreateBrush = 0x02FC, Select = 0x012D, Rect = 0x041B;
    // The count is in bytes, two to a word: 15000 words of "AB" make the 30,000 characters.
    std::vector<uint16_t> line{30000};
    line.insert(line.end(), 15000, 0x4241);   // "AB"
    line.insert(line.end(), {10, 10});        // y, x
    // Forty such lines come to 1.2 million characters.
    std::vector<std::pair<uint16_t, std::vector<uint16_t>>> records(40, {TextOut, line});
    records.push_back({CreateBrush, {0, 0x00FF, 0x0000, 0}});
    records.push_back({Select, {0}});
    records.push_back({Rect, {100, 100, 60, 60}});
    const QImage image = BuiltinPictureReader::decode(plainMetafile(records), BuiltinPictureReader::Kind::Metafile);
    // The lines start at y=10, well above this point, so only the rectangle could have coloured
    // it.
    EXPECT_TRUE(colourAt(image, 80, 80, Qt::white));
}

// The parameter words of a DIB pattern brush: style, usage (RGB colours), then the packed DIB.
std::vector<uint16_t> patternBrush(int width, int height, uint32_t compression, const QByteArray &palette, const QByteArray &bits)
{
    // The header starts as zeros, so just the fields that matter are written; the image size stays
    // 0.
    QByteArray dib(40, '\0');
    auto *h = reinterpret_cast<uchar *>(dib.data());
    qToLittleEndian<uint32_t>(40, h);
    qToLittleEndian<int32_t>(width, h + 4);
    qToLittleEndian<int32_t>(height, h + 8);
    qToLittleEndian<uint16_t>(1, h + 12);
    // The palette decides the depth: none means 24-bit pixels, otherwise they are 8-bit indices
    // into it.
    qToLittleEndian<uint16_t>(palette.isEmpty() ? 24 : 8, h + 14);
    qToLittleEndian<uint32_t>(compression, h + 16);
    // A palette entry takes 4 bytes, so the red palette counts as one colour.
    qToLittleEndian<uint32_t>(uint32_t(palette.size() / 4), h + 32);
    dib += palette + bits;
    // The record is made of words, and the loop below reads two bytes at a time; an odd length
    // would make it read past the data.
    if (dib.size() % 2)
        dib += '\0';
    std::vector<uint16_t> words{5, 0};
    for (int i = 0; i < dib.size(); i += 2)
        words.push_back(qFromLittleEndian<uint16_t>(dib.constData() + i));
    return words;
}

TEST(WmfRender, PatternBrushesTogetherHoldOneLargeBitmapAtMost)
{
    // A few bytes of run-length data stand for 4096 x 4096 red pixels; forty such brushes
    // would hold 2.6 GB. The first one takes the whole allowance, the blue one after it none.
    constexpr uint16_t PatternBrush = 0x0142, CreatePen = 0x02FA, Select = 0x012D, Rect = 0x041B;
    // Palette bytes run blue, green, red, zero. The explicit length is needed because the first
    // byte is zero and would end a C string.
    const QByteArray red("\x00\x00\xff\x00", 4);
    // Two pixels take 6 bytes, and the row is padded to 8, so two rows make 16.
    const QByteArray blue2x2("\xff\x00\x00\xff\x00\x00\x00\x00\xff\x00\x00\xff\x00\x00\x00\x00", 16);
    // The run-length data ends the bitmap at once, so no pixel is set and all of them show index
    // 0, the red entry.
    const QByteArray endOfBitmap("\x00\x01", 2);
    // At 4 bytes per pixel the first bitmap takes 4096 x 4096 x 4 = 64 MiB once unpacked, though
    // its record holds just 46 bytes of DIB.
    const QImage image = BuiltinPictureReader::decode(
        plainMetafile({{CreatePen, {5, 0, 0, 0, 0}},                                  // slot 0: no outline
                       {PatternBrush, patternBrush(4096, 4096, 1, red, endOfBitmap)},   // slot 1
                       {PatternBrush, patternBrush(2, 2, 0, {}, blue2x2)},              // slot 2
                       {Select, {0}},
                       {Select, {1}},
                       {Rect, {100, 50, 0, 0}},
                       {Select, {2}},
                       {Rect, {100, 100, 0, 50}}}),
        BuiltinPictureReader::Kind::Metafile);
    EXPECT_TRUE(colourAt(image, 25, 50, Qt::red));
    // The blue brush got no memory for its bitmap, so its half keeps the white background.
    EXPECT_TRUE(colourAt(image, 75, 50, Qt::white));
}

TEST(WmfRender, FillsAnyTargetRectangleAndStaysInside)
{
    // Goes to the renderer directly, because BuiltinPictureReader gives no choice of target
    // rectangle in these tests.
    const lv::WmfRenderer renderer(bytesOf("shapes.wmf"));
    EXPECT_TRUE(renderer.isPlaceable());
    QImage image(700, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is read below.
        QPainter painter(&image);
        renderer.render(painter, QRectF(100, 50, 576, 384)); // twice the picture's size
    }
    // Points are those of the Shapes suite doubled and moved by the target's corner: (48, 32)
    // becomes (100 + 96, 50 + 64).
    EXPECT_TRUE(colourAt(image, 100 + 96, 50 + 64, Qt::red));
    EXPECT_TRUE(colourAt(image, 100 + 288, 50 + 64, Qt::blue)); // line centre, now 6 px wide
    // The doubled line reaches 3 px from its centre, so 5 px below it is white again.
    EXPECT_TRUE(colourAt(image, 100 + 288, 50 + 69, Qt::white));
    EXPECT_TRUE(colourAt(image, 100 + 480, 50 + 64, Qt::green));
    // The cross hatch covers the lower right cell up to the target's edge and no further.
    EXPECT_EQ(pixels::count(image, QRect(0, 0, 700, 50), pixels::isDark), 0);
    // These two strips are all of the image above and to the left of the target; they must stay as
    // they were filled.
    EXPECT_EQ(pixels::count(image, QRect(0, 0, 100, 500), pixels::isDark), 0);
}

TEST(WmfRender, MalformedFilesThrowInvalidPicture)
{
    for (const char *name : {"truncated.wmf", "zero_record.wmf", "bad_header.wmf", "empty.wmf"}) {
        try {
            // The constructor itself has to throw; nothing is rendered. ADD_FAILURE does not leave
            // the loop, so the remaining files are still tried.
            lv::WmfRenderer renderer(bytesOf(QLatin1String(name)));
            ADD_FAILURE() << name << " was accepted";
        } catch (const lv::VbError &e) {
            // 481 is Visual Basic's number for an invalid picture.
            EXPECT_EQ(e.number(), 481) << name;
        }
    }
}

TEST(WmfRender, WrongChecksumIsAccepted)
{
    QByteArray bytes = bytesOf("yup.wmf");
    // The checksum is the last word of the 22-byte placeable header, at byte 20. XOR with a
    // nonzero value is sure to change the byte, whatever it held.
    bytes[20] = char(bytes[20] ^ 0x5A);
    const lv::WmfRenderer renderer(bytes);
    EXPECT_EQ(renderer.size(), QSize(96, 96));
}

TEST(WmfRender, HugePlaceableBoxIsCappedKeepingTheAspect)
{
    QByteArray bytes = bytesOf("yup.wmf");
    // Box 0..32000 x 0..16000 at 100 units per inch: 30720 x 15360 px before the cap.
    auto *p = reinterpret_cast<uchar *>(bytes.data());
    // Bytes 10, 12 and 14 of the placeable header are the right edge, the bottom edge and the
    // units per inch. The checksum is left as it was, which the renderer tolerates, as the test
    // above shows.
    qToLittleEndian<int16_t>(32000, p + 10);
    qToLittleEndian<int16_t>(16000, p + 12);
    qToLittleEndian<uint16_t>(100, p + 14);
    // 32000 / 100 x 96 = 30720; bringing that down to 4096 divides by 7.5, and the same factor
    // turns 15360 into 2048.
    EXPECT_EQ(lv::WmfRenderer(bytes).size(), QSize(4096, 2048));
}

} // namespace
