/*
 * Plays metafile records onto a QPainter. Each record either changes the current drawing state,
 * manages the object table, or draws a figure from that state after mapping its coordinates to the
 * target. Created objects are reached by slot number, so creations and deletions must be played in
 * file order. Work such as clipping, polygon edges and pattern pixels is charged against a shared
 * budget, which keeps a small file from causing unbounded drawing. Malformed counts mostly make a
 * record do nothing rather than end playback.
 */
#include "platform/WmfPlayer.h"

#include "platform/Dib.h"
#include "platform/WmfRecordPlayer.h"
#include "platform/WmfText.h"

#include <cstring>
#include <numbers>

namespace lv::wmf {

// Red sits in the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
QColor colourAt(const Record &r, size_t word)
{
    const uint32_t ref = r.u32(word);
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

// Logical units per inch of the fixed mapping modes.
double unitsPerInch(int mapMode)
{
    // Zero means that the mode has no fixed scale.
    switch (mapMode) {
    case MmLoMetric: return 254;
    case MmHiMetric: return 2540;
    case MmLoEnglish: return 100;
    case MmHiEnglish: return 1000;
    case MmTwips: return 1440;
    default: return 0;
    }
}

std::optional<QPainter::CompositionMode> rop2Mode(int rop)
{
    // These modes combine the drawn colour with the pixels already there; 7, for example, is an
    // exclusive or, so drawing the same figure twice restores the background.
    switch (rop) {
    case R2Black: return QPainter::RasterOp_ClearDestination;
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3: return QPainter::RasterOp_NotSourceAndDestination;
    case 4: return QPainter::RasterOp_NotSource;
    case 5: return QPainter::RasterOp_SourceAndNotDestination;
    case 6: return QPainter::RasterOp_NotDestination;
    case 7: return QPainter::RasterOp_SourceXorDestination;
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9: return QPainter::RasterOp_SourceAndDestination;
    case 10: return QPainter::RasterOp_NotSourceXorDestination;
    case 12: return QPainter::RasterOp_NotSourceOrDestination;
    case 14: return QPainter::RasterOp_SourceOrNotDestination;
    case 15: return QPainter::RasterOp_SourceOrDestination;
    case R2White: return QPainter::RasterOp_SetDestination;
    default: return std::nullopt; // copy pen and anything unknown
    }
}

Qt::BrushStyle hatchStyle(uint16_t hatch)
{
    // An unknown hatch number fills solid.
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    case 5: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

// Returns false only when a record selects or deletes a slot number outside the object table.
// Parameters are stored last first, so y comes before x in most records.
bool RecordPlayer::playRecord(const Record &r)
{
    DcState &s = state_;
    switch (r.function) {
    case SetWindowOrg: s.windowOrg = QPointF(r.s16(1), r.s16(0)); break;
    case SetViewportOrg: s.viewportOrg = QPointF(r.s16(1), r.s16(0)); break;
    case OffsetWindowOrg: s.windowOrg += QPointF(r.s16(1), r.s16(0)); break;
    case OffsetViewportOrg: s.viewportOrg += QPointF(r.s16(1), r.s16(0)); break;
    case SetWindowExt:
        // A zero extent would leave the mapping without a scale, so the previous extent stays.
        if (r.s16(0) != 0 && r.s16(1) != 0)
            s.windowExt = QPointF(r.s16(1), r.s16(0));
        break;
    case SetViewportExt:
        if (r.s16(0) != 0 && r.s16(1) != 0)
            s.viewportExt = QPointF(r.s16(1), r.s16(0));
        break;
    case ScaleWindowExt:
    case ScaleViewportExt: {
        // y denominator, y numerator, x denominator, x numerator
        if (r.s16(0) == 0 || r.s16(2) == 0 || r.s16(1) == 0 || r.s16(3) == 0)
            break;
        QPointF &ext = r.function == ScaleWindowExt ? s.windowExt : s.viewportExt;
        // An x extent of 100 with numerator 3 and denominator 2 becomes 150. Zero numerators were
        // turned away above as well, since they would collapse the extent.
        const QPointF scaled(ext.x() * r.s16(3) / r.s16(2), ext.y() * r.s16(1) / r.s16(0));
        // Repeated scaling must not run into zero or infinity.
        if (std::abs(scaled.x()) >= 1e-4 && std::abs(scaled.y()) >= 1e-4 && std::abs(scaled.x()) <= 1e9
            && std::abs(scaled.y()) <= 1e9)
            ext = scaled;
        break;
    }
    case SetMapMode:
        if (r.u16(0) >= MmText && r.u16(0) <= MmAnisotropic)
            s.mapMode = r.u16(0);
        break;
    case SaveDc:
        // Saves beyond the limit are dropped, which bounds the memory a file can claim.
        if (saved_.size() < MaxSavedStates)
            saved_.push_back(s);
        break;
    case RestoreDc: restoreDc(r.s16(0)); break;
    case SetTextColor: s.textColour = colourAt(r, 0); break;
    case SetBkColor: s.bkColour = colourAt(r, 0); break;
    case SetBkMode: s.bkMode = r.u16(0); break;
    case SetTextAlign: s.textAlign = r.u16(0); break;
    case SetPolyFillMode: s.fillMode = r.u16(0); break;
    case SetRop2: s.rop2 = r.u16(0); break;
    case SetStretchBltMode: s.stretchMode = r.u16(0); break;
    case SelectObject: return selectObject(r.u16(0));
    case DeleteObject:
        // A free slot within the table is no error: remove() then does nothing.
        if (!objects_.inRange(r.u16(0)))
            return false;
        objects_.remove(r.u16(0));
        break;
    case IntersectClipRect:
    case ExcludeClipRect: {
        const QRectF rect = boxAt(r, 0);
        if (!std::isfinite(rect.width()) || !std::isfinite(rect.height()))
            break;
        // Charged before the path operation, whose cost grows with the number of edges in the
        // clip. Once the budget is passed, the old clip stays in force.
        chargeClip(clipPath());
        if (spent_ > PixelBudget)
            break;
        QPainterPath box;
        box.addRect(rect);
        s.clip = r.function == IntersectClipRect ? clipPath().intersected(box) : clipPath().subtracted(box);
        applyClip();
        break;
    }
    case MoveTo: s.position = QPointF(r.s16(1), r.s16(0)); break;
    case LineTo: {
        // The start must be mapped before the position is overwritten. The position moves on
        // whether or not the line gets drawn, as the next LineTo continues from it.
        const QPointF from = map(s.position.x(), s.position.y());
        s.position = QPointF(r.s16(1), r.s16(0));
        const QPointF to = map(s.position.x(), s.position.y());
        drawShape(QRectF(from, to).normalized(), false, [&] { painter_.drawLine(from, to); });
        break;
    }
    case Rectangle: {
        const QRectF box = figureBox(boxAt(r, 0));
        drawShape(box, true, [&] { painter_.drawRect(box); });
        break;
    }
    case RoundRect: {
        const QRectF box = figureBox(boxAt(r, 2));
        const QTransform t = logicalToTarget();
        // The record gives the full width and height of the corner ellipse, hence the halving: 20
        // units at 2 pixels per unit make a radius of 20 pixels. The absolute value covers flipped
        // axes.
        const double rx = std::abs(r.s16(1) * t.m11()) / 2, ry = std::abs(r.s16(0) * t.m22()) / 2;
        drawShape(box, true, [&] { painter_.drawRoundedRect(box, rx, ry, Qt::AbsoluteSize); });
        break;
    }
    case Ellipse: {
        const QRectF box = figureBox(boxAt(r, 0));
        drawShape(box, true, [&] { painter_.drawEllipse(box); });
        break;
    }
    case Arc: arcFigure(r, 0); break;
    case Chord: arcFigure(r, 1); break;
    case Pie: arcFigure(r, 2); break;
    case Polygon: polygon(r, true); break;
    case Polyline: polygon(r, false); break;
    case PolyPolygon: polyPolygon(r); break;
    case SetPixel: {
        const QPointF at = map(r.s16(3), r.s16(2));
        // The dot grows with the picture but never falls below one pixel: a scale of 3 paints 3 by
        // 3, a scale of 0.5 still 1 by 1.
        const QRectF dot(QPointF(std::floor(at.x()), std::floor(at.y())),
                         QSizeF(std::max(1.0, pictureToTarget_.x()), std::max(1.0, pictureToTarget_.y())));
        if (charge(dot))
            painter_.fillRect(dot, colourAt(r, 0));
        break;
    }
    case TextOut: textOut(r); break;
    case ExtTextOut: extTextOut(r); break;
    // Height, width, y and x follow the two words of the raster operation. The far corner is
    // origin plus size, so x 10 and width 5 span 10 to 15.
    case PatBlt: fill(mapBox(r.s16(5), r.s16(4), r.s16(5) + r.s16(3), r.s16(4) + r.s16(2)), r.u32(0)); break;
    case StretchDib: stretchDib(r); break;
    case DibStretchBlt: dibStretchBlt(r); break;
    case DibBitBlt: dibBitBlt(r); break;
    case SetDibToDev: setDibToDevice(r); break;
    default:
        if (createsObject(r.function))
            createObject(r);
        // Anything else (palette work, escapes, regions) changes nothing we draw.
        break;
    }
    return true;
}

void RecordPlayer::restoreDc(int which)
{
    // Negative: relative to the latest saved state; positive: the n-th saved state.
    size_t keep;
    // With three saved states, -1 restores the third and 1 the first. The restored state and those
    // saved after it are dropped from the stack, and the painter's clip is set again to match.
    if (which < 0) {
        if (size_t(-which) > saved_.size())
            return;
        keep = saved_.size() - size_t(-which);
    } else {
        if (which == 0 || size_t(which) > saved_.size())
            return;
        keep = size_t(which) - 1;
    }
    state_ = saved_[keep];
    saved_.resize(keep);
    applyClip();
}

void RecordPlayer::createObject(const Record &r)
{
    // Kinds not handled below still take a slot as OtherObject; without that, every later object
    // would land in the wrong slot.
    Object object = OtherObject{};
    switch (r.function) {
    case CreatePenIndirect: object = Pen{r.u16(0), r.s16(1), colourAt(r, 3)}; break;
    case CreateBrushIndirect: object = Brush{r.u16(0), colourAt(r, 1), r.u16(3), {}}; break;
    case DibCreatePatternBrush: {
        Brush brush{BsDibPatternPt, Qt::black, 0, {}};
        // Patterns live in the object table until deleted, so all of them together stay
        // within one embedded bitmap's size; a few bytes could otherwise ask for gigabytes.
        const int64_t allowance = MaxEmbeddedPixels - patternPixels_;
        if (r.u16(1) != DibPalColours && r.words > 2 && allowance > 0)
            brush.pattern = packedDibToImage(r.bytesFrom(2), r.bytes() - 4, allowance);
        // A pattern that was not decoded is a null image of 0 by 0 and adds nothing.
        const int64_t pixels = int64_t(brush.pattern.width()) * brush.pattern.height();
        patternPixels_ += pixels;
        spent_ += double(pixels);
        object = brush;
        break;
    }
    case CreateFontIndirect: {
        Font f;
        f.height = r.s16(0);
        f.width = r.s16(1);
        f.escapement = r.s16(2);
        f.weight = r.s16(4);
        const uchar *b = r.bytesFrom(5);
        // The eight one-byte fields fill words 5 to 8, so b[7] is there only when the record has
        // nine words.
        if (r.words >= 9) {
            f.italic = b[0];
            f.underline = b[1];
            f.strikeOut = b[2];
            f.charset = b[3];
            f.pitchAndFamily = b[7];
        }
        if (r.words > 9) {
            const char *face = reinterpret_cast<const char *>(r.bytesFrom(9));
            // The name starts after nine words, or 18 bytes. It may lack a terminating zero, so
            // the search stops at 32 bytes or at the record's end, whichever comes first.
            const size_t limit = std::min<size_t>(32, r.bytes() - 18);
            f.face = decodeText(QByteArray(face, qsizetype(strnlen(face, limit))), f.charset);
        }
        object = f;
        break;
    }
    case CreatePalette: {
        Palette p;
        // Takes the declared count or what the record holds, whichever is less: 10 words leave
        // room for 4 entries. The inner minimum keeps the unsigned subtraction from wrapping in a
        // record shorter than two words.
        const size_t count = std::min<size_t>(r.u16(1), (r.words - std::min<size_t>(r.words, 2)) / 2);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t e = r.u32(2 + 2 * i);
            p.colours.push_back(qRgb(int(e & 0xFF), int((e >> 8) & 0xFF), int((e >> 16) & 0xFF)));
        }
        object = std::move(p);
        break;
    }
    default: break;
    }
    objects_.add(std::move(object));
}

bool RecordPlayer::selectObject(size_t index)
{
    if (!objects_.inRange(index))
        return false;
    const Object *object = objects_.at(index);
    if (!object)
        return true; // a freed slot: the call fails and playback goes on
    // The state gets a copy, so deleting the object later leaves the selected pen, brush or font
    // usable. Palettes and other objects select nothing.
    if (const auto *pen = std::get_if<Pen>(object))
        state_.pen = *pen;
    else if (const auto *brush = std::get_if<Brush>(object))
        state_.brush = *brush;
    else if (const auto *font = std::get_if<Font>(object))
        state_.font = *font;
    return true;
}

void RecordPlayer::arcFigure(const Record &r, int kind)
{
    // y end, x end, y start, x start, then the box
    const QRectF box = figureBox(boxAt(r, 4));
    if (box.width() <= 0 || box.height() <= 0)
        return;
    const QPointF centre = box.center();
    // Angles on the ellipse where the radials through the start and end points cross it;
    // arcs run counter-clockwise on the device.
    auto angleOf = [&](QPointF p) {
        // Dividing by half the box's sides turns the ellipse into a unit circle; y is negated
        // because it grows downwards on the device.
        const double dx = (p.x() - centre.x()) / (box.width() / 2);
        const double dy = -(p.y() - centre.y()) / (box.height() / 2);
        return (dx == 0 && dy == 0) ? 0.0 : std::atan2(dy, dx) * 180 / std::numbers::pi;
    };
    const double start = angleOf(map(r.s16(3), r.s16(2)));
    const double end = angleOf(map(r.s16(1), r.s16(0)));
    // Adding 720 keeps the remainder positive: from 170 to -170 degrees gives 380, hence a sweep
    // of 20. Equal angles give 0, which stands for the whole ellipse.
    double sweep = std::fmod(end - start + 720, 360);
    if (sweep <= 1e-9)
        sweep = 360;
    QPainterPath path;
    // A pie runs from the centre and back, a chord closes straight across, and an arc stays open
    // and unfilled.
    if (kind == 2) {
        path.moveTo(centre);
        path.arcTo(box, start, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        if (kind == 1)
            path.closeSubpath();
    }
    drawShape(box, kind != 0, [&] { painter_.drawPath(path); });
}

void RecordPlayer::polygon(const Record &r, bool closed)
{
    const size_t count = r.u16(0);
    // One word of count and two per point: 4 points need 9 words.
    if (count == 0 || 1 + 2 * count > r.words)
        return;
    QPolygonF points;
    points.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        points << map(r.s16(1 + 2 * i), r.s16(2 + 2 * i));
    if (!chargeEdges(points, closed))
        return;
    const Qt::FillRule rule = state_.fillMode == Winding ? Qt::WindingFill : Qt::OddEvenFill;
    drawShape(points.boundingRect(), closed, [&] {
        if (closed)
            painter_.drawPolygon(points, rule);
        else
            painter_.drawPolyline(points);
    });
}

void RecordPlayer::polyPolygon(const Record &r)
{
    const size_t polygons = r.u16(0);
    if (polygons == 0 || 1 + polygons > r.words)
        return;
    // The counts are added up before any point is read: polygons of 3 and 4 points need 1 + 2 + 14
    // = 17 words.
    size_t total = 0;
    for (size_t i = 0; i < polygons; ++i)
        total += r.u16(1 + i);
    size_t word = 1 + polygons;
    if (word + 2 * total > r.words)
        return; // counts claim more points than the record holds
    // All polygons share one path so that the fill rule works across them; under odd-even filling,
    // a ring inside another leaves a hole.
    QPainterPath path;
    path.setFillRule(state_.fillMode == Winding ? Qt::WindingFill : Qt::OddEvenFill);
    for (size_t i = 0; i < polygons; ++i) {
        QPolygonF points;
        // The read position carries on from one polygon to the next.
        for (size_t n = r.u16(1 + i); n > 0; --n, word += 2)
            points << map(r.s16(word), r.s16(word + 1));
        // Nothing has been painted yet, so running out here drops the whole figure.
        if (!chargeEdges(points, true))
            return;
        if (!points.isEmpty()) {
            path.addPolygon(points);
            path.closeSubpath();
        }
    }
    drawShape(path.boundingRect(), true, [&] { painter_.drawPath(path); });
}

void play(const File &file, QPainter &painter, const QRectF &target)
{
    if (target.isEmpty())
        return;
    // Playing changes the painter's clip and other settings; the save and restore pair hands it
    // back to the caller as it was.
    painter.save();
    RecordPlayer(file, painter, target).play();
    painter.restore();
}

} // namespace lv::wmf
