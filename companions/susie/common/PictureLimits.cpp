#include "common/PictureLimits.h"

#include "platform/SusiePluginApi.h"

namespace susie {

int checkPictureSize(std::uint64_t width, std::uint64_t height)
{
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return SUSIE_BROKEN_DATA;
    // Both sides fit in 16 bits, so the product cannot overflow.
    if (width * height > kMaxPicturePixels)
        return SUSIE_OUT_OF_MEMORY;
    return SUSIE_SUCCESS;
}

}
