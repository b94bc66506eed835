#pragma once
// The pointer over a picture that a click zooms: a magnifying glass.
#include <QCursor>

namespace lv {

QCursor zoomCursor();

} // namespace lv
