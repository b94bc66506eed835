#pragma once
// GIF through giflib: the first image, composed onto the logical screen.
#include "platform/SusiePluginApi.h"

namespace susie {
class DibImage;
class PictureSource;
class Progress;
}

namespace susie::gif {

int readGifInfo(PictureSource &source, PictureInfo &info);
// 8 bits with the image's palette (its local colour map, else the global one) on a canvas of the
// logical screen's size filled with the background index; the image's transparent pixels leave
// the background showing, and whatever lies outside the screen is cut off.
int decodeGif(PictureSource &source, Progress &progress, DibImage &image);

}
