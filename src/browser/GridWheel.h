#pragma once
// The wheel over the grid: a notch scrolls by the desktop's wheel setting (three lines of text
// by default), a line being a fifth of a cell row, however big the folder; Shift and the wheel
// scroll sideways. The bars run from 0 to 1000 over what the surface hides.
class QScrollBar;

namespace lv::gridwheel {

// Pixels one line of the wheel moves the grid with cells of this height.
int linePixels(int cellHeight);

// The bar's new value after `pixels` of scrolling (positive towards the end) over a surface
// that hides `hidden` pixels (its extent less the viewport's).
int valueAfter(int value, int pixels, int hidden);

// Moves `bar` by a wheel turn of `angle` (eighths of a degree, 120 a notch, positive away from
// the user) with lines of `linePixels` and `wheelLines` lines a notch.
void scroll(QScrollBar &bar, int angle, int linePixels, int wheelLines, int hidden);

} // namespace lv::gridwheel
