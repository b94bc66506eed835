#pragma once
// The wheel over the grid: a notch scrolls by the desktop's wheel setting (three lines of text
// by default), a line being a fifth of a cell row, however big the folder; Shift and the wheel
// scroll sideways. A bar runs from 0 to its maximum over what the surface hides (1000 steps, or
// one a pixel for a grid drawn in bands).
namespace lv::gridwheel {

// Pixels one line of the wheel moves the grid with cells of this height.
int linePixels(int cellHeight);

// The new value of a bar of 0 to `maximum` after `pixels` of scrolling (positive towards the end)
// over a surface that hides `hidden` pixels (its extent less the viewport's).
int valueAfter(int value, int pixels, int hidden, int maximum);

// The new value of a bar at `value` of 0 to `maximum` after a wheel turn of `angle` (eighths of a
// degree, 120 a notch, positive away from the user) with lines of `linePixels` and `wheelLines`
// lines a notch.
int valueAfterTurn(int value, int maximum, int angle, int linePixels, int wheelLines, int hidden);

} // namespace lv::gridwheel
