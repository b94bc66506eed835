#pragma once
// The picture view, the player and the key bindings.
#include <QImage>
#include <QSize>
#include <QString>
#include <array>

namespace lv {

struct LoadBuffer {
    QImage PicLoad;   // the last loaded picture (or a drawn message)
    QImage ImgBak;    // the picture last shown; shares PicLoad's data
    // The picture paths whose loads PicLoad and ImgBak hold ("" for the clipboard): a size read
    // from the buffer belongs to that picture only. The path is SourceFolder + Source; only an
    // entry whose name no file can have is held in two pieces, as an album line of megabytes is
    // not joined.
    QString SourceFolder;
    QString Source;
    QString BakSourceFolder;
    QString BakSource;
    // The message last drawn in place of a picture (ShowText), and the one ImgBak may hold, by
    // their images' cache keys: any other picture put into the buffer is no message. A message is
    // shown at its own size and has no picture's size.
    qint64 TextKey = 0;
    qint64 BakTextKey = 0;
    bool holdsText() const { return !PicLoad.isNull() && PicLoad.cacheKey() == TextKey; }
    bool backupIsText() const { return !ImgBak.isNull() && ImgBak.cacheKey() == BakTextKey; }
    // A picture decoded ahead at the size a fit shows it (a reduced JPEG decode) stands in for the
    // whole picture, of StandInFor pixels, while it is only looked at; the image of that cache key
    // is the stand-in, any other is whole. Wherever the whole picture counts (a zoom, 100 %, a
    // turn, the clipboard, a new layout) it is decoded again: `PictureLoader::wholeBackup`.
    qint64 StandInKey = 0;
    QSize StandInFor;
    qint64 BakStandInKey = 0;
    QSize BakStandInFor;
    bool holdsStandIn() const { return !PicLoad.isNull() && PicLoad.cacheKey() == StandInKey; }
    bool backupIsStandIn() const { return !ImgBak.isNull() && ImgBak.cacheKey() == BakStandInKey; }
    // The size in pixels of the picture PicLoad or ImgBak shows.
    QSize pictureSize() const { return holdsStandIn() ? StandInFor : PicLoad.size(); }
    QSize backupSize() const { return backupIsStandIn() ? BakStandInFor : ImgBak.size(); }
    // The buffer's Width and Height in twips: the picture's size after a load, stretched by the
    // click zoom; ScaleWidth and ScaleHeight are PicLoad's size in pixels.
    double Width = 0;
    double Height = 0;
};

// How a picture is fitted to the viewport, as the setting "Size" stores it.
enum class FitMode : int { BigOnly = 1, Frame = 2, None = 3 };

struct ViewerState {
    double DispSize = 1;      // zoom factor
    double ShownScale = 1;
    bool PictPending = true;  // no picture shown yet on the picture tab
    bool FullScreenOn = false;
    FitMode Fit = FitMode::None;   // the check marks of mnuMaxHold and mnuSizeHold show it
    QString ShownPath;
};

struct PlayerState {
    QString PlayMode;         // the running mode's word; its button shows pressed ("Stop" after a close)
    int PlayDirection = 0;
    int TicksPerPicture = 0;
    int TicksLeft = 0;
    bool MarkDown = false;    // both windows' Mark buttons show pressed (the picture shown is marked)
    int CopyCount = 0;        // entries in the album copy buffer
    int OptionTab = 0;
    bool Repeat = false;      // the show goes round the list; the menu "繰り返し(&K)" shows it
};

inline constexpr int CommandKeyCount = 14;

struct KeyNameEntry {
    QString name;
    int code;
};

struct KeyState {
    std::array<int, CommandKeyCount> CommandKeys{};
};

} // namespace lv
