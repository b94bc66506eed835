#pragma once
// The application object: it owns all program-wide state, the platform layer, the subsystems
// and the main window, and runs the start-up sequence.
#include "albums/CatalogueState.h"
#include "browser/GridState.h"
#include "browser/ListState.h"
#include "browser/TreeState.h"
#include "core/ProgramState.h"
#include "fileops/FileOpsState.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/Twips.h"
#include "sources/GvLink.h"
#include "sources/TypeTableState.h"
#include "viewer/ViewerState.h"

#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

class QFont;
class QTranslator;

namespace lv {

class FileTypes;
class FileCommands;
class FileCopier;
class PrivateTempDir;
class AlbumCatalogue;
class AlbumEditor;
class AlbumFile;
class CommandLine;
class FolderLister;
class FolderTree;
class AboutBox;
class HelpViewer;
class Shutdown;
class OptionsDialog;
class Navigator;
class PictureDisplay;
class PictureLoader;
class PictureRotation;
class Player;
class KeyDispatch;
class FullScreen;
class SizeCommands;
class Selection;
class StatusLine;
class SusieHost;
class ThumbnailGrid;
class ThumbnailSheet;
class TypeFilter;
class FrmPanel;
class MainWindow;
class App;
class LhaLibrary;
class PanelDispatch;
class SettingsBackend;
class SettingsStore;
class TraceLog;
class WindowLayout;

// What the program is started with; tests replace the platform pieces.
struct AppEnvironment {
    // Makes the main window once the start-up reaches it: the program's own (makePanelWindow of
    // the window code) or a test's fake. Needed by Main.
    using WindowFactory = std::function<std::unique_ptr<MainWindow>(App &)>;
    WindowFactory window;
    QString appDir;                               // "" = the program's own folder
    std::unique_ptr<Dialogs> dialogs;             // null = message boxes and file dialogs
    std::unique_ptr<SettingsBackend> settings;    // null = QSettings
    std::unique_ptr<FileSystem> fs;               // null = the real file system
    std::unique_ptr<Drives> drives;               // null = the mounted volumes
    GvLink::ConversationFactory conversation;     // null = the local socket
    bool showWindow = true;
    bool processEvents = true;                    // tests may keep nested event loops out
    int fixedTwips = 0;                           // > 0: twips per pixel, whatever the screen says
    QSize screenSize;                             // valid: the screen's pixels, whatever the screen says
    AppEnvironment();
    ~AppEnvironment();
    AppEnvironment(AppEnvironment &&) noexcept;
};

class App
{
public:
    explicit App(AppEnvironment env = {});
    ~App();
    App(const App &) = delete;
    App &operator=(const App &) = delete;

    // The start-up sequence; `arguments` are the program's arguments without its name.
    void Main(const QStringList &arguments);

    // Lets pending window events run.
    void processEvents();
    // The size in pixels of the screen that shows the main window.
    QSize screenPixels() const;
    // The part of the screen that windows may take (without panels and docks), in pixels.
    QRect screenFreeArea() const;
    // False where tests keep nested event loops out: waits then block instead.
    bool letsEventsRun() const { return env_.processEvents; }
    // The main window's font (the application's before the window exists).
    QFont windowFont() const;
    void trace(const QString &line);

    // Program-wide state.
    CoreState core;
    BusyFlags busy;
    WindowState window;
    SettingsState cfg;
    TypeTableState types;
    ListState list;
    GridState grid;
    SheetState sheetState;
    TreeState tree;
    LoadBuffer buffer;
    ViewerState view;
    PlayerState playerState;
    KeyState keys;
    CatalogueState cat;
    FileOpsState fileops;
    Twips twips;

    // Platform layer.
    Dialogs &dialogs() { return *dialogs_; }
    FileSystem &fs() { return *fs_; }
    Drives &drives() { return *drives_; }
    SettingsBackend &settingsBackend() { return *settingsBackend_; }

    // Subsystems.
    TraceLog &traceLog() { return *traceLog_; }
    SettingsStore &settings() { return *settings_; }
    FileTypes &fileTypes() { return *fileTypes_; }
    LhaLibrary &lha() { return *lha_; }
    GvLink &gv() { return *gv_; }
    WindowLayout &layout() { return *layout_; }
    SusieHost &susie() { return *susie_; }
    PictureLoader &loader() { return *loader_; }
    FolderLister &lister() { return *lister_; }
    ThumbnailGrid &thumbnails() { return *thumbnailGrid_; }
    ThumbnailSheet &sheet() { return *thumbnailSheet_; }
    Selection &selection() { return *selection_; }
    StatusLine &status() { return *status_; }
    Navigator &navigator() { return *navigator_; }
    TypeFilter &typeFilter() { return *typeFilter_; }
    FolderTree &folderTree() { return *folderTree_; }
    PictureDisplay &display() { return *display_; }
    PictureRotation &rotation() { return *rotation_; }
    Player &player() { return *player_; }
    KeyDispatch &keyDispatch() { return *keyDispatch_; }
    FullScreen &fullScreen() { return *fullScreen_; }
    SizeCommands &sizeCommands() { return *sizeCommands_; }
    AlbumFile &albumFile() { return *albumFile_; }
    AlbumCatalogue &catalogue() { return *catalogue_; }
    AlbumEditor &albumEditor() { return *albumEditor_; }
    CommandLine &commandLine() { return *commandLine_; }
    FileCopier &copier() { return *copier_; }
    FileCommands &fileCommands() { return *fileCommands_; }
    PanelDispatch &dispatch() { return *dispatch_; }
    HelpViewer &help() { return *help_; }
    AboutBox &about() { return *about_; }
    Shutdown &shutdown() { return *shutdown_; }
    OptionsDialog &options() { return *options_; }

    // Step 5 of Main alone: the twips per pixel and the main window, made by the environment's
    // factory. Decision tests over a fake window call it in place of Main.
    void openMainWindow();
    // What the subsystems show in the main window and ask of it; exists from step 5 of Main on.
    MainWindow &mainWindow() { return *mainWindow_; }
    bool hasMainWindow() const { return mainWindow_ != nullptr; }
    // The form behind the program's own main window, for the code that still reaches its widgets.
    // A fake window has none: asking for it then ends the program with a message.
    FrmPanel &panel();
    bool hasPanel() const { return panel_ != nullptr; }
    // Called by the window code when it makes the form.
    void attachPanel(FrmPanel &panel) { panel_ = &panel; }

private:
    void makeFolders();
    void measureScreen();

    AppEnvironment env_;
    std::unique_ptr<QTranslator> qtJapanese_;
    std::unique_ptr<PrivateTempDir> tempDir_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<FileSystem> fs_;
    std::unique_ptr<Drives> drives_;
    std::unique_ptr<SettingsBackend> settingsBackend_;
    std::unique_ptr<TraceLog> traceLog_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<FileTypes> fileTypes_;
    std::unique_ptr<LhaLibrary> lha_;
    std::unique_ptr<GvLink> gv_;
    std::unique_ptr<WindowLayout> layout_;
    std::unique_ptr<SusieHost> susie_;
    std::unique_ptr<PictureLoader> loader_;
    std::unique_ptr<FolderLister> lister_;
    std::unique_ptr<ThumbnailGrid> thumbnailGrid_;
    std::unique_ptr<ThumbnailSheet> thumbnailSheet_;
    std::unique_ptr<Selection> selection_;
    std::unique_ptr<StatusLine> status_;
    std::unique_ptr<Navigator> navigator_;
    std::unique_ptr<TypeFilter> typeFilter_;
    std::unique_ptr<FolderTree> folderTree_;
    std::unique_ptr<PictureDisplay> display_;
    std::unique_ptr<PictureRotation> rotation_;
    std::unique_ptr<Player> player_;
    std::unique_ptr<KeyDispatch> keyDispatch_;
    std::unique_ptr<FullScreen> fullScreen_;
    std::unique_ptr<SizeCommands> sizeCommands_;
    std::unique_ptr<AlbumFile> albumFile_;
    std::unique_ptr<AlbumCatalogue> catalogue_;
    std::unique_ptr<AlbumEditor> albumEditor_;
    std::unique_ptr<CommandLine> commandLine_;
    std::unique_ptr<FileCopier> copier_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<PanelDispatch> dispatch_;
    std::unique_ptr<HelpViewer> help_;
    std::unique_ptr<AboutBox> about_;
    std::unique_ptr<Shutdown> shutdown_;
    std::unique_ptr<OptionsDialog> options_;
    FrmPanel *panel_ = nullptr;   // owned by mainWindow_
    std::unique_ptr<MainWindow> mainWindow_;
};

} // namespace lv
