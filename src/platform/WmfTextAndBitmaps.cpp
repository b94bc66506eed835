// The text and bitmap records of a metafile: TextOut, ExtTextOut, the blits and the DIB records.
#include "platform/Dib.h"
#include "platform/WmfFontFamily.h"
#include "platform/WmfRecordPlayer.h"
#include "platform/WmfText.h"

#include <QFontMetricsF>

namespace lv::wmf {
namespace {

// Bitmap raster operations by their index byte; those needing no source are fills.
enum class BlitKind { Copy, Skip, FillBrush, FillBlack, FillWhite, Invert, Mode };
// The mode is read only when the kind is Mode; the other kinds leave it at plain source-over.
struct Blit
{
    BlitKind kind = BlitKind::Copy;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
};

// Only bits 16 to 23 of the code select the operation, so 0x00CC0020 gives 0xCC, a plain copy.
// Codes not listed also fall back to a copy.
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
    // Pattern xor destination: fill() paints the brush through this mode, so the brush takes the
    // place of the source.
    case 0x5A: return {BlitKind::Mode, QPainter::RasterOp_SourceXorDestination};
    default: return {};
    }
}

} // namespace

// The coordinates follow the text, whose bytes are padded to whole words. With a count of 5 the
// text takes words 1 to 3, y is word 4 and x word 5, so the record needs at least 6 words.
void RecordPlayer::textOut(const Record &r)
{
    const size_t count = r.u16(0);
    const size_t textWords = (count + 1) / 2;
    if (1 + textWords + 2 > r.words)
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(r.bytesFrom(1)), qsizetype(count));
    text(r.s16(2 + textWords), r.s16(1 + textWords), bytes, {}, 0, std::nullopt);
}

void RecordPlayer::extTextOut(const Record &r)
{
    // y, x, count, options, [box], text, [spacing]
    const size_t count = r.u16(2);
    const uint16_t options = r.u16(3);
    size_t word = 4;
    std::optional<QRectF> box;
    // The box is present only when one of these options is set, and it moves the text from word 4
    // to word 8. Its words run left, top, right, bottom, not in the reversed order boxAt() reads.
    if (options & (EtoOpaque | EtoClipped)) {
        box = mapBox(r.s16(4), r.s16(5), r.s16(6), r.s16(7));
        word += 4;
    }
    const size_t textWords = (count + 1) / 2;
    // bytesFrom() does no bounds check, unlike u16(), so the length has to be verified before the
    // bytes are copied.
    if (word + textWords > r.words)
        return;
    const QByteArray bytes(reinterpret_cast<const char *>(r.bytesFrom(word)), qsizetype(count));
    word += textWords;
    std::vector<int> dx;
    // Spacing holds one word per byte of text, not per character. If the record is too short for
    // the full array, dx stays empty and text() uses the font's own advances.
    if (count > 0 && word + count <= r.words) {
        dx.reserve(count);
        for (size_t i = 0; i < count; ++i)
            dx.push_back(r.s16(word + i));
    }
    text(r.s16(1), r.s16(0), bytes, dx, options, box);
}

void RecordPlayer::text(double x, double y, const QByteArray &bytes, const std::vector<int> &dx, uint16_t options,
                  const std::optional<QRectF> &box)
{
    const DcState &s = state_;
    const QTransform t = logicalToTarget();
    const Font &f = s.font;
    // The background box is painted before the empty-text return, so a record without characters
    // still fills its rectangle.
    if (box && (options & EtoOpaque) && charge(*box))
        painter_.fillRect(*box, s.bkColour);
    if (bytes.isEmpty())
        return;
    spent_ += TextCostPerByte * double(bytes.size() + 1);
    if (spent_ > PixelBudget)
        return;

    QFont font = fontForFace(f.face, f.pitchAndFamily);
    // Weight 0 means no preference and becomes 400; other values are held within 100 to 900.
    font.setWeight(QFont::Weight(std::clamp(f.weight == 0 ? 400 : f.weight, 100, 900)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    const double yScale = std::abs(t.m22());
    auto fontPixels = [](double size) { return int(std::lround(std::clamp(size, 1.0, double(MaxFontPixels)))); };
    // Height 0 selects the default size, scaled with the picture. The finite check below catches a
    // mapping with a zero window extent, which would otherwise reach the rounding.
    const double pixels = f.height == 0 ? DefaultFontPixels * pictureToTarget_.y() : std::abs(f.height) * yScale;
    if (!std::isfinite(pixels))
        return;
    font.setPixelSize(fontPixels(pixels));
    if (f.height > 0) {
        // A positive height is the whole cell; the em is somewhat smaller.
        const double cell = QFontMetricsF(font).height();
        // Shrinks the em by the ratio of wanted to measured cell: for 20 pixels wanted and a
        // measured cell of 25, the em becomes 20 * 20 / 25 = 16.
        if (cell > 0)
            font.setPixelSize(fontPixels(pixels * pixels / cell));
    }
    const QFontMetricsF metrics(font);
    double stretch = 1;
    // A font width asks for an average character width, reached by scaling horizontally. Width 10
    // at a scale of 0.5 is 5 pixels; with an average of 4 the stretch is 1.25.
    if (f.width != 0 && metrics.averageCharWidth() > 0)
        stretch = std::clamp(std::abs(f.width * t.m11()) / metrics.averageCharWidth(), 0.05, 20.0);

    const std::vector<TextPiece> pieces = decodeTextPieces(bytes, f.charset);
    std::vector<double> offsets; // of each piece, in unstretched font pixels
    double width = 0;
    for (const TextPiece &piece : pieces) {
        offsets.push_back(width);
        if (!dx.empty()) {
            double advance = 0;
            // A double-byte character adds the spacing of both its bytes. The size check guards
            // against a piece reaching past the array.
            for (int i = piece.firstByte; i < piece.firstByte + piece.byteCount && size_t(i) < dx.size(); ++i)
                advance += dx[size_t(i)];
            // Divided by the stretch because the painter's transform multiplies it in again:
            // spacing 12 at scale 0.5 is 6 pixels, stored as 4.8 for a stretch of 1.25.
            width += std::abs(advance * t.m11()) / stretch;
        } else {
            width += metrics.horizontalAdvance(piece.text);
        }
    }

    const bool updateCp = s.textAlign & TaUpdateCp;
    const QPointF origin = updateCp ? map(s.position.x(), s.position.y()) : t.map(QPointF(x, y));
    double left = 0;
    // TaCenter contains the TaRight bit, so the masked value is compared whole; testing single
    // bits would take centred text for right-aligned. TaBaseline and TaBottom overlap in the same
    // way below.
    switch (s.textAlign & TaCenter) {
    case TaRight: left = -width; break;
    case TaCenter: left = -width / 2; break;
    default: break;
    }
    // Offset from the reference point to the baseline, which is where drawText() places text; y
    // grows downwards.
    double baseline = 0;
    switch (s.textAlign & TaBaseline) {
    case TaBaseline: break;
    case TaBottom: baseline = -metrics.descent(); break;
    default: baseline = metrics.ascent(); break;
    }

    // Each call applies before the ones already made, so text is stretched along its own line
    // first, then rotated, then moved to the origin. Escapement is in tenths of a degree
    // counter-clockwise, while rotate() turns clockwise on a y-down surface, hence the minus.
    QTransform local;
    local.translate(origin.x(), origin.y());
    local.rotate(-f.escapement / 10.0);
    local.scale(stretch, 1);
    const QRectF cell(left, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent());
    if (charge(local.mapRect(cell))) {
        painter_.save();
        // The box is in target coordinates, so it must be clipped before the text's own transform
        // is set.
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
    // Advances the current position in logical units: width 40, stretch 1.25 and scale 0.5 give 40
    // * 1.25 / 0.5 = 100. The sign of the scale keeps the movement rightwards in the target, and a
    // zero scale is skipped to avoid dividing by it.
    if (updateCp && t.m11() != 0)
        state_.position.rx() += std::copysign(width * stretch / std::abs(t.m11()), t.m11());
}

void RecordPlayer::fill(const QRectF &dest, uint32_t rop)
{
    const Blit blit = blitFor(rop);
    if (blit.kind == BlitKind::Skip || !charge(dest))
        return;
    painter_.save();
    switch (blit.kind) {
    case BlitKind::FillBlack: painter_.fillRect(dest, Qt::black); break;
    case BlitKind::FillWhite: painter_.fillRect(dest, Qt::white); break;
    case BlitKind::Invert:
        // This mode ignores the source colour, so white only marks the area to invert.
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

void RecordPlayer::bitmap(const Record &r, size_t dibWord, uint32_t rop, const LogicalBox &logical, QRectF source,
                    bool sourceFromBottom, uint16_t usage)
{
    const QRectF dest = mapBox(logical);
    const Blit blit = blitFor(rop);
    // Operations that need no source are handed on before the bitmap is looked at, so they work
    // whatever the DIB holds.
    if (blit.kind != BlitKind::Copy && blit.kind != BlitKind::Mode) {
        fill(dest, rop);
        return;
    }
    // The word check also keeps the byte count below from wrapping around, and the empty check
    // keeps the later divisions by the destination's size from dividing by zero.
    if (usage == DibPalColours || dibWord >= r.words || dest.isEmpty())
        return; // colours that index a palette we do not keep
    QImage image = packedDibToImage(r.bytesFrom(dibWord), r.bytes() - 2 * dibWord, MaxEmbeddedPixels);
    if (image.isNull() || !charge(dest))
        return;
    spent_ += BitmapCostPerPixel * double(image.width()) * image.height();
    // An empty source box means the whole image. A box counted from the bottom is turned over: in
    // an image 100 high, y 10 with height 30 ends at 40, so its top becomes 60.
    if (source.isEmpty())
        source = image.rect();
    else if (sourceFromBottom)
        source.moveTop(image.height() - source.bottom());
    // A destination given right to left or bottom to top mirrors the picture.
    const QPointF from = map(logical.x, logical.y);
    const QPointF to = map(logical.x + logical.width, logical.y + logical.height);
    const bool mirrorX = to.x() < from.x(), mirrorY = to.y() < from.y();
    // mapBox() normalizes the destination and loses its direction, so the image is flipped instead
    // and the source box moves with it: left 10, width 30 in an image 100 wide becomes left 60.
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
    // Source pixels per target pixel. For a 10-pixel source on a destination 1000 wide starting at
    // 0, a visible part from 200 to 400 reads source columns 2 to 4.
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

void RecordPlayer::stretchDib(const Record &r)
{
    // rop, usage, source height, width, y, x, destination height, width, y, x, DIB
    const QRectF source(r.s16(6), r.s16(5), r.s16(4), r.s16(3));
    // The height lies 8 bytes, or 4 words, into the DIB header. A positive one means rows stored
    // bottom-up, and the source y then counts from the bottom.
    const bool bottomUp = r.words >= 15 && int32_t(r.u32(11 + 4)) > 0;
    bitmap(r, 11, r.u32(0), boxOf(r, 10, 9, 8, 7), source, bottomUp, r.u16(2));
}

void RecordPlayer::dibStretchBlt(const Record &r)
{
    // rop, source height, width, y, x, [reserved without a bitmap], destination height, width, y, x, DIB
    if (r.words == 11) {
        // The reserved word shifts the destination by one compared with the form below. Eleven
        // words cannot be that form, as a single word is too short for a DIB header.
        fill(mapBox(boxOf(r, 10, 9, 8, 7)), r.u32(0));
        return;
    }
    const QRectF source(r.s16(5), r.s16(4), r.s16(3), r.s16(2));
    bitmap(r, 10, r.u32(0), boxOf(r, 9, 8, 7, 6), source, false, 0);
}

void RecordPlayer::dibBitBlt(const Record &r)
{
    // rop, source y, x, [reserved without a bitmap], height, width, destination y, x, DIB
    if (r.words == 9) {
        fill(mapBox(boxOf(r, 8, 7, 6, 5)), r.u32(0));
        return;
    }
    // The record has no separate source size; the destination's width and height words serve for
    // both.
    const QRectF source(r.s16(3), r.s16(2), r.s16(5), r.s16(4));
    bitmap(r, 8, r.u32(0), boxOf(r, 7, 6, 5, 4), source, false, 0);
}

void RecordPlayer::setDibToDevice(const Record &r)
{
    // usage, scan count, start scan, source y, x, height, width, destination y, x, DIB
    const QRectF source(r.s16(4), r.s16(3), r.s16(6), r.s16(5));
    const bool bottomUp = r.words >= 13 && int32_t(r.u32(9 + 4)) > 0;
    // The record carries no raster operation, so a plain source copy is passed.
    bitmap(r, 9, 0x00CC0020, boxOf(r, 8, 7, 6, 5), source, bottomUp, r.u16(0));
}

} // namespace lv::wmf
