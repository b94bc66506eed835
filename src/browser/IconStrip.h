#pragma once
// The icon strip of the browser: ten icons of 32 by 27 pixels side by side, icon k at x = 32 k.
#include <QImage>

namespace lv {

enum class StripIcon : int {
    Folder = 0,
    Removable = 1,
    HardDisk = 2,
    Network = 3,
    CdRom = 4,
    RamDisk = 5,
    Album = 6,
    NotShown = 7,      // file missing, archive library missing, thumbnails off
    UnsavedAlbum = 8,
    AlbumFolder = 9,
};

inline constexpr int StripIconWidth = 32;
inline constexpr int StripIconHeight = 27;
inline constexpr int StripIconCount = 10;

// Draws the strip on the grid's light grey.
// The strip drawn `scale` device pixels a logical pixel (its device pixel ratio), for a HiDPI grid.
QImage makeIconStrip(int scale = 1);

} // namespace lv
