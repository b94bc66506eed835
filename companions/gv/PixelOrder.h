#pragma once
// The pixel orders the libraries decode into, put into QImage's 32-bit order (0xAARRGGBB in a
// machine word) where the picture will stay: no second picture is made for the change.
#include <QImage>

namespace gv {

// Rows of R, G, B, A bytes in `picture` (RGB32 or ARGB32) put into its own order in place; an
// RGB32 picture's alpha is made opaque.
void rgbaToOwnOrder(QImage &picture);

// Rows of `from` (R, G, B bytes, or R, G, B, A with `fourBytes`; `stride` bytes apart) written
// into `into`, a picture of the same size (RGB32, whose alpha is made opaque, or ARGB32).
void copyInOwnOrder(const uchar *from, qsizetype stride, bool fourBytes, QImage &into);

} // namespace gv
