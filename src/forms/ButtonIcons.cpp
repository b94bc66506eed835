/*
 * Supplies the button pictures for two numbered image lists. mainButtonIcon first tries the
 * desktop's icon theme and otherwise paints a small transparent pixmap, with drawPlayer for 1 to
 * 17 and drawOwn for the other numbers. screenButtonIcon shares the main list's pictures but
 * translates the numbers 19 to 21 and has an arrow of its own for 18. A number without a drawing
 * gives a fully transparent icon, not an error.
 */
#include "forms/ButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace lv {

namespace {

// The drawings below use fixed coordinates on this 20 by 20 grid; a change here would not scale
// them.
constexpr int Side = 20;

// x is the left edge and w the width; the height always runs from 4 to 16, centred on 10.
// triangle(5, 10, true) has its base at x = 5 and its tip at (15, 10).
QPolygonF triangle(double x, double w, bool right)
{
    return right ? QPolygonF({QPointF(x, 4), QPointF(x + w, 10), QPointF(x, 16)})
                 : QPolygonF({QPointF(x + w, 4), QPointF(x, 10), QPointF(x + w, 16)});
}

// Each of these numbers directly follows its plain twin, as 3 follows 2 and 12 follows 11. Both
// the red ink and the disabled look in mainButtonIcon depend on this list, so a new active picture
// must be entered here.
bool isActivePlayerImage(int image)
{
    return image == 3 || image == 5 || image == 7 || image == 12 || image == 14 || image == 16;
}

// Tape-deck pictures: triangles and bars; the "active" variants are drawn in red.
void drawPlayer(QPainter &p, int image)
{
    const bool active = isActivePlayerImage(image);
    const QColor ink = active ? QColor(200, 0, 0) : QColor(20, 60, 140);
    // Without an outline the shapes keep their exact width, so neighbouring triangles and bars
    // meet without overlapping.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Twins share one case, since they differ only in the ink chosen above.
    switch (image) {
    case 1: p.drawRect(3, 4, 2, 12); p.drawPolygon(triangle(5, 6, false)); p.drawPolygon(triangle(11, 6, false)); break; // previous folder
    // The first triangle spans 2 to 10 and the second 10 to 18, so they touch at x = 10.
    case 2: case 3: p.drawPolygon(triangle(2, 8, false)); p.drawPolygon(triangle(10, 8, false)); break;               // rewind
    case 4: case 5: p.drawPolygon(triangle(5, 10, false)); break;                                                     // reverse
    case 6: case 7: p.drawPolygon(triangle(8, 8, false)); p.drawRect(3, 4, 3, 12); break;                             // reverse slow
    case 8: p.drawRect(5, 4, 2, 12); p.drawPolygon(triangle(7, 8, false)); break;                                     // previous
    case 9: p.drawRect(5, 5, 10, 10); break;                                                                          // stop
    case 10: p.drawPolygon(triangle(5, 8, true)); p.drawRect(13, 4, 2, 12); break;                                    // next
    case 11: case 12: p.drawPolygon(triangle(4, 8, true)); p.drawRect(14, 4, 3, 12); break;                           // slow
    case 13: case 14: p.drawPolygon(triangle(5, 10, true)); break;                                                    // forward
    case 15: case 16: p.drawPolygon(triangle(2, 8, true)); p.drawPolygon(triangle(10, 8, true)); break;               // cue
    case 17: p.drawPolygon(triangle(3, 6, true)); p.drawPolygon(triangle(9, 6, true)); p.drawRect(15, 4, 2, 12); break; // next folder
    default: break;
    }
}

// Leaves its own pen and brush set in the painter; callers that draw on top of the folder must set
// theirs afterwards.
void drawFolder(QPainter &p, const QColor &c)
{
    p.setPen(QColor(120, 90, 0));
    p.setBrush(c);
    QPainterPath path;
    path.moveTo(2, 6); path.lineTo(7, 6); path.lineTo(9, 8); path.lineTo(18, 8); path.lineTo(18, 16); path.lineTo(2, 16);
    path.closeSubpath();
    p.drawPath(path);
}

// Three quarters of a circle whose head ends the turn: a left turn runs anticlockwise from the
// bottom round to the head on the left, leaving the lower left quarter open.
void drawArrowTurn(QPainter &p, bool left)
{
    p.setPen(QPen(QColor(20, 60, 140), 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The left
    // turn starts at 180 degrees and spans -270 (-4320 units), over the top and the right to the
    // bottom; the right turn starts at 0 and spans +270, also ending at the bottom.
    p.drawArc(QRectF(4, 4, 12, 12), left ? 180 * 16 : 0, 270 * 16 * (left ? -1 : 1));
    // The 2 pixel pen of the arc would thicken the arrow head.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 60, 140));
    if (left)
        p.drawPolygon(QPolygonF({QPointF(4, 6), QPointF(4, 13), QPointF(9, 9)}));
    else
        p.drawPolygon(QPolygonF({QPointF(16, 6), QPointF(16, 13), QPointF(11, 9)}));
}

void drawOwn(QPainter &p, int image)
{
    const QColor blue(20, 60, 140);
    // Number 28 has no case and falls to the empty default.
    switch (image) {
    case 18: // parent folder
        drawFolder(p, QColor(250, 215, 90));
        p.setPen(QPen(blue, 2));
        // The shaft runs up to (10, 4), where the two strokes of the head meet.
        p.drawLine(10, 15, 10, 4);
        p.drawLine(10, 4, 6, 8);
        p.drawLine(10, 4, 14, 8);
        break;
    case 19: // copy
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(3, 3, 9, 11);
        // The second sheet is filled white and drawn last, so it hides the corner of the first
        // where they overlap.
        p.drawRect(8, 7, 9, 11);
        break;
    case 20: drawArrowTurn(p, true); break;
    case 21: drawArrowTurn(p, false); break;
    case 22: // file types
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(4, 2, 12, 16);
        p.drawLine(6, 6, 14, 6);
        p.drawLine(6, 9, 14, 9);
        p.drawLine(6, 12, 11, 12);
        break;
    case 23: // delete
        p.setPen(QPen(QColor(200, 0, 0), 3));
        p.drawLine(5, 5, 15, 15);
        p.drawLine(15, 5, 5, 15);
        break;
    case 24: // pictures on
        p.setPen(Qt::black);
        p.setBrush(QColor(140, 200, 255));
        p.drawRect(2, 4, 16, 12);
        p.setBrush(QColor(60, 160, 60));
        // Painted after the sky rectangle, which would otherwise cover it.
        p.drawPolygon(QPolygonF({QPointF(3, 15), QPointF(9, 8), QPointF(13, 12), QPointF(17, 15)}));
        p.setBrush(QColor(255, 220, 0));
        p.drawEllipse(12, 6, 3, 3);
        break;
    case 25: // search
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(3, 3, 9, 9);
        p.drawLine(11, 11, 17, 17);
        break;
    case 26: // selected folder
        drawFolder(p, QColor(250, 215, 90));
        // The folder set its thin brown pen, so the tick needs its own, and it must come after the
        // folder to lie on top.
        p.setPen(QPen(QColor(0, 140, 0), 2));
        p.drawLine(6, 12, 9, 15);
        p.drawLine(9, 15, 15, 9);
        break;
    case 27: // search below too
        drawFolder(p, QColor(250, 215, 90));
        p.setPen(QPen(blue, 2));
        p.drawLine(10, 9, 10, 15);
        p.drawLine(10, 15, 7, 12);
        p.drawLine(10, 15, 13, 12);
        break;
    case 29: // insert
        p.setPen(QPen(QColor(0, 140, 0), 3));
        p.drawLine(10, 4, 10, 16);
        p.drawLine(4, 10, 16, 10);
        break;
    case 30: // to the front
    case 31: // to the end
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        // The two triangles mirror each other about y = 10: the tip moves from 3 to 17 and the
        // base from 11 to 9.
        if (image == 30)
            p.drawPolygon(QPolygonF({QPointF(10, 3), QPointF(17, 11), QPointF(3, 11)}));
        else
            p.drawPolygon(QPolygonF({QPointF(10, 17), QPointF(17, 9), QPointF(3, 9)}));
        break;
    case 32: // paste
        p.setPen(Qt::black);
        p.setBrush(QColor(200, 150, 80));
        p.drawRect(3, 4, 12, 14);
        // The white sheet goes over the lower right of the board, so the board has to be drawn
        // first.
        p.setBrush(Qt::white);
        p.drawRect(8, 8, 9, 10);
        break;
    case 33: // full screen
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(3, 4, 14, 12);
        p.drawLine(3, 4, 7, 8);
        p.drawLine(17, 16, 13, 12);
        break;
    case 34: // copy files
        drawFolder(p, QColor(250, 215, 90));
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        // The sheet reaches from y = 2 to 11 and so sticks out above the folder, whose body starts
        // at 8.
        p.drawRect(9, 2, 7, 9);
        break;
    case 35: // mark
        p.setPen(QPen(QColor(0, 140, 0), 3));
        p.drawLine(4, 10, 8, 15);
        p.drawLine(8, 15, 16, 5);
        break;
    case 36: // make an album
        p.setPen(Qt::black);
        p.setBrush(QColor(180, 40, 40));
        p.drawRect(4, 2, 12, 16);
        p.setBrush(Qt::white);
        p.drawRect(7, 5, 6, 5);
        break;
    default: break;
    }
}

// Null means that the picture is always drawn here; that holds for all the player's pictures, so
// their plain and active forms keep matching.
const char *themeName(int image)
{
    switch (image) {
    case 18: return "go-up";
    case 19: return "edit-copy";
    case 20: return "object-rotate-left";
    case 21: return "object-rotate-right";
    case 23: return "edit-delete";
    case 25: return "edit-find";
    case 32: return "edit-paste";
    case 33: return "view-fullscreen";
    default: return nullptr;
    }
}

} // namespace

QIcon mainButtonIcon(int image)
{
    // The theme is asked first whether it has the icon, because a missing one would come back
    // empty and leave the button blank. The null test must stay ahead of the lookup.
    if (const char *name = themeName(image); name && QIcon::hasThemeIcon(QLatin1String(name)))
        return QIcon::fromTheme(QLatin1String(name));
    QPixmap pm(Side, Side);
    // A new pixmap's contents are undefined until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (image >= 1 && image <= 17)
        drawPlayer(p, image);
    else
        drawOwn(p, image);
    // Painting has to end before the pixmap is handed to the icon.
    p.end();
    QIcon icon(pm);
    // The running mode's button is disabled in the main window; it keeps its colour there.
    if (isActivePlayerImage(image))
        icon.addPixmap(pm, QIcon::Disabled);
    return icon;
}

// From 18 on the same number means different pictures in the two lists: 21 is the mark here but
// the right turn in mainButtonIcon. Callers must pick the function that belongs to their window.
QIcon screenButtonIcon(int image)
{
    switch (image) {
    case 18: {
        if (QIcon::hasThemeIcon(QStringLiteral("go-previous")))
            return QIcon::fromTheme(QStringLiteral("go-previous"));
        QPixmap pm(Side, Side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Round caps and joins let the shaft and the two strokes of the head blend at (4, 10).
        p.setPen(QPen(QColor(20, 60, 140), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(4, 10), QPointF(16, 10));
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(4, 10), QPointF(9, 15)}));
        p.end();
        return QIcon(pm);
    }
    case 19: return mainButtonIcon(20);
    case 20: return mainButtonIcon(21);
    case 21: return mainButtonIcon(35);
    // Numbers 1 to 17 are the same in both lists; a number above 21 also passes through unchanged
    // and gets the main window's picture.
    default: return mainButtonIcon(image);
    }
}

} // namespace lv
