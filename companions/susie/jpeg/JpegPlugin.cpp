// IFJPEG.SPI: what it says about itself and which entries it serves.
#include "common/PluginDescription.h"
#include "jpeg/JpegDecoder.h"

namespace susie {

namespace {

// Every JPEG starts with SOI followed by the first marker's FF.
bool looksLikeJpeg(const std::uint8_t *head)
{
    return head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

int decodeFull(PictureSource &source, Progress &progress, DibImage &image)
{
    return jpeg::decodeJpeg(source, progress, image, 1);
}

// A half, quarter or eighth of each side straight from the DCT, which skips most of the work; a
// quarter unless the host asks for another.
int decodeReduced(PictureSource &source, Progress &progress, DibImage &image, unsigned int reduction)
{
    const unsigned int denominator = reduction >= 1 && reduction <= 3 ? 1u << reduction : 4u;
    return jpeg::decodeJpeg(source, progress, image, denominator);
}

}

const PluginDescription &thisPlugin()
{
    static const PluginDescription plugin{
        "IFJPEG.SPI version 1.00 for Lumivue (libjpeg-turbo)",
        "*.jpg;*.jpe;*.jpeg",
        "JPEG",
        looksLikeJpeg,
        jpeg::readJpegInfo,
        decodeFull,
        decodeReduced,
    };
    return plugin;
}

}
