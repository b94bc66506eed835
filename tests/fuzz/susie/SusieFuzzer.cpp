// Feeds one plug-in core arbitrary bytes in memory mode through the entries the host calls.
#include "platform/SusiePluginApi.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// Pictures the cap allows but that would only make the fuzzer slow: their headers and the
// refusal paths are still exercised through GetPictureInfo and by oversized inputs.
constexpr std::int64_t kMaxFuzzPixels = std::int64_t{1} << 22;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    const long length = static_cast<long>(size);

    std::vector<std::uint8_t> head(SUSIE_SNIFF_SIZE, 0);
    std::memcpy(head.data(), data, size < head.size() ? size : head.size());
    IsSupported("fuzz", head.data());

    PictureInfo info{};
    if (GetPictureInfo(bytes, length, SUSIE_INPUT_MEMORY, &info) == SUSIE_SUCCESS
        && std::int64_t{info.width} * info.height > kMaxFuzzPixels)
        return 0;
    for (SusieGetPictureFunction entry : {GetPicture, GetPreview}) {
        void *bitmapInfo = nullptr;
        void *bits = nullptr;
        entry(bytes, length, SUSIE_INPUT_MEMORY, &bitmapInfo, &bits, nullptr, 0);
        std::free(bitmapInfo);
        std::free(bits);
    }
    return 0;
}
