#pragma once
// Program-wide state that lives for the whole run and that no single subsystem owns.
#include <QString>

namespace lv {

struct CoreState {
    QString AppDir;       // the program's folder, ending without '/'
    QString TempDir;      // private temporary folder (mode 0700), removed at the end
    QString WritableDir;  // AppDir while writable, else $XDG_DATA_HOME/lumivue: lvlog.txt and the default album folder
    QString CommandLine;  // the program's arguments joined with single blanks
    bool TraceOn = false;
    bool LhaReady = false;
    int LhaVersion = 0;   // times 100
    int PixelTwipsX = 15;
    int PixelTwipsY = 15;
    float ScreenColors = 0;
};

// The main window's tabs, in their order on the tab control.
namespace tab {
inline constexpr int Browser = 0;
inline constexpr int Picture = 1;
inline constexpr int Tree = 2;
} // namespace tab

// What the main window shows, as the program holds it; the widgets mirror it.
struct WindowState {
    int Tab = tab::Browser;   // the active tab, set before its page shows
    bool Thumbnails = false;  // the browser toolbar's "pict" button is down: cells show pictures
};

// Flags that keep re-entered handlers from starting the same work twice.
struct BusyFlags {
    bool GvBusy = false;
    bool GvStarted = false;
    bool LhaBusy = false;
    bool ClosePending = false;
    bool ListBusy = true;        // the place list ignores its Click until start-up ends
    bool ResizeEnabled = true;   // off while the program resizes its own windows
    bool ScrollEnabled = true;   // off while the program sets its own scroll bars
};

// The settings as the program applies them (read by GetRegster, written by SaveRegster).
// Values that live in menus, buttons or the window itself are kept there.
struct SettingsState {
    float PlaySpeed = 0;      // half-seconds
    int Color = 0;            // index into the 16-colour palette
    QString GvFolder;
    QString SearchPat;
    int EndSave = 0;
    QString AlbumFolder;
    int PictSize = 0;
    int AutoBrowser = 0;
    int AutoSearch = 0;
    int AutoStart = 0;
    int AutoAlbum = 0;
    int CacheFolder = 0;
    int CacheAlbum = 0;
    int CacheLow = 0;
    int ErsName = 0;
};

} // namespace lv
