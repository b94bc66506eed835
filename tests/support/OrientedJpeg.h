#pragma once
// JPEG files that carry an Exif orientation, written by libjpeg with an APP1 segment, and the
// pictures a camera would store for each orientation.
#include <QByteArray>
#include <QImage>

namespace lv::test {

// The Exif block ("Exif\0\0", a TIFF header and one IFD holding only the Orientation tag).
QByteArray exifWithOrientation(int orientation, bool bigEndian);

struct JpegOptions {
    int orientation = 0;      // 0: no APP1 segment at all
    bool bigEndian = false;   // the byte order of the Exif block
    bool grey = false;
    int xDensity = 0, yDensity = 0;   // dots per inch in the JFIF segment; 0 leaves libjpeg's
};

// The picture as a quality-100 JPEG without chroma subsampling.
QByteArray jpegOf(const QImage &stored, const JpegOptions &options);

// What a camera stores for an upright picture under each orientation, by Qt's own transforms.
QImage storedFor(const QImage &upright, int orientation);
// The other way round: the stored picture put upright, as every viewer shows it.
QImage uprightFrom(const QImage &stored, int orientation);

// The largest difference of one channel between two RGB888 pictures of one size; 256 when the
// sizes differ.
int largestDifference(const QImage &a, const QImage &b);

} // namespace lv::test
