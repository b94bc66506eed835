#include "core/PanelDispatch.h"

#include "albums/AlbumCatalogue.h"
#include "albums/AlbumEditor.h"
#include "browser/FolderLister.h"
#include "browser/FolderTree.h"
#include "browser/GridKeys.h"
#include "browser/Navigator.h"
#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "browser/TypeFilter.h"
#include "core/AboutBox.h"
#include "core/App.h"
#include "core/HelpViewer.h"
#include "core/Shutdown.h"
#include "options/OptionsDialog.h"
#include "core/SettingsStore.h"
#include "fileops/FileCommands.h"
#include "fileops/FileCopier.h"
#include "platform/KeyCodes.h"
#include "sources/GvLink.h"
#include "viewer/FullScreen.h"
#include "viewer/KeyDispatch.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureRotation.h"
#include "viewer/Player.h"
#include "viewer/SizeCommands.h"
#include "viewer/WindowLayout.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace lv {

PanelDispatch::PanelDispatch(App &app) : app_(app)
{
    menus_ = {
        {QStringLiteral("mnuSetup"), [this] { app_.settings().SaveRegster(); }},
        {QStringLiteral("mnuAllSelect"), [this] { app_.selection().SelectAll(); }},
        {QStringLiteral("mnuCancel"), [this] { app_.selection().CancelAll(); }},
        {QStringLiteral("mnuSort"), [this] { app_.lister().mnuSort(); }},
        {QStringLiteral("mnuMaxHold"), [this] { app_.display().mnuMaxHold(); }},
        {QStringLiteral("mnuSizeHold"), [this] { app_.display().mnuSizeHold(); }},
        {QStringLiteral("mnuReDraw"), [this] {
             if (app_.window.Tab == tab::Picture)
                 app_.display().mnuReDraw();
             else
                 app_.navigator().ReDraw();
         }},
    };
    const std::pair<const char *, double> zoomItems[] = {{"mnuMag25", 0.25}, {"mnuMag50", 0.5}, {"mnuMag75", 0.75}, {"mnuMag100", 1},
                                                         {"mnuMag150", 1.5}, {"mnuMag200", 2},  {"mnuMag400", 4}};
    for (const auto &item : zoomItems) {
        const double factor = item.second;
        menus_.insert(QLatin1String(item.first), [this, factor] { app_.display().mnuMag(factor); });
    }
    // Albums, places and the file-type filter.
    menus_.insert(QStringLiteral("mnuOpen"), [this] { app_.catalogue().mnuOpen(); });
    menus_.insert(QStringLiteral("mnuNewSave"), [this] { app_.catalogue().mnuNewSave(); });
    menus_.insert(QStringLiteral("mnuSearchPat"), [this] { app_.typeFilter().Show(); });
    menus_.insert(QStringLiteral("mnuNew"), [this] { app_.navigator().Refresh(); });
    // File operations.
    const Command copyFiles = [this] { app_.copier().CopyMarkedFiles(); };
    const Command runProgram = [this] { app_.fileCommands().RunExternalProgram(); };
    menus_.insert(QStringLiteral("mnuFileCopy"), copyFiles);
    toolbar_.insert(QStringLiteral("dub"), copyFiles);
    menus_.insert(QStringLiteral("mnuExec"), runProgram);
    menus_.insert(QStringLiteral("mnuExecR"), runProgram);
    // The player.
    menus_.insert(QStringLiteral("mnuRepeat"), [this] { app_.player().mnuRepeat(); });
    menus_.insert(QStringLiteral("mnuDispTop"), [this] { app_.player().mnuDispTop(); });
    menus_.insert(QStringLiteral("mnuDispEnd"), [this] { app_.player().mnuDispEnd(); });
    const Command openFullScreen = [this] { app_.fullScreen().OpenFullScreen(); };
    menus_.insert(QStringLiteral("mnuFullScreen"), openFullScreen);
    toolbar_.insert(QStringLiteral("FullScreen"), openFullScreen);
    menus_.insert(QStringLiteral("mnuFit"), [this] { app_.sizeCommands().FitWindow(); });
    toolbar_.insert(QStringLiteral("upFolder"), [this] { app_.navigator().upFolder(); });
    toolbar_.insert(QStringLiteral("Prop"), [this] { app_.typeFilter().Show(); });
    toolbar_.insert(QStringLiteral("pict"), [this] { app_.thumbnails().PictClick(); });
    // The end, help and the About box.
    menus_.insert(QStringLiteral("mnuEnd"), [this] { app_.shutdown().mnuEnd(); });
    menus_.insert(QStringLiteral("mnuMokuji"), [this] { app_.help().ShowHelp(1); });
    menus_.insert(QStringLiteral("mnuAbout"), [this] { app_.about().mnuAbout(); });
    menus_.insert(QStringLiteral("mnuOption"), [this] { app_.options().mnuOption(); });
    // The folder tree.
    toolbar_.insert(QStringLiteral("find"), [this] { app_.folderTree().BuildTree(-1); });
    toolbar_.insert(QStringLiteral("get"), [this] { app_.folderTree().whenIdle([this] { app_.folderTree().SearchTree(); }); });
    toolbar_.insert(QStringLiteral("selected"), [this] { app_.folderTree().SelectedClicked(); });
    // "ｱﾙﾊﾞﾑを作る": the search on the "Search" tab, an album of the list on the "Browser" tab.
    menus_.insert(QStringLiteral("mnuAlbum"), [this] {
        if (app_.window.Tab == tab::Tree)
            app_.folderTree().whenIdle([this] { app_.folderTree().SearchTree(); });
        else if (app_.window.Tab == tab::Browser)
            app_.albumEditor().MakeAlbum();
    });
    addAlbumEditing();
}

void PanelDispatch::addAlbumEditing()
{
    // The edit menu reaches the album commands only while the "Browser" tab is shown.
    auto onBrowserTab = [this](std::function<void(AlbumEditor &)> command) {
        return [this, command] {
            if (app_.window.Tab == tab::Browser)
                command(app_.albumEditor());
        };
    };
    // "削除": the shelf deletes albums, a folder view the marked files, an album view its entries;
    // a drawing of the grid is stopped first.
    auto remove = [this](AlbumEditor &e) {
        app_.thumbnails().whenIdle([this, &e] {
            switch (app_.list.ViewKind) {
            case int(ViewKindCode::Shelf): e.DeleteAlbums(); break;
            case int(ViewKindCode::Folder): app_.fileCommands().DeleteMarkedFiles(); break;
            case int(ViewKindCode::Album): e.RemoveEntries(); break;
            default: break;
            }
        });
    };
    // The rotation marks draw their cells again: a drawing of the grid is stopped first.
    auto markRotation = [this](const QString &direction) {
        app_.thumbnails().whenIdle([this, direction] { app_.albumEditor().MarkRotation(direction); });
    };
    const std::pair<const char *, std::function<void(AlbumEditor &)>> commands[] = {
        {"mnuPaset", [](AlbumEditor &e) { e.PasteEntries(); }},
        {"mnuInsert", [](AlbumEditor &e) { e.InsertEntry(); }},
        {"mnuBack", [](AlbumEditor &e) { e.MoveEntryToFront(); }},
        {"mnuFwd", [](AlbumEditor &e) { e.MoveEntryToEnd(); }},
        {"mnuDel", remove},
    };
    for (const auto &c : commands)
        menus_.insert(QLatin1String(c.first), onBrowserTab(c.second));
    // "左" and "右" mark album entries on the browser tab and turn the shown picture elsewhere.
    for (const auto &[name, direction] : {std::pair{"mnuLeft", "L"}, std::pair{"mnuRight", "R"}}) {
        menus_.insert(QLatin1String(name), [this, markRotation, direction = QLatin1String(direction)] {
            if (app_.window.Tab == tab::Browser)
                markRotation(direction);
            else
                app_.rotation().RotatePicture(direction);
        });
    }
    // "複写" elsewhere copies the shown picture.
    menus_.insert(QStringLiteral("mnuCopy"), [this] {
        if (app_.window.Tab == tab::Browser)
            app_.albumEditor().CopyEntries();
        else
            app_.fileCommands().CopyShownPicture();
    });
    const std::pair<const char *, std::function<void(AlbumEditor &)>> buttons[] = {
        {"GetDir", [](AlbumEditor &e) { e.MakeAlbum(); }},
        {"LeftTurn", [markRotation](AlbumEditor &) { markRotation(QStringLiteral("L")); }},
        {"RightTurn", [markRotation](AlbumEditor &) { markRotation(QStringLiteral("R")); }},
        {"Copy", [](AlbumEditor &e) { e.CopyEntries(); }},
        {"Paset", [](AlbumEditor &e) { e.PasteEntries(); }},
        {"Insert", [](AlbumEditor &e) { e.InsertEntry(); }},
        {"Front", [](AlbumEditor &e) { e.MoveEntryToFront(); }},
        {"Next", [](AlbumEditor &e) { e.MoveEntryToEnd(); }},
        {"Delete", remove},
    };
    for (const auto &b : buttons)
        toolbar_.insert(QLatin1String(b.first), [this, command = b.second] { command(app_.albumEditor()); });
}

// Menus, buttons and the double click may load a picture: never inside a load in GV, which
// would share its picture, but once it has returned.
void PanelDispatch::menuClicked(const QString &name)
{
    if (const auto it = menus_.constFind(name); it != menus_.cend())
        app_.gv().whenIdle(*it);
}

void PanelDispatch::toolbarClicked(const QString &key)
{
    if (const auto it = toolbar_.constFind(key); it != toolbar_.cend())
        app_.gv().whenIdle(*it);
}

void PanelDispatch::toolbarValueSet(const QString &key, bool pressed)
{
    if (key == QLatin1String("pict"))
        app_.window.Thumbnails = pressed;
}

// These keys bypass the toolbar_ table and go to KeyDispatch, which also receives the key presses.
void PanelDispatch::toolbarCmdClicked(const QString &key) { app_.keyDispatch().RunCommand(key); }

void PanelDispatch::placeListClicked()
{
    // An album edit is walking the list: the new place is opened when it ends.
    if (app_.grid.EditRunning) {
        // A flag is enough, because PlaceListChosen takes no argument; several clicks during one
        // edit collapse into a single pending change.
        app_.grid.PlacePending = true;
        return;
    }
    app_.navigator().PlaceListChosen();
}

void PanelDispatch::placeRowSet(int row) { app_.cat.PlaceIndex = row; }

void PanelDispatch::tabSet(int tab) { app_.window.Tab = tab; }

void PanelDispatch::tabChanged(int previousTab)
{
    GridState &g = app_.grid;
    // An album edit walking the list, a load in GV or a listing waiting for the file system: the
    // tab left first is kept, and the change is answered once the edit, the load or the listing
    // has returned (the listing's end answers it, with the list complete).
    if (g.EditRunning || app_.busy.GvBusy || g.Listing) {
        if (g.TabPending < 0) {
            g.TabPending = previousTab;
            if (!g.EditRunning && app_.busy.GvBusy)
                app_.gv().whenIdle([this] { runPendingTab(); });
        }
        return;
    }
    // A change that still waits is answered by this one.
    app_.navigator().TabChanged(g.TabPending >= 0 ? std::exchange(g.TabPending, -1) : previousTab);
}

void PanelDispatch::runPendingTab()
{
    GridState &g = app_.grid;
    // An edit or a listing begun meanwhile answers it at its end.
    if (g.EditRunning || g.Listing || g.TabPending < 0)
        return;
    const int previous = std::exchange(g.TabPending, -1);
    app_.navigator().TabChanged(previous);
}

void PanelDispatch::resized()
{
    // The window can be resized while it is still being built, before App holds it; panel() would
    // then dereference a null pointer.
    if (app_.hasPanel())
        app_.layout().Resized();
}

void PanelDispatch::timerTick()
{
    // A held-back close comes first; while it waits the tick does nothing else.
    if (app_.shutdown().Tick())
        return;
    app_.player().Tick();
}
bool PanelDispatch::keyDown(QKeyEvent *event)
{
    const int code = keycodes::windowsKeyCode(*event);
    if (GridKeys(app_).KeyDown(code, shiftStateOf(event->modifiers())))
        return true;
    return app_.keyDispatch().KeyDown(code, keycodes::shiftCtrlOrAlt(event->modifiers()));
}
void PanelDispatch::browserMouseDown(QMouseEvent *event) { app_.selection().MouseDown(event); }
void PanelDispatch::browserDoubleClick()
{
    app_.gv().whenIdle([this] { app_.navigator().BrowserDoubleClick(); });
}
void PanelDispatch::pictureMouseDown(QMouseEvent *event)
{
    app_.sizeCommands().ClickZoom(event->button(), event->position().x(), event->position().y());
}
void PanelDispatch::browserScrolled() { app_.thumbnails().BrowserScrolled(); }
bool PanelDispatch::browserWheel(QWheelEvent *event) { return app_.thumbnails().BrowserWheel(*event); }
void PanelDispatch::pictureScrolled() { app_.display().ScrollChanged(); }
void PanelDispatch::filterRowFlipped() { app_.typeFilter().FlipSelectedRow(); }
void PanelDispatch::treeNodeClicked(int node) { app_.folderTree().NodeClicked(node); }
void PanelDispatch::treeNodeSelected(int node) { app_.tree.SelectedNode = node; }
void PanelDispatch::filterOk()
{
    // The type table never changes under a running tree build.
    app_.folderTree().whenIdle([this] { app_.typeFilter().Ok(); });
}
void PanelDispatch::filterCancel() { app_.typeFilter().Cancel(); }
void PanelDispatch::filterAll() { app_.typeFilter().SelectAll(); }
bool PanelDispatch::queryUnload() { return app_.shutdown().QueryUnload(); }
void PanelDispatch::unload()
{
    app_.about().close();
    app_.shutdown().Unload();
}

} // namespace lv
