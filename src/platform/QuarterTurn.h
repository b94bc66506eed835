#pragma once
// A whole picture turned by a quarter turn, pixel for pixel: nothing is resampled or blended,
// so four turns one way give the picture back exactly.
#include <QImage>

namespace lv {

enum class TurnDirection { Left, Right };

// Left: counter-clockwise, source (x, y) lands at column y, row (width - 1 - x) of the result.
// Right: clockwise, source (x, y) lands at column (height - 1 - y), row x.
// The result keeps the picture's format (an indexed picture keeps its colour table) and its
// width and height exchanged; a null picture stays null.
QImage quarterTurn(const QImage &picture, TurnDirection direction);

} // namespace lv
