#pragma once
// Bitmap files cut short among their rows. Qt's reader stops at the first row it cannot read
// and leaves the rows after it as the allocation found them, so a reader either supplies the
// missing rows itself or refuses the file.
#include <QByteArray>

#include <cstdint>

namespace lv::bitmaprows {

// Bytes an uncompressed bitmap file ("BM", any header, RGB or BITFIELDS) lacks at the end of
// its rows; 0 when it holds them all, when it is compressed or no such bitmap, and when it is
// cut before its first row (that is no picture at all, for the reader to refuse).
int64_t missingBytes(const QByteArray &file);

// The file with its missing rows supplied as zero bytes (black, or the first palette colour);
// the file itself when nothing is missing or more than `limit` bytes would be needed.
QByteArray completed(const QByteArray &file, int64_t limit);

} // namespace lv::bitmaprows
