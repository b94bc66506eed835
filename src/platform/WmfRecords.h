#pragma once
// Record function numbers of Windows metafiles and a bounds-checked view of one record's
// parameters.  Parameters are 16-bit little-endian words; most records store their
// arguments last one first.
#include <QtEndian>
#include <cstddef>
#include <cstdint>

namespace lv::wmf {

enum Function : uint16_t {
    Eof = 0x0000,
    RealizePalette = 0x0035,
    SetPalEntries = 0x0037,
    SaveDc = 0x001E,
    CreatePalette = 0x00F7,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetRelAbs = 0x0105,
    SetPolyFillMode = 0x0106,
    SetStretchBltMode = 0x0107,
    SetTextCharExtra = 0x0108,
    RestoreDc = 0x0127,
    InvertRegion = 0x012A,
    PaintRegion = 0x012B,
    SelectClipRegion = 0x012C,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    ResizePalette = 0x0139,
    DibCreatePatternBrush = 0x0142,
    SetLayout = 0x0149,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetTextJustification = 0x020A,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    SetViewportOrg = 0x020D,
    SetViewportExt = 0x020E,
    OffsetWindowOrg = 0x020F,
    OffsetViewportOrg = 0x0211,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    OffsetClipRegion = 0x0220,
    FillRegion = 0x0228,
    SetMapperFlags = 0x0231,
    SelectPalette = 0x0234,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
    CreateBitmapIndirect = 0x02FD,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExt = 0x0410,
    ScaleViewportExt = 0x0412,
    ExcludeClipRect = 0x0415,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    FloodFill = 0x0419,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    FrameRegion = 0x0429,
    AnimatePalette = 0x0436,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    ExtFloodFill = 0x0548,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    Escape = 0x0626,
    CreateBitmap = 0x06FE,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    BitBlt = 0x0922,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    StretchBlt = 0x0B23,
    DibStretchBlt = 0x0B41,
    SetDibToDev = 0x0D33,
    StretchDib = 0x0F43,
};

// Records that take a slot in the object table, whether or not they are drawn with.
inline bool createsObject(uint16_t function)
{
    switch (function) {
    case CreatePalette: case DibCreatePatternBrush: case CreatePatternBrush: case CreatePenIndirect:
    case CreateFontIndirect: case CreateBrushIndirect: case CreateBitmapIndirect: case CreateBitmap:
    case CreateRegion:
        return true;
    default:
        return false;
    }
}

// The parameters of one record; reading past them gives 0, so a short record draws
// nothing sensible but never reads outside the file.
struct Record
{
    uint16_t function = Eof;
    const uchar *params = nullptr;
    size_t words = 0;

    uint16_t u16(size_t i) const { return i < words ? qFromLittleEndian<uint16_t>(params + 2 * i) : 0; }
    int16_t s16(size_t i) const { return int16_t(u16(i)); }
    // A 32-bit value stored low word first.
    uint32_t u32(size_t i) const { return uint32_t(u16(i)) | uint32_t(u16(i + 1)) << 16; }
    size_t bytes() const { return words * 2; }
    const uchar *bytesFrom(size_t word) const { return params + 2 * word; }
};

} // namespace lv::wmf
