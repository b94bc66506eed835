// The sheet's bitmap file, made straight from the sheet's rows: byte for byte the file Qt's
// bitmap writer makes of the same part (which the pairs were always written with), so that
// pairs written before and after read alike.
#include "browser/SheetBitmap.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace lv;

namespace {

QByteArray writtenByQt(const QImage &part)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    EXPECT_TRUE(writer.write(part.convertToFormat(QImage::Format_RGB888)));
    return bytes;
}

QImage noise(int w, int h, QImage::Format format)
{
    QImage img(w, h, QImage::Format_ARGB32);
    QRandomGenerator random(w * 7919 + h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, random.generate() | 0xFF000000u);
    return img.convertToFormat(format);
}

} // namespace

TEST(SheetBitmap, IsTheFileQtWritesOfThePartInUse)
{
    struct Case {
        const char *what;
        QSize sheet, part;
        int dpm;   // 0: as a new image has it
        QImage::Format format = QImage::Format_RGB32;
    };
    const Case cases[] = {
        {"every row padding: widths 1 to 4", {1, 3}, {1, 3}, 0},
        {"two bytes of padding", {2, 2}, {2, 2}, 0},
        {"one byte of padding", {3, 5}, {3, 5}, 0},
        {"no padding", {4, 1}, {4, 1}, 0},
        {"a sheet's row of thumbnails", {2140, 80}, {2140, 80}, 0},
        {"the part in use of a sheet held at full size", {2184, 300}, {2140, 161}, 0},
        {"the resolution read from a sheet's file", {107, 107}, {107, 107}, 3780},
        {"a sheet in another format", {9, 4}, {9, 4}, 0, QImage::Format_RGB888},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QImage sheet = noise(c.sheet.width(), c.sheet.height(), c.format);
        if (c.dpm > 0) {
            sheet.setDotsPerMeterX(c.dpm);
            sheet.setDotsPerMeterY(c.dpm + 1);
        }
        const QImage part = sheet.copy(QRect(QPoint(), c.part));
        EXPECT_EQ(sheetbitmap::bytes(sheet, c.part), writtenByQt(part));
        if (c.part == c.sheet)
            EXPECT_EQ(sheetbitmap::bytes(sheet), writtenByQt(sheet));
    }
    EXPECT_TRUE(sheetbitmap::bytes(QImage()).isEmpty());
}
