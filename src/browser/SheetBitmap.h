#pragma once
// A thumbnail sheet as the bitmap file of its pair: 24-bit rows from the bottom up, no palette,
// no compression, the sheet's resolution in its header (72 dpi when it has none).
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace lv::sheetbitmap {

// The file holding the part of `sheet` from its top left corner of `size` (at most the sheet's
// own size), made in one buffer of the file's size; empty when there is no memory for it.
QByteArray bytes(const QImage &sheet, QSize size);
inline QByteArray bytes(const QImage &sheet) { return bytes(sheet, sheet.size()); }

} // namespace lv::sheetbitmap
