// The five entries every plug-in exports, shared by all of them: they check what the host passes,
// open the picture and hand the work to the plug-in's description. No exception leaves them.
#include "common/DibImage.h"
#include "common/PictureSource.h"
#include "common/PluginDescription.h"
#include "common/Progress.h"

#include <cstring>
#include <new>

namespace {

using susie::thisPlugin;

// Turns whatever body throws into a result code. The entries have C linkage and are called by the
// host, which can't be expected to catch a C++ exception. Being noexcept, it ends the process if
// anything still got out.
template <typename Body>
int guarded(Body &&body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc &) {
        return SUSIE_OUT_OF_MEMORY;
    } catch (...) {
        return SUSIE_INTERNAL_ERROR;
    }
}

// Returns the number of characters written, not counting the terminator. For "*.gif" a buflen of 8
// gives the five characters, a terminator and the result 5; a buflen of 4 gives "*.gi" without a
// terminator and the result 4. A missing text or buffer gives 0.
int copyInfoText(const char *text, char *buf, int buflen)
{
    if (!text || !buf || buflen <= 0)
        return 0;
    const std::size_t length = std::strlen(text);
    const std::size_t written = length < static_cast<std::size_t>(buflen) ? length : static_cast<std::size_t>(buflen);
    std::memcpy(buf, text, written);
    if (written < static_cast<std::size_t>(buflen))
        buf[written] = '\0';
    return static_cast<int>(written);
}

// Opens the picture and makes sure it starts like this plug-in's format.
int openRecognised(susie::PictureSource &source, const char *buf, long len, unsigned int flag)
{
    if (const int opened = source.open(buf, len, flag); opened != SUSIE_SUCCESS)
        return opened;
    std::uint8_t head[susie::kSignatureSize];
    // The detector gets a bare pointer without a length, so it may look at head only once readHead
    // has filled it.
    if (!source.readHead(head, sizeof head))
        return SUSIE_FILE_READ_ERROR;
    return thisPlugin().looksLike(head) ? SUSIE_SUCCESS : SUSIE_UNKNOWN_FORMAT;
}

// Runs `decode`(source, progress, image) on the picture that buf, len and flag describe; a
// plug-in without the entry's decoder (`implemented` false) answers so.
template <typename Decode>
int decodeInto(bool implemented, Decode &&decode, const char *buf, long len, unsigned int flag, void **pHBInfo,
               void **pHBm, SusieProgressCallback progress, long data)
{
    // Both outputs are checked and then nulled before anything can fail, so that a host which
    // ignores the result finds null instead of stale handles.
    if (!pHBInfo || !pHBm)
        return SUSIE_MEMORY_ERROR;
    *pHBInfo = nullptr;
    *pHBm = nullptr;
    // Comes before the call that would use decode, which wraps a null function pointer in this
    // case; the picture isn't even opened.
    if (!implemented)
        return SUSIE_NOT_IMPLEMENTED;
    return guarded([&]() -> int {
        susie::PictureSource source;
        if (const int opened = openRecognised(source, buf, len, flag); opened != SUSIE_SUCCESS)
            return opened;
        susie::Progress reporter(progress, data);
        susie::DibImage image;
        const int result = decode(source, reporter, image);
        // Only a finished picture goes to the host. After any other result, a cancelled decode
        // included, image is still local and goes away with this scope.
        if (result == SUSIE_SUCCESS)
            image.handOver(pHBInfo, pHBm);
        return result;
    });
}

}

extern "C" {

SUSIE_PLUGIN_EXPORT int GetPluginInfo(int infono, char *buf, int buflen)
{
    const susie::PluginDescription &plugin = thisPlugin();
    switch (infono) {
    case SUSIE_INFO_API_VERSION:
        return copyInfoText(SUSIE_API_VERSION_PICTURE, buf, buflen);
    case SUSIE_INFO_ABOUT:
        return copyInfoText(plugin.about, buf, buflen);
    case SUSIE_INFO_EXTENSIONS:
        return copyInfoText(plugin.extensions, buf, buflen);
    case SUSIE_INFO_FORMAT_NAME:
        return copyInfoText(plugin.formatName, buf, buflen);
    default:
        return 0;
    }
}

SUSIE_PLUGIN_EXPORT int IsSupported(const char * /*filename*/, void *dw)
{
    // dw is taken as the address of the file's first bytes and must cover as many as the plug-in's
    // looksLike compares, six for GIF.
    if (!dw)
        return 0;
    return thisPlugin().looksLike(static_cast<const std::uint8_t *>(dw)) ? 1 : 0;
}

SUSIE_PLUGIN_EXPORT int GetPictureInfo(const char *buf, long len, unsigned int flag, PictureInfo *info)
{
    if (!info)
        return SUSIE_MEMORY_ERROR;
    std::memset(info, 0, sizeof *info);
    return guarded([&]() -> int {
        susie::PictureSource source;
        if (const int opened = openRecognised(source, buf, len, flag); opened != SUSIE_SUCCESS)
            return opened;
        // The reader fills a local copy, so one that fails halfway leaves the host's structure
        // zeroed rather than half written.
        PictureInfo found{};
        const int result = thisPlugin().readInfo(source, found);
        if (result == SUSIE_SUCCESS) {
            found.hInfo = nullptr;
            *info = found;
        }
        return result;
    });
}

SUSIE_PLUGIN_EXPORT int GetPicture(const char *buf, long len, unsigned int flag, void **pHBInfo, void **pHBm,
                                   SusieProgressCallback progress, long data)
{
    const auto decode = thisPlugin().decode;
    return decodeInto(decode != nullptr, decode, buf, len, flag, pHBInfo, pHBm, progress, data);
}

SUSIE_PLUGIN_EXPORT int GetPreview(const char *buf, long len, unsigned int flag, void **pHBInfo, void **pHBm,
                                   SusieProgressCallback progress, long data)
{
    const auto decodePreview = thisPlugin().decodePreview;
    // Moves the scale bits of flag down to a small number. The JPEG plug-in takes 1, 2 and 3 as a
    // half, a quarter and an eighth, and anything else as a quarter. The lambda below adds this
    // number to the three arguments decodeInto passes, and is never called when decodePreview is
    // null.
    const unsigned int reduction = (flag & SUSIE_PREVIEW_SCALE_MASK) >> SUSIE_PREVIEW_SCALE_SHIFT;
    return decodeInto(decodePreview != nullptr, [&](susie::PictureSource &source, susie::Progress &reporter,
                          susie::DibImage &image) { return decodePreview(source, reporter, image, reduction); },
                      buf, len, flag, pHBInfo, pHBm, progress, data);
}

}
