#pragma once
// The thumbnail sheet's fixed measures.
#include <QString>

namespace lv::sheet {

// A pair's files are written under their names with this added, then renamed over the old.
inline const QString NewSuffix = QStringLiteral(".new");

// Rows are filled up to this width.
inline constexpr int MaxWidth = 2184;
// A row starting below this is past the end: the sheet is full.
inline constexpr int LastRowTop = 2183;
// A thumbnail is at most this many pixels on each side in cells of 120 pixels or less...
inline constexpr int MaxThumb = 107;
// ...and as big as the picture's room in a larger cell, up to the largest cell offered.
inline constexpr int MaxCell = 256;
inline constexpr int MaxThumbAny = MaxCell - 13;
// The largest side of a thumbnail made for cells of `cell` pixels.
constexpr int thumbLimit(int cell) { return cell - 13 > MaxThumb ? (cell - 13 < MaxThumbAny ? cell - 13 : MaxThumbAny) : MaxThumb; }
// So no honest sheet is taller than this.
inline constexpr int MaxHeight = LastRowTop + MaxThumbAny;

} // namespace lv::sheet
