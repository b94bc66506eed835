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
// logical screen's size filled with the background index, whatever lies outside the screen cut
// off. An image with a transparent colour comes as 32 bits with alpha instead: its transparent
// pixels and the canvas it leaves uncovered are transparent, for the host to show its own
// background through.
int decodeGif(PictureSource &source, Progress &progress, DibImage &image);

}
