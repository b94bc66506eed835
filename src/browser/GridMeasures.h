#pragma once
// The grid's fixed measures in the main window.
namespace lv::grid {

// What the browser tab keeps around the grid's viewport, in twips.
inline constexpr double ViewportSpareWidth = 120;
inline constexpr double ViewportSpareHeight = 420;
// The cell of a grid that shows no thumbnails, in pixels.
inline constexpr int UnthumbnailedCell = 60;

} // namespace lv::grid
