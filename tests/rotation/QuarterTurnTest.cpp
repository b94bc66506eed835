// A quarter turn moves every pixel exactly where the turn's mapping says, in every format a
// decoder hands over, and keeps the format.
#include "platform/QuarterTurn.h"

#include <gtest/gtest.h>

using namespace lv;

namespace {

// A picture whose pixels all differ, so a pixel landing in the wrong place shows.
QImage patterned(int w, int h, QImage::Format format)
{
    // The base picture is built with full alpha and colour; formats without a colour table are
    // converted from it at the end.
    QImage p(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, qRgba(x * 37 + y * 11, 255 - x * 13, y * 53 + 7, 128 + (x * 7 + y * 3) % 128));
    // In an indexed format setPixel takes a table index, not a colour, so this picture gets its
    // own table. Red equals the index there, which makes the 256 entries distinct.
    if (format == QImage::Format_Indexed8) {
        QImage indexed(w, h, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (int i = 0; i < 256; ++i)
            table << qRgb(i, 255 - i, (i * 7) % 256);
        indexed.setColorTable(table);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                indexed.setPixel(x, y, (x * 17 + y * 29) % 256);
        return indexed;
    }
    // One bit leaves two colours, so pixels cannot all differ here. The index is 0 (black) only
    // where x and y are both even.
    if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        QImage mono(w, h, format);
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                mono.setPixel(x, y, (x * 3 + y * 5 + x * y) % 2);
        return mono;
    }
    // The conversion may lose alpha or colour depth. That does no harm, because the turned picture
    // is compared with this converted one.
    return p.convertToFormat(format);
}

// The size is that of the source, before the turn swaps width and height.
struct TurnCase {
    int w, h;
    QImage::Format format;
};

class QuarterTurnFormats : public ::testing::TestWithParam<TurnCase>
{
};

} // namespace

// Walks the source rather than the result, so a failure names the source pixel that went astray.
TEST_P(QuarterTurnFormats, EveryPixelLandsWhereTheMappingSays)
{
    const TurnCase c = GetParam();
    const QImage source = patterned(c.w, c.h, c.format);
    for (TurnDirection d : {TurnDirection::Right, TurnDirection::Left}) {
        const QImage turned = quarterTurn(source, d);
        // A wrong size ends the test here, since the coordinates worked out below would fall
        // outside the picture.
        ASSERT_EQ(turned.width(), c.h);
        ASSERT_EQ(turned.height(), c.w);
        EXPECT_EQ(turned.format(), source.format());
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // In a 3 x 2 source turned right, (0,0) goes to (1,0) and (2,1) to (0,2). Turned
                // left, the same two go to (0,2) and (1,0).
                const QPoint to = d == TurnDirection::Right ? QPoint(turned.width() - 1 - y, x)
                                                            : QPoint(y, turned.height() - 1 - x);
                // pixel() looks an index up in the colour table, so a lost or changed table fails
                // here too.
                ASSERT_EQ(turned.pixel(to), source.pixel(x, y))
                    << (d == TurnDirection::Right ? "R" : "L") << " source " << x << "," << y;
            }
    }
}

// The sizes leave rows that do not end on a whole byte or word: 19 mono pixels use 3 bits of their
// third byte, and 5 RGB888 pixels fill 15 bytes of a 16-byte line.
INSTANTIATE_TEST_SUITE_P(Formats, QuarterTurnFormats, ::testing::Values(
    TurnCase{3, 2, QImage::Format_RGB32}, TurnCase{17, 9, QImage::Format_ARGB32},
    TurnCase{9, 17, QImage::Format_ARGB32_Premultiplied}, TurnCase{5, 1, QImage::Format_RGB888},
    TurnCase{13, 7, QImage::Format_Indexed8}, TurnCase{19, 6, QImage::Format_Mono},
    TurnCase{6, 11, QImage::Format_MonoLSB}, TurnCase{7, 4, QImage::Format_Grayscale8},
    TurnCase{4, 7, QImage::Format_RGB16}, TurnCase{70, 33, QImage::Format_RGBA64}));

TEST(QuarterTurn, FourTurnsEitherWayGiveThePictureBack)
{
    const QImage source = patterned(23, 10, QImage::Format_RGB32);
    for (TurnDirection d : {TurnDirection::Right, TurnDirection::Left}) {
        QImage p = source;
        for (int i = 0; i < 4; ++i)
            p = quarterTurn(p, d);
        EXPECT_EQ(p, source);
    }
    // A null picture has nothing to turn and must come back null.
    EXPECT_TRUE(quarterTurn(QImage(), TurnDirection::Left).isNull());
}
