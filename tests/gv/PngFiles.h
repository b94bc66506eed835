#pragma once
// PNG files of any colour type and depth, with a transparent colour and an orientation, written
// by libpng for GV's tests.
#include <QByteArray>
#include <QImage>
#include <QtGlobal>

#include <vector>

namespace gvtest {

struct PngSpec {
    int width = 0, height = 0;
    int bitDepth = 8;
    int colourType = 2;                 // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    std::vector<quint16> samples;       // row by row, channel by channel; indices for palettes
    std::vector<quint16> transparent;   // tRNS: one grey or RGB value, or one alpha per palette entry
    std::vector<QRgb> palette;
    bool interlaced = false;
    int orientation = 0;                // an eXIf chunk with this orientation when above 0
};

QByteArray pngOf(const PngSpec &spec);

// An 8-bit RGB picture as a PNG with an eXIf orientation.
QByteArray orientedPngOf(const QImage &stored, int orientation);

} // namespace gvtest
