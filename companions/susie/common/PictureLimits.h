#pragma once
// The largest picture a plug-in agrees to decode, so that a hostile header cannot make it
// allocate or work without bound.
#include <cstdint>

namespace susie {

inline constexpr std::uint64_t kMaxPictureSide = 65535;
inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{1} << 28;

// SUSIE_SUCCESS when a width x height picture may be decoded; SUSIE_BROKEN_DATA for an empty or
// impossibly wide or tall one, SUSIE_OUT_OF_MEMORY for one with more pixels than the cap.
int checkPictureSize(std::uint64_t width, std::uint64_t height);

}
