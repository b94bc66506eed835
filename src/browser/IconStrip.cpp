/*
 * Paints the browser's icons as vector shapes, in code, into one wide image. makeIconStrip walks
 * the icon numbers, moves the painter's origin to each cell and calls the function for that
 * number, so the drawing functions work in the coordinates of a single 32 by 27 cell. The drive
 * icons share a box and a lamp, and the album folder is put together from the folder and the
 * album. Within an icon, pen and brush carry over from one shape to the next; between icons the
 * painter's state is restored.
 */
#include "browser/IconStrip.h"

#include <QPainter>
#include <QPainterPath>

namespace lv {

namespace {

// Fills the strip and also paints the hole of the CD, which looks pierced only while both use the
// same colour.
const QColor Background(0xC0, 0xC0, 0xC0);
const QColor Outline(0x30, 0x30, 0x30);

void drawFolder(QPainter &p, const QColor &body)
{
    QPainterPath tab;
    tab.moveTo(3, 6);
    tab.lineTo(11, 6);
    tab.lineTo(14, 9);
    tab.lineTo(28, 9);
    tab.lineTo(28, 24);
    tab.lineTo(3, 24);
    tab.closeSubpath();
    p.setPen(QPen(Outline, 1));
    p.setBrush(body.darker(115));
    p.drawPath(tab);
    // Drawn after the darker back so that it covers its lower part; the pen set for the back still
    // outlines it.
    QPainterPath front;
    front.moveTo(3, 24);
    front.lineTo(6, 12);
    front.lineTo(30, 12);
    front.lineTo(28, 24);
    front.closeSubpath();
    p.setBrush(body);
    p.drawPath(front);
}

// A drive's box seen from the front, with a slot or a lamp drawn by the caller.
void drawDriveBox(QPainter &p, const QColor &body)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(body);
    // The half coordinates centre a pen of width 1 on whole pixels: the left edge at 2.5 fills
    // column 2 exactly and stays sharp under antialiasing.
    p.drawRoundedRect(QRectF(2.5, 8.5, 27, 12), 2, 2);
    p.setBrush(body.darker(130));
    p.drawRect(QRectF(2.5, 17.5, 27, 3));
}

// Leaves the painter without a pen, so a caller that draws lines afterwards must set one first.
void drawLamp(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(23, 12, 4, 4));
}

void drawRemovable(QPainter &p)
{
    drawDriveBox(p, QColor(0xE8, 0xE8, 0xE0));
    p.setPen(QPen(Outline, 1.5));
    p.drawLine(QPointF(6, 13.5), QPointF(19, 13.5));
    drawLamp(p, QColor(0x30, 0xA0, 0x30));
}

void drawHardDisk(QPainter &p)
{
    drawDriveBox(p, QColor(0xA8, 0xB0, 0xB8));
    drawLamp(p, QColor(0x40, 0xD0, 0x40));
    p.setPen(QPen(Outline.lighter(200), 1));
    for (int x = 6; x <= 16; x += 3)
        p.drawLine(QPointF(x, 11), QPointF(x, 16));
}

void drawNetwork(QPainter &p)
{
    // Raises the box by 4, so that its bottom edge moves from 20.5 to 16.5 and leaves room for the
    // cable, which is drawn from 17 down once the origin is restored.
    p.save();
    p.translate(0, -4);
    drawDriveBox(p, QColor(0xA8, 0xB0, 0xB8));
    drawLamp(p, QColor(0x40, 0x90, 0xE0));
    p.restore();
    p.setPen(QPen(Outline, 1.5));
    p.drawLine(QPointF(16, 17), QPointF(16, 24));
    p.drawLine(QPointF(4, 24), QPointF(28, 24));
    p.setBrush(QColor(0x40, 0x90, 0xE0));
    p.drawRect(QRectF(13.5, 21.5, 5, 4));
}

void drawCdRom(QPainter &p)
{
    // The gradient's centre lies up and left of the disc's own centre (16, 13), which puts the
    // highlight off the middle.
    QRadialGradient shine(QPointF(14, 11), 13);
    shine.setColorAt(0, QColor(0xF0, 0xF0, 0xFF));
    shine.setColorAt(0.6, QColor(0xB8, 0xC8, 0xE8));
    shine.setColorAt(1, QColor(0xE0, 0xC8, 0xF0));
    p.setPen(QPen(Outline, 1));
    p.setBrush(shine);
    p.drawEllipse(QRectF(4.5, 1.5, 23, 23));
    p.setBrush(Background);
    p.drawEllipse(QRectF(13, 10, 6, 6));
}

void drawRamDisk(QPainter &p)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(QColor(0x20, 0x70, 0x40));
    p.drawRect(QRectF(2.5, 8.5, 27, 11));
    p.setBrush(QColor(0x20, 0x20, 0x20));
    // Four chips, at 5, 11, 17 and 23; the last ends at 27.5, inside the board's edge at 29.5.
    for (int x = 5; x <= 23; x += 6)
        p.drawRect(QRectF(x + 0.5, 10.5, 4, 7));
    p.setPen(QPen(QColor(0xD0, 0xB0, 0x40), 1));
    for (int x = 4; x <= 28; x += 2)
        p.drawLine(QPointF(x + 0.5, 20), QPointF(x + 0.5, 22));
}

// A closed album: a bound book with a small picture on its cover.
void drawAlbum(QPainter &p, const QColor &cover)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(QColor(0xF8, 0xF8, 0xF0));
    // The pages go first, 2 to the right of the cover and 1 lower, so that only a thin edge of
    // them shows beside it.
    p.drawRect(QRectF(9.5, 3.5, 16, 21));
    p.setBrush(cover);
    p.drawRect(QRectF(7.5, 2.5, 16, 21));
    p.setBrush(cover.darker(140));
    p.drawRect(QRectF(7.5, 2.5, 3, 21));
    p.setBrush(QColor(0xF0, 0xF0, 0xE8));
    p.drawRect(QRectF(12.5, 6.5, 9, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x90, 0x40));
    QPainterPath hill;
    hill.moveTo(13, 14);
    hill.lineTo(16, 10);
    hill.lineTo(18, 12);
    hill.lineTo(19.5, 10.5);
    hill.lineTo(21.5, 14);
    hill.closeSubpath();
    p.drawPath(hill);
}

// A picture frame whose picture is not there: mountains behind a red cross.
void drawNotShown(QPainter &p)
{
    p.setPen(QPen(Outline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 3.5, 23, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    QPainterPath hill;
    hill.moveTo(6, 21);
    hill.lineTo(13, 11);
    hill.lineTo(17, 16);
    hill.lineTo(20, 13);
    hill.lineTo(26, 21);
    hill.closeSubpath();
    p.drawPath(hill);
    p.drawEllipse(QRectF(20, 5.5, 4, 4));
    // The cross comes last to lie over the picture.
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
    p.drawLine(QPointF(9, 7), QPointF(23, 19));
    p.drawLine(QPointF(23, 7), QPointF(9, 19));
}

void drawUnsavedAlbum(QPainter &p)
{
    drawAlbum(p, QColor(0xD0, 0xA0, 0x30));
    // A spark in the corner: new, not yet kept.
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 1.5));
    p.drawLine(QPointF(26, 16), QPointF(26, 24));
    p.drawLine(QPointF(22, 20), QPointF(30, 20));
    p.drawLine(QPointF(23.5, 17.5), QPointF(28.5, 22.5));
    p.drawLine(QPointF(28.5, 17.5), QPointF(23.5, 22.5));
}

void drawAlbumFolder(QPainter &p)
{
    drawFolder(p, QColor(0xF0, 0xD0, 0x60));
    p.save();
    // The shift must precede the scaling: a point x lands at 9 + 0.55 x, so the cover's left edge
    // 7.5 comes to about 13.1. Pen widths shrink with it.
    p.translate(9, 9);
    p.scale(0.55, 0.55);
    drawAlbum(p, QColor(0x30, 0x60, 0xB0));
    p.restore();
}

} // namespace

QImage makeIconStrip(int scale)
{
    QImage strip(StripIconWidth * StripIconCount * scale, StripIconHeight * scale, QImage::Format_RGB32);
    // Set before the painter is opened, so that drawing is in logical pixels: at scale 2 the image
    // has 640 by 54 device pixels, yet icon 3 still starts at x = 96.
    strip.setDevicePixelRatio(scale);
    strip.fill(Background);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < StripIconCount; ++k) {
        p.save();
        // Clips in strip coordinates, hence before the origin moves; a stroke that overruns its
        // cell cannot mark the neighbour.
        p.setClipRect(k * StripIconWidth, 0, StripIconWidth, StripIconHeight);
        p.translate(k * StripIconWidth, 0);
        // A number without a case leaves its cell plain grey.
        switch (static_cast<StripIcon>(k)) {
        case StripIcon::Folder: drawFolder(p, QColor(0xF0, 0xD0, 0x60)); break;
        case StripIcon::Removable: drawRemovable(p); break;
        case StripIcon::HardDisk: drawHardDisk(p); break;
        case StripIcon::Network: drawNetwork(p); break;
        case StripIcon::CdRom: drawCdRom(p); break;
        case StripIcon::RamDisk: drawRamDisk(p); break;
        case StripIcon::Album: drawAlbum(p, QColor(0x30, 0x60, 0xB0)); break;
        case StripIcon::NotShown: drawNotShown(p); break;
        case StripIcon::UnsavedAlbum: drawUnsavedAlbum(p); break;
        case StripIcon::AlbumFolder: drawAlbumFolder(p); break;
        }
        p.restore();
    }
    return strip;
}

} // namespace lv
