#pragma once
// TIFF through libtiff: the first page, in any layout libtiff's RGBA reader takes.
#include "platform/SusiePluginApi.h"

namespace susie {
class DibImage;
class PictureSource;
class Progress;
}

namespace susie::tiff {

int readTiffInfo(PictureSource &source, PictureInfo &info);
// 24-bit BGR, with any alpha composed over white.
int decodeTiff(PictureSource &source, Progress &progress, DibImage &image);

}
