#pragma once
// PNG through libpng itself: every colour type and depth, a transparent colour (tRNS) as alpha,
// 16-bit samples rounded to 8, no gamma correction (libpng's default), the eXIf orientation
// applied. Qt's own reader mishandles 16-bit pictures with a transparent colour.
#include <QByteArray>
#include <QImage>

namespace gv {

// Null when the file is no PNG, is larger than GV serves, or breaks before its first row; a file
// that breaks later keeps the rows read and is grey below them.
QImage decodePng(const QByteArray &data);

} // namespace gv
