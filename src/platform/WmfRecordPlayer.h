#pragma once
// The player of a metafile's records: the device context's state (mapping, selected objects,
// colours, clipping, saved states) and the drawing of each record. WmfPlayer.cpp plays the
// records, the objects and the figures; WmfTextAndBitmaps.cpp the text and the bitmap records.
#include "platform/WmfFile.h"
#include "platform/WmfObjects.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace lv::wmf {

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

QColor colourAt(const Record &r, size_t word);
// Logical units per inch of the fixed mapping modes.
double unitsPerInch(int mapMode);
std::optional<QPainter::CompositionMode> rop2Mode(int rop);
Qt::BrushStyle hatchStyle(uint16_t hatch);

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

class RecordPlayer
{
public:
    RecordPlayer(const File &file, QPainter &painter, const QRectF &target)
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

} // namespace lv::wmf
