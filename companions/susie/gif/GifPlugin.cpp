// IFGIF.SPI: what it says about itself and which entries it serves.
#include "common/PluginDescription.h"
#include "gif/GifDecoder.h"

#include <cstring>

namespace susie {

namespace {

bool looksLikeGif(const std::uint8_t *head)
{
    return std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0;
}

}

const PluginDescription &thisPlugin()
{
    static const PluginDescription plugin{
        "IFGIF.SPI version 1.00 for Lumivue (giflib)",
        "*.gif",
        "GIF",
        looksLikeGif,
        gif::readGifInfo,
        gif::decodeGif,
        nullptr,
    };
    return plugin;
}

}
