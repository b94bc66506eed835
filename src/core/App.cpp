#include "core/App.h"

#include "albums/AlbumCatalogue.h"
#include "albums/AlbumEditor.h"
#include "albums/AlbumFile.h"
#include "browser/FolderLister.h"
#include "browser/FolderTree.h"
#include "browser/Navigator.h"
#include "browser/Selection.h"
#include "browser/StatusLine.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"
#include "browser/TypeFilter.h"
#include "core/AboutBox.h"
#include "core/CommandLine.h"
#include "core/CommandWindow.h"
#include "core/FrameWindow.h"
#include "core/HelpViewer.h"
#include "core/Shutdown.h"
#include "options/OptionsDialog.h"
#include "core/PanelDispatch.h"
#include "core/QtTranslations.h"
#include "core/SettingsStore.h"
#include "core/TraceLog.h"
#include "fileops/FileCommands.h"
#include "fileops/FileCopier.h"
#include "core/MainWindow.h"
#include "platform/PrivateTempDir.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/LocalConversation.h"
#include "platform/SettingsBackend.h"
#include "sources/FileTypes.h"
#include "sources/LhaLibrary.h"
#include "sources/PictureLoader.h"
#include "sources/SusieHost.h"
#include "viewer/KeyBindings.h"
#include "viewer/PictureDisplay.h"
#include "viewer/FullScreen.h"
#include "viewer/KeyDispatch.h"
#include "viewer/SizeCommands.h"
#include "viewer/PictureRotation.h"
#include "viewer/Player.h"
#include "viewer/WindowLayout.h"

#include <QFont>
#include <QGuiApplication>

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>

#include <cmath>

namespace lv {

AppEnvironment::AppEnvironment() = default;
AppEnvironment::~AppEnvironment() = default;
AppEnvironment::AppEnvironment(AppEnvironment &&) noexcept = default;

App::App(AppEnvironment env) : env_(std::move(env))
{
    if (!env_.dialogs)
        qFatal("App: the environment names no dialogs");
    dialogs_ = std::move(env_.dialogs);
    fs_ = env_.fs ? std::move(env_.fs) : std::make_unique<FileSystem>();
    drives_ = env_.drives ? std::move(env_.drives) : std::make_unique<Drives>();
    settingsBackend_ = env_.settings ? std::move(env_.settings) : std::make_unique<QSettingsBackend>();
    GvLink::ConversationFactory conversation = env_.conversation ? env_.conversation
                                                                 : [] { return std::make_unique<LocalConversation>(); };
    traceLog_ = std::make_unique<TraceLog>(*this);
    settings_ = std::make_unique<SettingsStore>(*this);
    fileTypes_ = std::make_unique<FileTypes>(*this);
    lha_ = std::make_unique<LhaLibrary>(*this);
    gv_ = std::make_unique<GvLink>(*this, std::move(conversation));
    layout_ = std::make_unique<WindowLayout>(*this);
    susie_ = std::make_unique<SusieHost>(*this);
    loader_ = std::make_unique<PictureLoader>(*this);
    lister_ = std::make_unique<FolderLister>(*this);
    thumbnailGrid_ = std::make_unique<ThumbnailGrid>(*this);
    thumbnailSheet_ = std::make_unique<ThumbnailSheet>(*this);
    selection_ = std::make_unique<Selection>(*this);
    status_ = std::make_unique<StatusLine>(*this);
    navigator_ = std::make_unique<Navigator>(*this);
    typeFilter_ = std::make_unique<TypeFilter>(*this);
    folderTree_ = std::make_unique<FolderTree>(*this);
    display_ = std::make_unique<PictureDisplay>(*this);
    rotation_ = std::make_unique<PictureRotation>(*this);
    player_ = std::make_unique<Player>(*this);
    keyDispatch_ = std::make_unique<KeyDispatch>(*this);
    fullScreen_ = std::make_unique<FullScreen>(*this);
    sizeCommands_ = std::make_unique<SizeCommands>(*this);
    albumFile_ = std::make_unique<AlbumFile>(*this);
    catalogue_ = std::make_unique<AlbumCatalogue>(*this);
    albumEditor_ = std::make_unique<AlbumEditor>(*this);
    commandLine_ = std::make_unique<CommandLine>(*this);
    copier_ = std::make_unique<FileCopier>(*this);
    fileCommands_ = std::make_unique<FileCommands>(*this);
    dispatch_ = std::make_unique<PanelDispatch>(*this);
    help_ = std::make_unique<HelpViewer>(*this);
    about_ = std::make_unique<AboutBox>(*this);
    shutdown_ = std::make_unique<Shutdown>(*this);
    options_ = std::make_unique<OptionsDialog>(*this);
}

App::~App()
{
    // The windows go first: their events call into the subsystems.
    about_->close();
    help_.reset();
    fullScreen_.reset();
    panel_ = nullptr;
    mainWindow_.reset();
}

FrmPanel &App::panel()
{
    if (!panel_)
        qFatal("App::panel(): this main window has no FrmPanel (a fake window reaches no widgets)");
    return *panel_;
}

void App::processEvents()
{
    if (env_.processEvents)
        QCoreApplication::processEvents();
}

QFont App::windowFont() const { return mainWindow_ ? mainWindow_->frame().font() : QGuiApplication::font(); }

QSize App::screenPixels() const
{
    if (env_.screenSize.isValid())
        return env_.screenSize;
    if (mainWindow_)
        return mainWindow_->frame().screenSize();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

QRect App::screenFreeArea() const
{
    if (env_.screenSize.isValid())
        return QRect(QPoint(0, 0), env_.screenSize);
    if (mainWindow_)
        return mainWindow_->frame().screenFreeArea();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void App::trace(const QString &line) { traceLog_->TraceLogLine(line); }

void App::makeFolders()
{
    core.AppDir = env_.appDir.isEmpty() ? QCoreApplication::applicationDirPath() : env_.appDir;
    while (core.AppDir.size() > 1 && core.AppDir.endsWith(u'/'))
        core.AppDir.chop(1);
    // What the program writes beside itself goes elsewhere when its folder is read-only.
    if (QFileInfo(core.AppDir).isWritable()) {
        core.WritableDir = core.AppDir;
    } else {
        core.WritableDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lumivue");
        QDir().mkpath(core.WritableDir);
    }
    // A private folder (0700) for extracted members and temporary albums, never a shared name;
    // the folders that killed or crashed copies left behind go first.
    QStringList bases;
    for (const char *var : {"TEMP", "TMPDIR"}) {
        const QString base = QString::fromLocal8Bit(qgetenv(var));
        if (!base.isEmpty() && !bases.contains(base))
            bases << base;
    }
    if (!bases.contains(QStringLiteral("/tmp")))
        bases << QStringLiteral("/tmp");
    for (const QString &base : bases)
        PrivateTempDir::removeStale(base);
    for (const QString &base : bases) {
        tempDir_ = PrivateTempDir::create(base);
        if (tempDir_)
            break;
    }
    core.TempDir = tempDir_ ? tempDir_->path() : core.AppDir;
}

void App::openMainWindow()
{
    twips = env_.fixedTwips > 0 ? Twips{env_.fixedTwips, env_.fixedTwips} : Twips::forScreen(QGuiApplication::primaryScreen());
    core.PixelTwipsY = twips.perPixelY;
    core.PixelTwipsX = twips.perPixelX;
    if (!env_.window)
        qFatal("App: the environment names no main window to make");
    mainWindow_ = env_.window(*this);
}

void App::measureScreen()
{
    const QSize size = screenPixels();
    trace(QStringLiteral("FrmRead Position"));
    trace(QStringLiteral(" Position Screen.Height:") + QString::number(qint64(size.height()) * twips.perPixelY));
    trace(QStringLiteral(" Position Screen.Width:") + QString::number(qint64(size.width()) * twips.perPixelX));
    trace(QStringLiteral("GetDeviceCaps"));
    const int bpp = mainWindow_->frame().screenDepth();
    const int planes = 1;
    trace(QStringLiteral(" GetDeviceCaps bpp:") + QString::number(bpp));
    trace(QStringLiteral(" GetDeviceCaps cplanes:") + QString::number(planes));
    core.ScreenColors = float(std::pow(std::pow(2.0, bpp), planes));
}

void App::Main(const QStringList &arguments)
{
    // 1-2. Folders, the trace switch and the first trace line; Qt's own dialogs speak Japanese.
    qtJapanese_ = installQtJapanese();
    makeFolders();
    core.CommandLine = arguments.join(u' ');
    core.TraceOn = core.CommandLine == QLatin1String("/t") || core.CommandLine == QLatin1String("/T");
    trace(QStringLiteral("Start"));

    // 3. The archive library answers, or the program does without it.
    lha_->Probe();
    trace(QStringLiteral("Lha Version:") + QString::number(core.LhaVersion / 100.0, 'f', 2));

    // 4. Start values of the state owned elsewhere.
    busy = BusyFlags{};
    grid = GridState{};
    sheetState = SheetState{};
    view = ViewerState{};
    list.DirCount = 0;
    list.SelList = QVector<int>(1, 0);
    list.PrevSelList = QVector<int>(1, 0);
    playerState.CopyCount = 0;
    playerState.OptionTab = 0;
    cat.DriveIndex = 0;

    // 5. The main window and the screen's twips per pixel.
    openMainWindow();
    // The Load event of the main window.
    trace(QStringLiteral(" Panel Form Load"));
    layout_->TooBarDisp();

    // 6. The built-in rows of the type table.
    fileTypes_->FillBuiltinRows();

    // 7. The Susie plug-ins add their rows behind the built-in ones.
    susie_->LoadPlugins();

    // 8. Zoom 100 %.
    view.DispSize = 1;
    mainWindow_->commands().setMenuChecked(QStringLiteral("mnuMag100"), true);

    // 9. Key names and default command keys.
    keys::FillKeyTables(keys);

    // 10. The settings.
    settings_->GetRegster();

    // 11. The place list from the catalogue, at its first row.
    navigator_->FillPlaceList();
    navigator_->selectPlace(0);

    // 12. Lay out and show the window; the player toolbar waits for the picture tab.
    layout_->LayoutMain();
    layout_->LayoutTabs();
    if (env_.showWindow)
        mainWindow_->frame().show();
    mainWindow_->commands().setToolbarEnabled(Toolbar::Player, false);

    // 13-14. The screen's size and colours.
    measureScreen();

    // 15. Few colours: thumbnails start released.
    if (core.ScreenColors <= 256) {
        window.Thumbnails = false;
        mainWindow_->commands().setButtonPressed(Toolbar::Browser, QStringLiteral("pict"), false);
    }

    // 16.
    trace(QStringLiteral("Main End"));

    // 17. The drives and albums.
    if (window.Tab == tab::Browser)
        navigator_->DrawShelf();

    // 18. What the command line names.
    if (!core.CommandLine.isEmpty()) {
        processEvents();
        // A close among those events has ended the program: nothing more is opened.
        if (!shutdown_->unloaded())
            commandLine_->ComLine();
    }

    // Members handed to external programs in earlier runs, once they are a week old.
    fileCommands_->RemoveOldExtractions();

    // 19. From here on the place list acts on its clicks.
    busy.ListBusy = false;
}

} // namespace lv
