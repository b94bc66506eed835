// Icon and cursor bytes through the built-in loader's icon path: the directory walk that picks
// the largest entry, then Qt's reader on that entry (BMP or PNG inside).
#include "FuzzSupport.h"
#include "platform/BuiltinPictureReader.h"
#include "platform/VbError.h"

#include <QByteArray>
#include <QtEndian>

namespace {

// Entries of a directory state at most 256 x 256, but a BMP entry's own header can claim more;
// pictures the decoder may rightly allocate (up to 1 GiB) are too large for a fuzzing run.
constexpr double MaxFuzzPixels = 1 << 22;

bool entriesFit(const uint8_t *data, size_t size)
{
    if (size < 6)
        return true;
    const unsigned count = qFromLittleEndian<uint16_t>(data + 4);
    for (unsigned i = 0; i < count && 6 + (i + 1) * 16 <= size; ++i) {
        const uint8_t *entry = data + 6 + i * 16;
        const uint32_t offset = qFromLittleEndian<uint32_t>(entry + 12);
        if (offset < size && size - offset >= 12 && qFromLittleEndian<uint32_t>(data + offset) == 40) {
            const double w = qFromLittleEndian<int32_t>(data + offset + 4);
            const double h = qFromLittleEndian<int32_t>(data + offset + 8);
            if (std::abs(w * h) > MaxFuzzPixels)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::ensureGuiApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!entriesFit(data, size))
        return 0;
    try {
        lv::BuiltinPictureReader::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                         lv::BuiltinPictureReader::Kind::Icon);
    } catch (const lv::VbError &) {
    }
    return 0;
}
