/*
 * Arranges the main window's controls, in twips, and sets which buttons and menu items show and
 * answer. A resize first gives the tab panel the room between toolbar and bottom bar, then
 * arranges what the active tab holds from the panel's geometry, so LayoutTabs relies on LayoutMain
 * having run. Positions live in the controls themselves: each step reads them back and builds on
 * what was just placed. Command states come from commandStates, and are passed on to the window
 * both when the toolbar is chosen and when the selection changes.
 */
#include "viewer/WindowLayout.h"

#include "browser/Navigator.h"
#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "core/CommandWindow.h"
#include "core/ControlsWindow.h"
#include "core/MainWindow.h"
#include "platform/VbMath.h"
#include "viewer/BrowserToolbarItems.h"
#include "viewer/CommandStates.h"
#include "viewer/PictureDisplay.h"
#include "viewer/Player.h"

namespace lv {

namespace {

// The spare sizes are the margins of both sides together: 60 left and 60 right make 120, 360 above
// and 60 below make 420.
constexpr double ViewportLeft = 60, ViewportTop = 360, ViewportSpareWidth = 120, ViewportSpareHeight = 420;
} // namespace

void WindowLayout::Resized()
{
    // FitWindow clears this flag while it sets width and height one after the other, then runs
    // both layouts itself, so no layout is made for the new width with the old height.
    if (!app_.busy.ResizeEnabled)
        return;
    LayoutMain();
    LayoutTabs();
}

void WindowLayout::LayoutMain()
{
    ControlsWindow &w = app_.mainWindow().controls();
    const double innerW = w.innerWidthTw();
    const double innerH = w.innerHeightTw();
    double top = 0;
    // One toolbar at most takes height from the panel, and Toolbar goes before ToolbarCmd; with
    // neither shown the panel starts at 0.
    if (w.isShown(Control::Toolbar))
        top = w.geometryTw(Control::Toolbar).height();
    else if (w.isShown(Control::ToolbarCmd))
        top = w.geometryTw(Control::ToolbarCmd).height();
    const QRectF tab = w.geometryTw(Control::SSTabPanel);
    double height = tab.height();
    if (w.isShown(Control::StatusBar)) {
        // With 6000 inside, a toolbar of 600 and a status bar of 300, the panel gets 5100. A
        // result of 100 or less is dropped and the panel keeps the height it had.
        const double h = vb::roundHalfEven(innerH - top - w.geometryTw(Control::StatusBar).height());
        if (h > 100)
            height = h;
    } else if (w.isShown(Control::ProgressBar)) {
        const double h = vb::roundHalfEven(innerH - top - w.geometryTw(Control::ProgressBar).height());
        if (h > 100)
            height = h;
    } else {
        height = innerH - top;
    }
    w.placeTw(Control::SSTabPanel, 0, top, innerW, height);
    w.dockBars();
}

// The columns follow the window's width: a grid laid out for a narrower or wider window is drawn
// again, as the redraw command draws it. Nothing is drawn before the first drawing.
void WindowLayout::reflowGrid()
{
    App &a = app_;
    GridState &g = a.grid;
    // The image's width is the cell width that both column counts below divide by, so a null one
    // must not get past here.
    if (g.PicSelected.isNull())
        return;
    const double viewportWidth =
        std::max(0.0, a.mainWindow().controls().geometryTw(Control::SSTabPanel).width() - ViewportSpareWidth);
    const int cellWidth = g.PicSelected.width();
    if (a.list.ViewKind == 0) {
        const int viewportPixels = a.twips.toPixels(ViewportLeft, ViewportTop, viewportWidth, 0).width();
        const int fits = std::max(1, viewportPixels / cellWidth);
        // The shelf's surface is as wide as the viewport it was drawn for: a narrower viewport
        // with the same columns would show a horizontal bar with nothing to scroll.
        const bool wider = a.thumbnails().surfaceWidth() > viewportPixels;
        if ((fits == g.GridCols && !wider) || g.GridBusy)
            return;
        // The shelf keeps the album the user picked.
        const int title = a.cat.TitleIndex;
        a.navigator().DrawShelf();
        a.cat.TitleIndex = title;
        return;
    }
    // At 15 twips a pixel, a cell of 100 pixels takes 1500 twips, so a viewport of 9000 holds 6
    // columns. One column is the least, however narrow the window; a resize that leaves the count
    // as it was draws nothing.
    const int fits = std::max(1, int(viewportWidth / (double(cellWidth) * a.twips.perPixelX)));
    if (fits != g.GridCols)
        a.thumbnails().RedrawAfterResize();
}

void WindowLayout::LayoutTabs()
{
    ControlsWindow &w = app_.mainWindow().controls();
    // State 1 is minimized: the controls, the filter panel and mnuFit stay as they were until a
    // later layout.
    if (w.windowStateVb() == 1)
        return;
    const QRectF tab = w.geometryTw(Control::SSTabPanel);
    switch (app_.window.Tab) {
    case tab::Browser: {
        const QRectF v = w.geometryTw(Control::VScrlBrowser);
        const QRectF h = w.geometryTw(Control::HScrlBrowser);
        double vHeight = v.height();
        // The two bars meet at the corner. In a panel 5000 high with a horizontal bar of 255, the
        // vertical one gets 4325 and ends at 360 + 4325 = 4685, which is also where the horizontal
        // one starts: 5000 - 255 - 60.
        const double hh = vb::roundHalfEven(tab.height() - ViewportSpareHeight - h.height());
        if (hh > 100)
            vHeight = hh;
        w.placeTw(Control::VScrlBrowser, tab.width() - v.width() - 60, ViewportTop, v.width(), vHeight);
        w.placeTw(Control::HScrlBrowser, ViewportLeft, tab.height() - h.height() - 60, tab.width() - ViewportSpareWidth - v.width(),
                  h.height());
        app_.thumbnails().LayoutBrowser();
        reflowGrid();
        break;
    }
    case tab::Picture: {
        const QRectF c = w.geometryTw(Control::PicContena);
        w.placeTw(Control::PicContena, c.left(), c.top(), std::max(0.0, tab.width() - ViewportSpareWidth),
                  std::max(0.0, tab.height() - ViewportSpareHeight));
        // Read again after the placing, as the bars are set against the viewport's new bottom and
        // right edges.
        const QRectF vp = w.geometryTw(Control::PicContena);
        const QRectF h = w.geometryTw(Control::HScrlPict);
        const QRectF v = w.geometryTw(Control::VScrlPict);
        w.placeTw(Control::HScrlPict, h.left(), vp.top() + vp.height() - h.height(), h.width(), h.height());
        w.placeTw(Control::VScrlPict, vp.left() + vp.width() - v.width(), v.top(), v.width(), v.height());
        if (app_.view.PictPending)
            w.setShown(Control::ImgStretch, false);
        else
            app_.display().PDisplay(QStringLiteral("PictureReDraw"));
        break;
    }
    case tab::Tree: {
        const QRectF t = w.geometryTw(Control::TVDirList);
        w.placeTw(Control::TVDirList, t.left(), t.top(), std::max(0.0, tab.width() - ViewportSpareWidth),
                  std::max(0.0, tab.height() - t.top() - 90));
        break;
    }
    default: break;
    }
    // Done whichever tab is active, so the panel already fits the window when it is opened.
    layoutFilterPanel(tab);
    // Only a window in the normal state, 0, can be fitted; a maximized one has the item disabled.
    app_.mainWindow().commands().setMenuEnabled(QStringLiteral("mnuFit"), w.windowStateVb() == 0);
}

// The file-type filter panel over the tab control's area.
void WindowLayout::layoutFilterPanel(const QRectF &tab)
{
    // The controls are stacked downwards from the tab panel's top, each placed at the bottom edge
    // read back from the one before, so the order of the calls matters.
    ControlsWindow &w = app_.mainWindow().controls();
    const double top = tab.top();
    const QRectF name = w.geometryTw(Control::LblName);
    w.placeTw(Control::LblName, 0, top, name.width() > 0 ? name.width() : 2000, 255);
    const QRectF nameNow = w.geometryTw(Control::LblName);
    w.placeTw(Control::TxtSearchPat, 0, nameNow.bottom(), tab.width(), 300);
    const QRectF txt = w.geometryTw(Control::TxtSearchPat);
    w.placeTw(Control::LblExt, 0, txt.bottom(), 2000, 255);
    const QRectF ext = w.geometryTw(Control::LblExt);
    const double okH = std::max(375.0, w.geometryTw(Control::CmdOK).height());
    // The list takes what the other rows leave, the 50 being the gap above the buttons. For a
    // panel of 5000 with rows of 255, 300 and 255 and buttons of 375 that is 3765, and the buttons
    // end at the panel's bottom edge.
    const double listH = tab.height() - okH - nameNow.height() - txt.height() - ext.height() - 50;
    const QRectF list = w.geometryTw(Control::LstSearchPat);
    w.placeTw(Control::LstSearchPat, 0, ext.bottom(), tab.width(), listH > 100 ? listH : list.height());
    const QRectF listNow = w.geometryTw(Control::LstSearchPat);
    const double buttonW = 1095;
    const double rowTop = listNow.bottom() + 50;
    // The buttons are counted from the right edge, 50 apart: in a width of 8000, CmdCancel starts
    // at 6905, CmdOK at 5760 and CmdAll at 4615.
    const double cancelLeft = w.innerWidthTw() - buttonW;
    w.placeTw(Control::CmdCancel, cancelLeft, rowTop, buttonW, okH);
    w.placeTw(Control::CmdOK, cancelLeft - 50 - buttonW, rowTop, buttonW, okH);
    w.placeTw(Control::CmdAll, cancelLeft - 2 * (50 + buttonW), rowTop, buttonW, okH);
}

void WindowLayout::showCommands(CommandRefresh refresh)
{
    CommandWindow &w = app_.mainWindow().commands();
    const CommandStates states = commandStates(CommandContext::of(app_), refresh);
    for (const browserbar::Item &item : browserbar::Items) {
        // Positions count from 1, the states from 0.
        const ItemShown &shown = states.items[item.position - 1];
        const QString word = QLatin1String(item.word.data(), qsizetype(item.word.size()));
        // A state without a value means no change: the button keeps what it had.
        if (shown.visible)
            w.setButtonVisible(Toolbar::Browser, word, *shown.visible);
        if (shown.enabled)
            w.setButtonEnabled(Toolbar::Browser, word, *shown.enabled);
    }
    for (const auto &[menu, enabled] : states.menus)
        w.setMenuEnabled(QLatin1String(menu.data(), qsizetype(menu.size())), enabled);
}

void WindowLayout::TooBarDisp()
{
    static const char *const Trace[] = {" TooBarDisp-0", " TooBarDisp-1", " TooBarDisp-2"};
    const int tab = app_.window.Tab;
    // The tab picks the entry of Trace below, so any other value has to leave first.
    if (tab < tab::Browser || tab > tab::Tree)
        return;
    app_.trace(QLatin1String(Trace[tab]));
    if (tab == tab::Picture) {
        app_.player().SyncMarkButton();
        CommandWindow &w = app_.mainWindow().commands();
        w.setButtonVisible(Toolbar::Player, QStringLiteral("LeftTurn"), true);
        w.setButtonVisible(Toolbar::Player, QStringLiteral("RightTurn"), true);
    }
    showCommands(CommandRefresh::Layout);
    // The toolbar is switched last, when the states for this tab have been set.
    app_.mainWindow().commands().showToolbarOf(tab);
}

// Refreshes the states after a change of selection and leaves the choice of toolbar alone. On the
// picture tab CheckExecMenu gets CurPict moved on by DirCount: 3 with a DirCount of 2 is passed as
// 5.
void WindowLayout::UpdateCommands()
{
    showCommands(CommandRefresh::Selection);
    // The external program follows the picture shown, with the programs as they are now.
    if (app_.window.Tab == tab::Picture)
        app_.selection().CheckExecMenu(app_.list.CurPict + app_.list.DirCount);
}

} // namespace lv
