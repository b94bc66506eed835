#include "core/PanelDispatch.h"

#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "core/SettingsStore.h"
#include "viewer/WindowLayout.h"

namespace lv {

PanelDispatch::PanelDispatch(App &app) : app_(app)
{
    menus_ = {
        {QStringLiteral("mnuSetup"), [this] { app_.settings().SaveRegster(); }},
        {QStringLiteral("mnuAllSelect"), [this] { app_.selection().SelectAll(); }},
        {QStringLiteral("mnuCancel"), [this] { app_.selection().CancelAll(); }},
    };
    toolbar_.insert(QStringLiteral("pict"), [this] { app_.thumbnails().PictClick(); });
}

void PanelDispatch::menuClicked(const QString &name)
{
    if (const auto it = menus_.constFind(name); it != menus_.cend())
        (*it)();
}

void PanelDispatch::toolbarClicked(const QString &key)
{
    if (const auto it = toolbar_.constFind(key); it != toolbar_.cend())
        (*it)();
}

void PanelDispatch::toolbarCmdClicked(const QString &key)
{
    if (const auto it = toolbarCmd_.constFind(key); it != toolbarCmd_.cend())
        (*it)();
}

void PanelDispatch::placeListClicked()
{
    if (app_.busy.ListBusy)
        return;
}

void PanelDispatch::tabChanged(int) {}

void PanelDispatch::resized()
{
    if (app_.hasPanel())
        app_.layout().Resized();
}

void PanelDispatch::timerTick() {}
bool PanelDispatch::keyDown(QKeyEvent *) { return false; }
void PanelDispatch::browserMouseDown(QMouseEvent *event) { app_.selection().MouseDown(event); }
void PanelDispatch::browserDoubleClick() {}
void PanelDispatch::pictureMouseDown(QMouseEvent *) {}
void PanelDispatch::browserScrolled() { app_.thumbnails().BrowserScrolled(); }
void PanelDispatch::pictureScrolled() {}
bool PanelDispatch::queryUnload() { return true; }
void PanelDispatch::unload() {}

} // namespace lv
