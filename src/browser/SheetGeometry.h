#pragma once
// The thumbnail sheet's fixed measures.
namespace lv::sheet {

// Rows are filled up to this width.
inline constexpr int MaxWidth = 2184;
// A row starting below this is past the end: the sheet is full.
inline constexpr int LastRowTop = 2183;
// A thumbnail is at most this many pixels on each side.
inline constexpr int MaxThumb = 107;
// So no honest sheet is taller than this.
inline constexpr int MaxHeight = LastRowTop + MaxThumb;

} // namespace lv::sheet
