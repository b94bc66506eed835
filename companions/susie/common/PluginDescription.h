#pragma once
// What one plug-in is: its answers to GetPluginInfo, how it recognises its format and how it
// decodes. The shared entries in PluginEntries.cpp serve whatever thisPlugin() describes.
#include "platform/SusiePluginApi.h"

#include <cstddef>
#include <cstdint>

namespace susie {

class DibImage;
class PictureSource;
class Progress;

// How many leading bytes looksLike() may read.
inline constexpr std::size_t kSignatureSize = 16;

struct PluginDescription {
    const char *about;
    const char *extensions;
    const char *formatName;
    bool (*looksLike)(const std::uint8_t *head);
    // Fills width, height, colorDepth and the densities; returns a SusieResult.
    int (*readInfo)(PictureSource &source, PictureInfo &info);
    int (*decode)(PictureSource &source, Progress &progress, DibImage &image);
    // Null when the plug-in has no faster reduced decode. `reduction` is the host's wish, 1/2^k of
    // each side (0 when it left the size to the plug-in).
    int (*decodePreview)(PictureSource &source, Progress &progress, DibImage &image, unsigned int reduction);
};

// Defined once in each plug-in's core library.
const PluginDescription &thisPlugin();

}
