#pragma once
// Small TIFFs written by libtiff from a picture, in the sample layouts IFTIFF.SPI reads by its two
// roads: whole-byte unsigned samples through libtiff's RGBA reader, and signed, odd-depth and float
// samples through its own.
#include <QByteArray>
#include <QImage>
#include <tiffio.h>

namespace susietest {

struct TiffLayout {
    int bits = 8;
    int format = SAMPLEFORMAT_UINT;
    int photometric = PHOTOMETRIC_RGB;
    int alpha = 0;          // 0, EXTRASAMPLE_UNASSALPHA or EXTRASAMPLE_ASSOCALPHA
    int orientation = ORIENTATION_TOPLEFT;
};

// The picture (ARGB, straight alpha) with each 8-bit level c written as the sample whose share of
// the layout's range is c / 255: grey pictures take the red level; premultiplied alpha multiplies
// the colours first. Strips of two rows.
QByteArray tiffOf(const QImage &picture, const TiffLayout &layout);

}
