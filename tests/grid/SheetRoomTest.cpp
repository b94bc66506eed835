// The thumbnail sheet growing inside its room: after every step it is exactly what a sheet made
// anew would be (what it held, white where it gained), and a copy of the sheet taken before a
// step (the cache files being written) keeps what it showed.
#include "browser/SheetGeometry.h"
#include "browser/SheetRoom.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace lv;

namespace {

// The sheet grown the way that needs no room: a white picture with the old one over it.
QImage grownAnew(const QImage &sheet, int width, int height)
{
    QImage grown(width, height, QImage::Format_RGB32);
    grown.fill(Qt::white);
    QPainter p(&grown);
    if (!sheet.isNull())
        p.drawImage(0, 0, sheet);
    return grown;
}

// A thumbnail's worth of colour that differs with every step.
void paintThumb(QImage &sheet, int step)
{
    QPainter p(&sheet);
    p.fillRect(QRect((step * 37) % std::max(1, sheet.width() - 20), sheet.height() - 20, 20, 20), QColor::fromHsv(step * 29 % 360, 200, 200));
}

QImage withNoise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7, y * 13, x ^ y));
    return image;
}

struct Start {
    const char *what;
    QImage sheet;
};

} // namespace

TEST(SheetRoom, GrowsAsASheetMadeAnewAtEveryStep)
{
    const Start starts[] = {
        {"empty sheet", QImage(1, 1, QImage::Format_RGB32)},
        {"no sheet", QImage()},
        {"sheet read from its file", withNoise(700, 160)},
    };
    for (const Start &start : starts) {
        SheetRoom room;
        QImage sheet = start.sheet;
        if (!sheet.isNull() && sheet.size() == QSize(1, 1))
            sheet.fill(Qt::white);
        QImage expected = sheet;
        // A first row widening thumbnail by thumbnail, then rows downwards, then the last row.
        QVector<QSize> steps;
        for (int w = 107; w <= sheet::MaxWidth; w += 321)
            steps.append({std::max(w, sheet.width()), std::max(80, sheet.height())});
        for (int h = 160; h <= sheet::MaxHeight; h += 240)
            steps.append({sheet::MaxWidth, std::max(h, sheet.height())});
        steps.append({sheet::MaxWidth, sheet::MaxHeight});
        int step = 0;
        for (const QSize &size : steps) {
            room.grow(sheet, size.width(), size.height());
            expected = grownAnew(expected, size.width(), size.height());
            ASSERT_EQ(sheet, expected) << start.what << ", step " << step << " to " << size.width() << " x " << size.height();
            paintThumb(sheet, step);
            paintThumb(expected, step);
            ++step;
        }
        EXPECT_EQ(sheet, expected) << start.what;
    }
}

TEST(SheetRoom, ACopyHeldWhileTheSheetGrowsKeepsWhatItShowed)
{
    SheetRoom room;
    QImage sheet(1, 1, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    room.grow(sheet, 400, 80);
    paintThumb(sheet, 1);
    const QImage held = sheet;
    const QImage heldPixels = sheet.copy();
    room.grow(sheet, 400, 160);
    paintThumb(sheet, 2);
    QPainter(&sheet).fillRect(sheet.rect(), Qt::black);
    EXPECT_EQ(held, heldPixels);
    // Once the copy is gone the sheet grows in its (new) room again, and still as it should.
    QImage expected = grownAnew(sheet, 400, 240);
    room.grow(sheet, 400, 240);
    EXPECT_EQ(sheet, expected);
}

TEST(SheetRoom, ASheetBeyondTheRoomStillGrows)
{
    SheetRoom room;
    QImage sheet = withNoise(sheet::MaxWidth + 10, 90);
    const QImage expected = grownAnew(sheet, sheet::MaxWidth + 10, sheet::MaxHeight + 40);
    room.grow(sheet, sheet::MaxWidth + 10, sheet::MaxHeight + 40);
    EXPECT_EQ(sheet, expected);
}
