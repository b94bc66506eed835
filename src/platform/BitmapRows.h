#pragma once
// Bitmap files cut short among their rows: the reader supplies the missing rows itself, so a
// cut file shows the rows it holds and one fixed colour for the rest, never what memory held.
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
