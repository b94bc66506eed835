#pragma once
// The 16 colours that the background setting chooses from, with the names the options show.
#include <QColor>
#include <QString>

namespace lv {

inline constexpr int PaletteSize = 16;
QColor paletteColor(int index);       // black for an index outside 0..15
QString paletteName(int index);

} // namespace lv
