#pragma once
// Picture files of GV's formats that carry an orientation, written by each format's own library:
// the stored picture and the orientation tag (1 to 8) that says how to put it upright.
#include <QByteArray>
#include <QImage>

namespace gvtest {

QByteArray tiffOf(const QImage &stored, int orientation);
// Lossless WebP in the extended container, with an EXIF chunk.
QByteArray webpOf(const QImage &stored, int orientation);
// Lossless JPEG XL with the orientation in its header.
QByteArray jxlOf(const QImage &stored, int orientation);
// HEIC (lossy, by x265) whose turn and mirror are the irot and imir boxes libheif writes for the
// orientation; empty where no HEVC encoder is installed.
QByteArray heicOf(const QImage &stored, int orientation);

} // namespace gvtest
