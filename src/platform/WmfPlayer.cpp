#include "platform/WmfPlayer.h"

#include "platform/Dib.h"
#include "platform/WmfFile.h"
#include "platform/WmfFontFamily.h"
#include "platform/WmfObjects.h"
#include "platform/WmfText.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace lv::wmf {
namespace {

enum MapMode { MmText = 1, MmLoMetric, MmHiMetric, MmLoEnglish, MmHiEnglish, MmTwips, MmIsotropic, MmAnisotropic };
enum BkMode { Transparent = 1, Opaque = 2 };
enum TextAlign : uint16_t { TaUpdateCp = 1, TaRight = 2, TaCenter = 6, TaBottom = 8, TaBaseline = 24 };
enum ExtTextOptions : uint16_t { EtoOpaque = 2, EtoClipped = 4 };
enum Rop2 { R2Black = 1, R2Nop = 11, R2CopyPen = 13, R2White = 16 };
enum StretchMode { Halftone = 4 };
enum FillMode { Alternate = 1, Winding = 2 };
constexpr uint16_t DibPalColours = 1;

constexpr size_t MaxSavedStates = 4096;
constexpr double MaxPenWidth = 4096;
constexpr int MaxFontPixels = 2048;
constexpr int DefaultFontPixels = 16;
// Pixels all records together may cover; a file made of endless full-picture fills
// stops here instead of keeping the reader busy for hours.
constexpr double PixelBudget = double(1u << 31);
// Boolean operations on a clip path take time in proportion to its elements, about what
// covering this many pixels takes for each; charged to the same budget, so that a file of
// endless clip changes ends as well.
constexpr double ClipCostPerElement = 4096;
// Filling or stroking a polygon takes time along its edges, about what covering this many
// pixels takes for each pixel of edge length.
constexpr double EdgeCostPerPixel = 128;
// Laying text out takes time by the character, whether or not it lands in the picture.
constexpr double TextCostPerByte = 4096;
// Bitmaps inside a metafile larger than this are not drawn: a few bytes of run-length
// data could otherwise ask for a gigabyte.
constexpr int64_t MaxEmbeddedPixels = int64_t(1) << 24;
// Decoding an embedded bitmap and scaling it takes a few times as long per pixel as a fill.
constexpr double BitmapCostPerPixel = 4;

QColor colourAt(const Record &r, size_t word)
{
    const uint32_t ref = r.u32(word);
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

// Logical units per inch of the fixed mapping modes.
double unitsPerInch(int mapMode)
{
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

// Bitmap raster operations by their index byte; those needing no source are fills.
enum class BlitKind { Copy, Skip, FillBrush, FillBlack, FillWhite, Invert, Mode };
struct Blit
{
    BlitKind kind = BlitKind::Copy;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
};

Blit blitFor(uint32_t rop)
{
    switch ((rop >> 16) & 0xFF) {
    case 0xCC: return {};
    case 0xAA: return {BlitKind::Skip};
    case 0xF0: return {BlitKind::FillBrush};
    case 0x00: return {BlitKind::FillBlack};
    case 0xFF: return {BlitKind::FillWhite};
    case 0x55: return {BlitKind::Invert};
    case 0xEE: return {BlitKind::Mode, QPainter::RasterOp_SourceOrDestination};
    case 0x88: return {BlitKind::Mode, QPainter::RasterOp_SourceAndDestination};
    case 0x66: return {BlitKind::Mode, QPainter::RasterOp_SourceXorDestination};
    case 0x44: return {BlitKind::Mode, QPainter::RasterOp_SourceAndNotDestination};
    case 0x33: return {BlitKind::Mode, QPainter::RasterOp_NotSource};
    case 0x11: return {BlitKind::Mode, QPainter::RasterOp_NotSourceAndNotDestination};
    case 0xBB: return {BlitKind::Mode, QPainter::RasterOp_NotSourceOrDestination};
    case 0x5A: return {BlitKind::Mode, QPainter::RasterOp_SourceXorDestination};
    default: return {};
    }
}

Qt::BrushStyle hatchStyle(uint16_t hatch)
{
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

struct DcState
{
    int mapMode = MmAnisotropic;
    QPointF windowOrg, windowExt, viewportOrg, viewportExt;
    Pen pen;
    Brush brush;
    Font font;
    QColor textColour = Qt::black;
    QColor bkColour = Qt::white;
    int bkMode = Opaque;
    uint16_t textAlign = 0;
    int fillMode = Alternate;
    int rop2 = R2CopyPen;
    int stretchMode = 1;
    QPointF position; // logical
    std::optional<QPainterPath> clip; // target coordinates
};

class Player
{
public:
    Player(const File &file, QPainter &painter, const QRectF &target)
        : file_(file), painter_(painter), target_(target), objects_(file.objectCount()),
          base_(painter.transform())
    {
        const QRectF frame = file.frame();
        state_.windowOrg = state_.viewportOrg = frame.topLeft();
        state_.windowExt = state_.viewportExt = QPointF(frame.width(), frame.height());
        deviceUnitsPerInch_ = file.isPlaceable() ? file.unitsPerInch() : ScreenDpi;
        const QSize pixels = file.pixelSize();
        pictureToTarget_ = QPointF(target.width() / pixels.width(), target.height() / pixels.height());
    }

    void play()
    {
        // Edges come out as GDI draws them, without antialiasing; Qt's antialiased fill of a
        // polygon whose long edges cross takes seconds for a few hundred points.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        applyClip();
        for (const Record &r : file_.records()) {
            if (!playRecord(r) || spent_ > PixelBudget)
                break;
        }
    }

private:
    // False ends the playback.
    bool playRecord(const Record &r);

    // Mapping --------------------------------------------------------------------------
    QTransform logicalToTarget() const
    {
        double sx = 1, sy = 1;
        const DcState &s = state_;
        switch (s.mapMode) {
        case MmText: break;
        case MmIsotropic:
        case MmAnisotropic:
            sx = s.viewportExt.x() / s.windowExt.x();
            sy = s.viewportExt.y() / s.windowExt.y();
            if (s.mapMode == MmIsotropic) {
                const double m = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
            break;
        default:
            sx = deviceUnitsPerInch_ / unitsPerInch(s.mapMode);
            sy = -sx;
            break;
        }
        const QRectF frame = file_.frame();
        const double kx = target_.width() / frame.width();
        const double ky = target_.height() / frame.height();
        const double dx = s.viewportOrg.x() - s.windowOrg.x() * sx - frame.left();
        const double dy = s.viewportOrg.y() - s.windowOrg.y() * sy - frame.top();
        return QTransform(sx * kx, 0, 0, sy * ky, target_.left() + dx * kx, target_.top() + dy * ky);
    }
    QPointF map(double x, double y) const { return logicalToTarget().map(QPointF(x, y)); }
    QRectF mapBox(double left, double top, double right, double bottom) const
    {
        return QRectF(map(left, top), map(right, bottom)).normalized();
    }
    // Box parameters stored bottom, right, top, left from word `first`.
    QRectF boxAt(const Record &r, size_t first) const
    {
        return mapBox(r.s16(first + 3), r.s16(first + 2), r.s16(first + 1), r.s16(first));
    }

    // Drawing tools ----------------------------------------------------------------------
    QPen currentPen() const
    {
        const Pen &p = state_.pen;
        const uint16_t style = p.style & 0x0F;
        if (style == PsNull)
            return Qt::NoPen;
        const double width = std::min(MaxPenWidth, std::abs(p.width * logicalToTarget().m11()));
        // Width 0 is the one-pixel cosmetic pen; a geometric pen thinner than a pixel is
        // drawn one pixel wide, as GDI draws it, so outlines survive a reduced picture.
        QPen pen(p.colour, p.width == 0 ? 0.0 : std::max(1.0, width));
        switch (style) {
        case PsDash: pen.setStyle(Qt::DashLine); break;
        case PsDot: pen.setStyle(Qt::DotLine); break;
        case PsDashDot: pen.setStyle(Qt::DashDotLine); break;
        case PsDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
        default: break;
        }
        switch (p.style & 0x0F00) {
        case 0x0100: pen.setCapStyle(Qt::SquareCap); break;
        case 0x0200: pen.setCapStyle(Qt::FlatCap); break;
        default: pen.setCapStyle(Qt::RoundCap); break;
        }
        switch (p.style & 0xF000) {
        case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
        case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
        default: pen.setJoinStyle(Qt::RoundJoin); break;
        }
        return pen;
    }
    QBrush currentBrush() const
    {
        const Brush &b = state_.brush;
        switch (b.style) {
        case BsSolid: return QBrush(b.colour);
        case BsHatched: return QBrush(b.colour, hatchStyle(b.hatch));
        case BsDibPattern:
        case BsDibPatternPt: return b.pattern.isNull() ? QBrush(Qt::NoBrush) : QBrush(b.pattern);
        default: return Qt::NoBrush;
        }
    }
    // A closed figure's box, shrunk for an inside-frame pen so the outline stays inside.
    QRectF figureBox(QRectF box) const
    {
        if ((state_.pen.style & 0x0F) == PsInsideFrame) {
            const double half = currentPen().widthF() / 2;
            box.adjust(half, half, -half, -half);
        }
        return box;
    }

    // Counts the pixels a drawing covers against the budget; false when it must be skipped,
    // also for coordinates a degenerate mapping made infinite.
    bool charge(const QRectF &deviceBounds)
    {
        if (!std::isfinite(deviceBounds.left()) || !std::isfinite(deviceBounds.top())
            || !std::isfinite(deviceBounds.right()) || !std::isfinite(deviceBounds.bottom()))
            return false;
        const QRectF covered = deviceBounds.intersected(target_);
        spent_ += std::max(1.0, covered.width() * covered.height());
        return spent_ <= PixelBudget;
    }

    // Charges the edges of a figure of many points against the budget; false when it must be skipped.
    bool chargeEdges(const QPolygonF &points, bool closed)
    {
        double length = 0;
        const qsizetype edges = closed ? points.size() : points.size() - 1;
        for (qsizetype i = 0; i < edges; ++i) {
            const QPointF d = points[(i + 1) % points.size()] - points[i];
            length += std::abs(d.x()) + std::abs(d.y());
        }
        if (!std::isfinite(length))
            return false;
        spent_ += EdgeCostPerPixel * length;
        return spent_ <= PixelBudget;
    }

    // Runs `draw` with the pen and brush of the state and its mix mode.
    template <typename Draw> void drawShape(const QRectF &bounds, bool filled, Draw draw)
    {
        if (state_.rop2 == R2Nop || !charge(bounds.adjusted(-1, -1, 1, 1)))
            return;
        painter_.save();
        painter_.setPen(currentPen());
        painter_.setBrush(filled ? currentBrush() : QBrush(Qt::NoBrush));
        painter_.setBackgroundMode(state_.bkMode == Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
        painter_.setBackground(state_.bkColour);
        if (const auto mode = rop2Mode(state_.rop2))
            painter_.setCompositionMode(*mode);
        draw();
        painter_.restore();
    }

    void applyClip()
    {
        QPainterPath area;
        area.addRect(target_);
        if (state_.clip)
            chargeClip(*state_.clip);
        painter_.setTransform(base_);
        painter_.setClipPath(state_.clip ? state_.clip->intersected(area) : area);
    }
    void chargeClip(const QPainterPath &path) { spent_ += ClipCostPerElement * std::max(1, path.elementCount()); }
    QPainterPath clipPath() const
    {
        if (state_.clip)
            return *state_.clip;
        QPainterPath area;
        area.addRect(target_);
        return area;
    }

    // Records ------------------------------------------------------------------------------
    void arcFigure(const Record &r, int kind);
    void polygon(const Record &r, bool closed);
    void polyPolygon(const Record &r);
    void text(double x, double y, const QByteArray &bytes, const std::vector<int> &dx, uint16_t options,
              const std::optional<QRectF> &box);
    void textOut(const Record &r);
    void extTextOut(const Record &r);
    // A destination box as x, y, width and height words of a blit record.
    struct LogicalBox
    {
        double x, y, width, height;
    };
    LogicalBox boxOf(const Record &r, size_t x, size_t y, size_t width, size_t height) const
    {
        return {double(r.s16(x)), double(r.s16(y)), double(r.s16(width)), double(r.s16(height))};
    }
    QRectF mapBox(const LogicalBox &b) const { return mapBox(b.x, b.y, b.x + b.width, b.y + b.height); }
    void bitmap(const Record &r, size_t dibWord, uint32_t rop, const LogicalBox &dest, QRectF source,
                bool sourceFromBottom, uint16_t usage);
    void fill(const QRectF &dest, uint32_t rop);
    void stretchDib(const Record &r);
    void dibStretchBlt(const Record &r);
    void dibBitBlt(const Record &r);
    void setDibToDevice(const Record &r);
    void createObject(const Record &r);
    bool selectObject(size_t index);
    void restoreDc(int which);

    const File &file_;
    QPainter &painter_;
    QRectF target_;
    ObjectTable objects_;
    QTransform base_;
    DcState state_;
    std::vector<DcState> saved_;
    double deviceUnitsPerInch_ = ScreenDpi;
    QPointF pictureToTarget_;
    double spent_ = 0;
    int64_t patternPixels_ = 0; // of every pattern brush made so far, freed or not
};

bool Player::playRecord(const Record &r)
{
    DcState &s = state_;
    switch (r.function) {
    case SetWindowOrg: s.windowOrg = QPointF(r.s16(1), r.s16(0)); break;
    case SetViewportOrg: s.viewportOrg = QPointF(r.s16(1), r.s16(0)); break;
    case OffsetWindowOrg: s.windowOrg += QPointF(r.s16(1), r.s16(0)); break;
    case OffsetViewportOrg: s.viewportOrg += QPointF(r.s16(1), r.s16(0)); break;
    case SetWindowExt:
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
        if (!objects_.inRange(r.u16(0)))
            return false;
        objects_.remove(r.u16(0));
        break;
    case IntersectClipRect:
    case ExcludeClipRect: {
        const QRectF rect = boxAt(r, 0);
        if (!std::isfinite(rect.width()) || !std::isfinite(rect.height()))
            break;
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
        const QRectF dot(QPointF(std::floor(at.x()), std::floor(at.y())),
                         QSizeF(std::max(1.0, pictureToTarget_.x()), std::max(1.0, pictureToTarget_.y())));
        if (charge(dot))
            painter_.fillRect(dot, colourAt(r, 0));
        break;
    }
    case TextOut: textOut(r); break;
    case ExtTextOut: extTextOut(r); break;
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

void Player::restoreDc(int which)
{
    // Negative: relative to the latest saved state; positive: the n-th saved state.
    size_t keep;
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

void Player::createObject(const Record &r)
{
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
        if (r.words >= 9) {
            f.italic = b[0];
            f.underline = b[1];
            f.strikeOut = b[2];
            f.charset = b[3];
            f.pitchAndFamily = b[7];
        }
        if (r.words > 9) {
            const char *face = reinterpret_cast<const char *>(r.bytesFrom(9));
            const size_t limit = std::min<size_t>(32, r.bytes() - 18);
            f.face = decodeText(QByteArray(face, qsizetype(strnlen(face, limit))), f.charset);
        }
        object = f;
        break;
    }
    case CreatePalette: {
        Palette p;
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

bool Player::selectObject(size_t index)
{
    if (!objects_.inRange(index))
        return false;
    const Object *object = objects_.at(index);
    if (!object)
        return true; // a freed slot: the call fails and playback goes on
    if (const auto *pen = std::get_if<Pen>(object))
        state_.pen = *pen;
    else if (const auto *brush = std::get_if<Brush>(object))
        state_.brush = *brush;
    else if (const auto *font = std::get_if<Font>(object))
        state_.font = *font;
    return true;
}

void Player::arcFigure(const Record &r, int kind)
{
    // y end, x end, y start, x start, then the box
    const QRectF box = figureBox(boxAt(r, 4));
    if (box.width() <= 0 || box.height() <= 0)
        return;
    const QPointF centre = box.center();
    // Angles on the ellipse where the radials through the start and end points cross it;
    // arcs run counter-clockwise on the device.
    auto angleOf = [&](QPointF p) {
        const double dx = (p.x() - centre.x()) / (box.width() / 2);
        const double dy = -(p.y() - centre.y()) / (box.height() / 2);
        return (dx == 0 && dy == 0) ? 0.0 : std::atan2(dy, dx) * 180 / std::numbers::pi;
    };
    const double start = angleOf(map(r.s16(3), r.s16(2)));
    const double end = angleOf(map(r.s16(1), r.s16(0)));
    double sweep = std::fmod(end - start + 720, 360);
    if (sweep <= 1e-9)
        sweep = 360;
    QPainterPath path;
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

void Player::polygon(const Record &r, bool closed)
{
    const size_t count = r.u16(0);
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

void Player::polyPolygon(const Record &r)
{
    const size_t polygons = r.u16(0);
    if (polygons == 0 || 1 + polygons > r.words)
        return;
    size_t total = 0;
    for (size_t i = 0; i < polygons; ++i)
        total += r.u16(1 + i);
    size_t word = 1 + polygons;
    if (word + 2 * total > r.words)
        return; // counts claim more points than the record holds
    QPainterPath path;
    path.setFillRule(state_.fillMode == Winding ? Qt::WindingFill : Qt::OddEvenFill);
    for (size_t i = 0; i < polygons; ++i) {
        QPolygonF points;
        for (size_t n = r.u16(1 + i); n > 0; --n, word += 2)
            points << map(r.s16(word), r.s16(word + 1));
        if (!chargeEdges(points, true))
            return;
        if (!points.isEmpty()) {
            path.addPolygon(points);
            path.closeSubpath();
        }
    }
    drawShape(path.boundingRect(), true, [&] { painter_.drawPath(path); });
}

void Player::textOut(const Record &r)
{
    const size_t count = r.u16(0);
    const size_t textWords = (count + 1) / 2;
    if (1 + textWords + 2 > r.words)
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(r.bytesFrom(1)), qsizetype(count));
    text(r.s16(2 + textWords), r.s16(1 + textWords), bytes, {}, 0, std::nullopt);
}

void Player::extTextOut(const Record &r)
{
    // y, x, count, options, [box], text, [spacing]
    const size_t count = r.u16(2);
    const uint16_t options = r.u16(3);
    size_t word = 4;
    std::optional<QRectF> box;
    if (options & (EtoOpaque | EtoClipped)) {
        box = mapBox(r.s16(4), r.s16(5), r.s16(6), r.s16(7));
        word += 4;
    }
    const size_t textWords = (count + 1) / 2;
    if (word + textWords > r.words)
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(r.bytesFrom(word)), qsizetype(count));
    word += textWords;
    std::vector<int> dx;
    if (count > 0 && word + count <= r.words) {
        dx.reserve(count);
        for (size_t i = 0; i < count; ++i)
            dx.push_back(r.s16(word + i));
    }
    text(r.s16(1), r.s16(0), bytes, dx, options, box);
}

void Player::text(double x, double y, const QByteArray &bytes, const std::vector<int> &dx, uint16_t options,
                  const std::optional<QRectF> &box)
{
    const DcState &s = state_;
    const QTransform t = logicalToTarget();
    const Font &f = s.font;
    if (box && (options & EtoOpaque) && charge(*box))
        painter_.fillRect(*box, s.bkColour);
    if (bytes.isEmpty())
        return;
    spent_ += TextCostPerByte * double(bytes.size() + 1);
    if (spent_ > PixelBudget)
        return;

    QFont font = fontForFace(f.face, f.pitchAndFamily);
    font.setWeight(QFont::Weight(std::clamp(f.weight == 0 ? 400 : f.weight, 100, 900)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    const double yScale = std::abs(t.m22());
    auto fontPixels = [](double size) { return int(std::lround(std::clamp(size, 1.0, double(MaxFontPixels)))); };
    const double pixels = f.height == 0 ? DefaultFontPixels * pictureToTarget_.y() : std::abs(f.height) * yScale;
    if (!std::isfinite(pixels))
        return;
    font.setPixelSize(fontPixels(pixels));
    if (f.height > 0) {
        // A positive height is the whole cell; the em is somewhat smaller.
        const double cell = QFontMetricsF(font).height();
        if (cell > 0)
            font.setPixelSize(fontPixels(pixels * pixels / cell));
    }
    const QFontMetricsF metrics(font);
    double stretch = 1;
    if (f.width != 0 && metrics.averageCharWidth() > 0)
        stretch = std::clamp(std::abs(f.width * t.m11()) / metrics.averageCharWidth(), 0.05, 20.0);

    const std::vector<TextPiece> pieces = decodeTextPieces(bytes, f.charset);
    std::vector<double> offsets; // of each piece, in unstretched font pixels
    double width = 0;
    for (const TextPiece &piece : pieces) {
        offsets.push_back(width);
        if (!dx.empty()) {
            double advance = 0;
            for (int i = piece.firstByte; i < piece.firstByte + piece.byteCount && size_t(i) < dx.size(); ++i)
                advance += dx[size_t(i)];
            width += std::abs(advance * t.m11()) / stretch;
        } else {
            width += metrics.horizontalAdvance(piece.text);
        }
    }

    const bool updateCp = s.textAlign & TaUpdateCp;
    const QPointF origin = updateCp ? map(s.position.x(), s.position.y()) : t.map(QPointF(x, y));
    double left = 0;
    switch (s.textAlign & TaCenter) {
    case TaRight: left = -width; break;
    case TaCenter: left = -width / 2; break;
    default: break;
    }
    double baseline = 0;
    switch (s.textAlign & TaBaseline) {
    case TaBaseline: break;
    case TaBottom: baseline = -metrics.descent(); break;
    default: baseline = metrics.ascent(); break;
    }

    QTransform local;
    local.translate(origin.x(), origin.y());
    local.rotate(-f.escapement / 10.0);
    local.scale(stretch, 1);
    const QRectF cell(left, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    if (charge(local.mapRect(cell))) {
        painter_.save();
        if (box && (options & EtoClipped))
            painter_.setClipRect(*box, Qt::IntersectClip);
        painter_.setTransform(local * base_);
        if (s.bkMode == Opaque)
            painter_.fillRect(cell, s.bkColour);
        painter_.setFont(font);
        painter_.setPen(s.textColour);
        if (dx.empty()) {
            QString all;
            for (const TextPiece &piece : pieces)
                all += piece.text;
            painter_.drawText(QPointF(left, baseline), all);
        } else {
            for (size_t i = 0; i < pieces.size(); ++i)
                painter_.drawText(QPointF(left + offsets[i], baseline), pieces[i].text);
        }
        painter_.restore();
    }
    if (updateCp && t.m11() != 0)
        state_.position.rx() += std::copysign(width * stretch / std::abs(t.m11()), t.m11());
}

void Player::fill(const QRectF &dest, uint32_t rop)
{
    const Blit blit = blitFor(rop);
    if (blit.kind == BlitKind::Skip || !charge(dest))
        return;
    painter_.save();
    switch (blit.kind) {
    case BlitKind::FillBlack: painter_.fillRect(dest, Qt::black); break;
    case BlitKind::FillWhite: painter_.fillRect(dest, Qt::white); break;
    case BlitKind::Invert:
        painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter_.fillRect(dest, Qt::white);
        break;
    case BlitKind::Mode:
        painter_.setCompositionMode(blit.mode);
        painter_.fillRect(dest, currentBrush());
        break;
    default: painter_.fillRect(dest, currentBrush()); break;
    }
    painter_.restore();
}

void Player::bitmap(const Record &r, size_t dibWord, uint32_t rop, const LogicalBox &logical, QRectF source,
                    bool sourceFromBottom, uint16_t usage)
{
    const QRectF dest = mapBox(logical);
    const Blit blit = blitFor(rop);
    if (blit.kind != BlitKind::Copy && blit.kind != BlitKind::Mode) {
        fill(dest, rop);
        return;
    }
    if (usage == DibPalColours || dibWord >= r.words || dest.isEmpty())
        return; // colours that index a palette we do not keep
    QImage image = packedDibToImage(r.bytesFrom(dibWord), r.bytes() - 2 * dibWord, MaxEmbeddedPixels);
    if (image.isNull() || !charge(dest))
        return;
    spent_ += BitmapCostPerPixel * double(image.width()) * image.height();
    if (source.isEmpty())
        source = image.rect();
    else if (sourceFromBottom)
        source.moveTop(image.height() - source.bottom());
    // A destination given right to left or bottom to top mirrors the picture.
    const QPointF from = map(logical.x, logical.y);
    const QPointF to = map(logical.x + logical.width, logical.y + logical.height);
    const bool mirrorX = to.x() < from.x(), mirrorY = to.y() < from.y();
    if (mirrorX || mirrorY) {
        image = image.mirrored(mirrorX, mirrorY);
        if (mirrorX)
            source.moveLeft(image.width() - source.right());
        if (mirrorY)
            source.moveTop(image.height() - source.bottom());
    }
    // Only the visible part is handed to the painter: scaling the whole of a tiny source
    // onto a huge destination would first build the huge picture.
    const QRectF visible = dest.intersected(clipPath().boundingRect()).intersected(target_);
    if (visible.isEmpty())
        return;
    const double kx = source.width() / dest.width(), ky = source.height() / dest.height();
    const QRectF visibleSource(source.left() + (visible.left() - dest.left()) * kx,
                               source.top() + (visible.top() - dest.top()) * ky, visible.width() * kx,
                               visible.height() * ky);
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, state_.stretchMode == Halftone);
    if (blit.kind == BlitKind::Mode)
        painter_.setCompositionMode(blit.mode);
    painter_.drawImage(visible, image, visibleSource);
    painter_.restore();
}

void Player::stretchDib(const Record &r)
{
    // rop, usage, source height, width, y, x, destination height, width, y, x, DIB
    const QRectF source(r.s16(6), r.s16(5), r.s16(4), r.s16(3));
    const bool bottomUp = r.words >= 15 && int32_t(r.u32(11 + 4)) > 0;
    bitmap(r, 11, r.u32(0), boxOf(r, 10, 9, 8, 7), source, bottomUp, r.u16(2));
}

void Player::dibStretchBlt(const Record &r)
{
    // rop, source height, width, y, x, [reserved without a bitmap], destination height, width, y, x, DIB
    if (r.words == 11) {
        fill(mapBox(boxOf(r, 10, 9, 8, 7)), r.u32(0));
        return;
    }
    const QRectF source(r.s16(5), r.s16(4), r.s16(3), r.s16(2));
    bitmap(r, 10, r.u32(0), boxOf(r, 9, 8, 7, 6), source, false, 0);
}

void Player::dibBitBlt(const Record &r)
{
    // rop, source y, x, [reserved without a bitmap], height, width, destination y, x, DIB
    if (r.words == 9) {
        fill(mapBox(boxOf(r, 8, 7, 6, 5)), r.u32(0));
        return;
    }
    const QRectF source(r.s16(3), r.s16(2), r.s16(5), r.s16(4));
    bitmap(r, 8, r.u32(0), boxOf(r, 7, 6, 5, 4), source, false, 0);
}

void Player::setDibToDevice(const Record &r)
{
    // usage, scan count, start scan, source y, x, height, width, destination y, x, DIB
    const QRectF source(r.s16(4), r.s16(3), r.s16(6), r.s16(5));
    const bool bottomUp = r.words >= 13 && int32_t(r.u32(9 + 4)) > 0;
    bitmap(r, 9, 0x00CC0020, boxOf(r, 8, 7, 6, 5), source, bottomUp, r.u16(0));
}

} // namespace

void play(const File &file, QPainter &painter, const QRectF &target)
{
    if (target.isEmpty())
        return;
    painter.save();
    Player(file, painter, target).play();
    painter.restore();
}

} // namespace lv::wmf
