/*
 * Parses a Windows metafile far enough to list its records and find its picture size, without
 * drawing it. The constructor reads the optional placeable header and the standard header, then
 * parseRecords lists the records and computeFrame derives the size, from the placeable box or else
 * from those records, so it has to run last. Each record points into data_ instead of copying it,
 * and is usable only while that buffer stays in place. Malformed input throws InvalidPicture out
 * of the constructor.
 */
#include "platform/WmfFile.h"

#include "platform/VbError.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <optional>

namespace lv::wmf {
namespace {

constexpr size_t PlaceableHeaderBytes = 22;
// Counted in 16-bit words, unlike the byte count above: 9 words are 18 bytes.
constexpr size_t StandardHeaderWords = 9;

[[noreturn]] void malformed(const char *why)
{
    throw VbError(ErrNo::InvalidPicture, QString::fromLatin1(why));
}

// Adds the points a drawing record touches to `bounds`, for plain metafiles that never
// say how large they are.
struct Bounds
{
    double left = 0, top = 0, right = 0, bottom = 0;
    // False until the first point arrives, so the zeros above are not taken for a drawn point.
    bool any = false;

    void add(double x, double y)
    {
        if (!any) {
            left = right = x;
            top = bottom = y;
            any = true;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

void extendBounds(const Record &r, Bounds &bounds)
{
    auto add = [&](double x, double y) { bounds.add(x, y); };
    auto addBox = [&](size_t first) { // bottom, right, top, left from word `first`
        add(r.s16(first + 3), r.s16(first + 2));
        add(r.s16(first + 1), r.s16(first));
    };
    // Most records store their arguments last first, so y comes before x; the polygon records
    // store their points as x, y.
    switch (r.function) {
    case Rectangle: case Ellipse: addBox(0); break;
    // The two sizes of the corner ellipse come first; the arc records below have two end points,
    // four words, ahead of the box.
    case RoundRect: addBox(2); break;
    case Arc: case Pie: case Chord: addBox(4); break;
    case LineTo: case MoveTo: add(r.s16(1), r.s16(0)); break;
    case SetPixel: add(r.s16(3), r.s16(2)); break;
    case Polygon: case Polyline: {
        // The stated count is capped by the pairs the record has room for: 10 words hold at most
        // (10 - 1) / 2 = 4 points.
        const size_t n = std::min<size_t>(r.u16(0), (r.words - 1) / 2);
        for (size_t i = 0; i < n; ++i)
            add(r.s16(1 + 2 * i), r.s16(2 + 2 * i));
        break;
    }
    case PolyPolygon: {
        const size_t polygons = r.u16(0);
        // The point counts fill words 1 to `polygons`. This test keeps `first` within r.words, so
        // the subtraction below cannot wrap.
        if (polygons >= r.words)
            break;
        size_t total = 0;
        for (size_t i = 0; i < polygons; ++i)
            total += r.u16(1 + i);
        const size_t first = 1 + polygons;
        total = std::min(total, (r.words - first) / 2);
        for (size_t i = 0; i < total; ++i)
            add(r.s16(first + 2 * i), r.s16(first + 2 * i + 1));
        break;
    }
    case TextOut: {
        // Text is padded to whole words: 5 bytes take 3 words, which puts y in word 4 and x in
        // word 5.
        const size_t textWords = (size_t(r.u16(0)) + 1) / 2;
        add(r.s16(2 + textWords), r.s16(1 + textWords));
        break;
    }
    case ExtTextOut: add(r.s16(1), r.s16(0)); break;
    case PatBlt: // rop, height, width, y, x
        add(r.s16(5), r.s16(4));
        add(r.s16(5) + r.s16(3), r.s16(4) + r.s16(2));
        break;
    case StretchDib: // rop, usage, source rect, then height, width, y, x of the destination
        add(r.s16(10), r.s16(9));
        add(r.s16(10) + r.s16(8), r.s16(9) + r.s16(7));
        break;
    case DibStretchBlt: { // rop, source rect, [reserved without a bitmap], destination
        // `d` is the word before the destination's height, width, y and x: they are words 7 to 10
        // in an 11-word record, otherwise 6 to 9.
        const size_t d = r.words == 11 ? 6 : 5;
        add(r.s16(d + 4), r.s16(d + 3));
        add(r.s16(d + 4) + r.s16(d + 2), r.s16(d + 3) + r.s16(d + 1));
        break;
    }
    case DibBitBlt: { // rop, source origin, [reserved without a bitmap], height, width, y, x
        // Here `d` is the height's own word: the destination is words 5 to 8 in a 9-word record,
        // otherwise 4 to 7.
        const size_t d = r.words == 9 ? 5 : 4;
        add(r.s16(d + 3), r.s16(d + 2));
        add(r.s16(d + 3) + r.s16(d + 1), r.s16(d + 2) + r.s16(d));
        break;
    }
    default: break;
    }
}

} // namespace

QSize capSize(double width, double height, int maxSide)
{
    width = std::abs(width);
    height = std::abs(height);
    // Shrinks but does not enlarge. With maxSide 1000, 4000 x 1 is scaled by 0.25 to 1000 x 0, and
    // the lower bound lifts the 0 to 1.
    const double scale = std::min(1.0, double(maxSide) / std::max(width, height));
    return QSize(std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale))));
}

File::File(QByteArray data) : data_(std::move(data))
{
    const auto *p = reinterpret_cast<const uchar *>(data_.constData());
    const size_t size = size_t(data_.size());
    size_t offset = 0;
    if (size >= 4 && qFromLittleEndian<uint32_t>(p) == PlaceableKey) {
        if (size < PlaceableHeaderBytes)
            malformed("placeable header cut short");
        // Key, handle, box (left, top, right, bottom), units per inch, reserved, checksum.
        // The checksum is not checked: writers often get it wrong.
        const auto left = qFromLittleEndian<int16_t>(p + 6);
        const auto top = qFromLittleEndian<int16_t>(p + 8);
        const auto right = qFromLittleEndian<int16_t>(p + 10);
        const auto bottom = qFromLittleEndian<int16_t>(p + 12);
        const auto inch = qFromLittleEndian<uint16_t>(p + 14);
        placeable_ = true;
        // computeFrame divides by this, so 0 is replaced.
        unitsPerInch_ = inch ? inch : 1440;
        // The corners may come in either order; sorting them leaves a zero side as the one sign of
        // an empty box.
        placeableBox_ = QRectF(std::min(left, right), std::min(top, bottom),
                               std::abs(right - left), std::abs(bottom - top));
        offset = PlaceableHeaderBytes;
    }
    if (size < offset + 2 * StandardHeaderWords)
        malformed("metafile header cut short");
    const uchar *h = p + offset;
    const auto type = qFromLittleEndian<uint16_t>(h);
    const auto headerWords = qFromLittleEndian<uint16_t>(h + 2);
    if ((type != 1 && type != 2) || headerWords != StandardHeaderWords)
        malformed("not a metafile header");
    objectCount_ = qFromLittleEndian<uint16_t>(h + 10);
    parseRecords(offset + 2 * StandardHeaderWords);
    computeFrame();
}

void File::parseRecords(size_t offset)
{
    const auto *p = reinterpret_cast<const uchar *>(data_.constData());
    const size_t size = size_t(data_.size());
    // A file may end without the end record; anything shorter than a record header
    // at the end is padding.
    while (offset + 6 <= size && records_.size() < MaxRecords) {
        const uint32_t recordWords = qFromLittleEndian<uint32_t>(p + offset);
        const uint16_t function = qFromLittleEndian<uint16_t>(p + offset + 4);
        // Tested before the length, so an end record with a wrong length still ends the list.
        if (function == Eof)
            return;
        // The length counts the header's own 3 words. A smaller one would wrap the subtraction
        // below, and 0 would leave the offset where it is.
        if (recordWords < 3)
            malformed("record shorter than its header");
        // Halving the bytes left, instead of doubling the length, keeps a huge length from
        // overflowing.
        if (recordWords > (size - offset) / 2)
            malformed("record runs past the end of the file");
        records_.push_back(Record{function, p + offset + 6, size_t(recordWords) - 3});
        offset += size_t(recordWords) * 2;
    }
}

void File::computeFrame()
{
    if (placeable_) {
        frame_ = placeableBox_;
        if (frame_.width() <= 0 || frame_.height() <= 0)
            malformed("empty picture box");
        // A box unitsPerInch_ wide comes out ScreenDpi pixels wide, before the cap.
        pixelSize_ = capSize(frame_.width() * ScreenDpi / unitsPerInch_, frame_.height() * ScreenDpi / unitsPerInch_);
        return;
    }
    std::optional<QPointF> origin;
    std::optional<QSizeF> extent;
    Bounds drawn;
    // The first origin and the first extent without a zero side count. Both records store y before
    // x.
    for (const Record &r : records_) {
        if (r.function == SetWindowOrg && !origin)
            origin = QPointF(r.s16(1), r.s16(0));
        else if (r.function == SetWindowExt && !extent && r.s16(0) != 0 && r.s16(1) != 0)
            extent = QSizeF(std::abs(r.s16(1)), std::abs(r.s16(0)));
        else
            extendBounds(r, drawn);
    }
    // A declared window goes before the drawn points; without an origin it starts at 0, 0.
    if (extent) {
        frame_ = QRectF(origin.value_or(QPointF()), *extent);
    } else if (drawn.any && (drawn.right > drawn.left || drawn.bottom > drawn.top)) {
        // A level line from (0, 5) to (100, 5) gets a frame of 100 x 1; a single point has no size
        // and is refused.
        frame_ = QRectF(drawn.left, drawn.top, std::max(1.0, drawn.right - drawn.left), std::max(1.0, drawn.bottom - drawn.top));
    } else {
        malformed("picture of no size");
    }
    // No units per inch are known here, so one unit becomes one pixel.
    pixelSize_ = capSize(frame_.width(), frame_.height());
}

} // namespace lv::wmf
