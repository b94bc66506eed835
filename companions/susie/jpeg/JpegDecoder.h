#pragma once
// JPEG through libjpeg-turbo: baseline, progressive and arithmetic-coded; grey, colour and CMYK.
#include "platform/SusiePluginApi.h"

namespace susie {
class DibImage;
class PictureSource;
class Progress;
}

namespace susie::jpeg {

int readJpegInfo(PictureSource &source, PictureInfo &info);
// Decodes at 1/scaleDenominator of the size (1, 2, 4 or 8) by DCT scaling: grey into 8 bits with a
// grey palette, everything else into 24-bit BGR.
int decodeJpeg(PictureSource &source, Progress &progress, DibImage &image, unsigned int scaleDenominator);

}
