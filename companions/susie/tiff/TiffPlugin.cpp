// IFTIFF.SPI: what it says about itself and which entries it serves.
#include "common/PluginDescription.h"
#include "tiff/TiffDecoder.h"

#include <cstring>

namespace susie {

namespace {

// Byte order mark and the magic number: 42 for classic TIFF, 43 for BigTIFF.
bool looksLikeTiff(const std::uint8_t *head)
{
    return std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0
        || std::memcmp(head, "II+\0", 4) == 0 || std::memcmp(head, "MM\0+", 4) == 0;
}

}

const PluginDescription &thisPlugin()
{
    static const PluginDescription plugin{
        "IFTIFF.SPI version 1.00 for Lumivue (libtiff)",
        "*.tif;*.tiff",
        "TIFF",
        looksLikeTiff,
        tiff::readTiffInfo,
        tiff::decodeTiff,
        nullptr,
    };
    return plugin;
}

}
