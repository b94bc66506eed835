#include "viewer/WindowLayout.h"

#include "browser/Navigator.h"
#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "core/CommandWindow.h"
#include "core/MainWindow.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/StretchView.h"
#include "forms/TabPanel.h"
#include "platform/VbMath.h"
#include "viewer/BrowserToolbarItems.h"
#include "viewer/CommandStates.h"
#include "viewer/PictureDisplay.h"
#include "viewer/Player.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace lv {

namespace {

constexpr double ViewportLeft = 60, ViewportTop = 360, ViewportSpareWidth = 120, ViewportSpareHeight = 420;
} // namespace

void WindowLayout::Resized()
{
    if (!app_.busy.ResizeEnabled)
        return;
    LayoutMain();
    LayoutTabs();
}

void WindowLayout::LayoutMain()
{
    FrmPanel &f = app_.panel();
    const double innerW = f.ScaleWidthTw();
    const double innerH = f.ScaleHeightTw();
    double top = 0;
    if (!f.Toolbar->isHidden())
        top = f.geometryTw(f.Toolbar).height();
    else if (!f.ToolbarCmd->isHidden())
        top = f.geometryTw(f.ToolbarCmd).height();
    QRectF tab = f.geometryTw(f.SSTabPanel);
    double height = tab.height();
    if (!f.StatusBar->isHidden()) {
        const double h = vb::roundHalfEven(innerH - top - f.geometryTw(f.StatusBar).height());
        if (h > 100)
            height = h;
    } else if (!f.ProgressBar->isHidden()) {
        const double h = vb::roundHalfEven(innerH - top - f.geometryTw(f.ProgressBar).height());
        if (h > 100)
            height = h;
    } else {
        height = innerH - top;
    }
    f.placeTw(f.SSTabPanel, 0, top, innerW, height);
    // The bars stand docked at the top and the bottom of the client area.
    const int innerPxW = f.inner()->width();
    f.Toolbar->fitToParent();
    f.ToolbarCmd->fitToParent();
    f.StatusBar->setGeometry(0, f.inner()->height() - f.StatusBar->height(), innerPxW, f.StatusBar->height());
    f.ProgressBar->setGeometry(0, f.inner()->height() - f.ProgressBar->height(), innerPxW, f.ProgressBar->height());
}

// The columns follow the window's width: a grid laid out for a narrower or wider window is drawn
// again, as the redraw command draws it. Nothing is drawn before the first drawing.
void WindowLayout::reflowGrid()
{
    App &a = app_;
    GridState &g = a.grid;
    if (g.PicSelected.isNull())
        return;
    FrmPanel &f = a.panel();
    const double viewportWidth = std::max(0.0, f.geometryTw(f.SSTabPanel).width() - ViewportSpareWidth);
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
    const int fits = std::max(1, int(viewportWidth / (double(cellWidth) * a.twips.perPixelX)));
    if (fits != g.GridCols)
        a.thumbnails().RedrawAfterResize();
}

void WindowLayout::LayoutTabs()
{
    FrmPanel &f = app_.panel();
    if (f.WindowStateVb() == 1)
        return;
    const QRectF tab = f.geometryTw(f.SSTabPanel);
    switch (app_.window.Tab) {
    case tab::Browser: {
        const QRectF v = f.geometryTw(f.VScrlBrowser);
        const QRectF h = f.geometryTw(f.HScrlBrowser);
        double vHeight = v.height();
        const double hh = vb::roundHalfEven(tab.height() - ViewportSpareHeight - h.height());
        if (hh > 100)
            vHeight = hh;
        f.placeTw(f.VScrlBrowser, tab.width() - v.width() - 60, ViewportTop, v.width(), vHeight);
        f.placeTw(f.HScrlBrowser, ViewportLeft, tab.height() - h.height() - 60, tab.width() - ViewportSpareWidth - v.width(), h.height());
        app_.thumbnails().LayoutBrowser();
        reflowGrid();
        break;
    }
    case 1: {
        const QRectF c = f.geometryTw(f.PicContena);
        f.placeTw(f.PicContena, c.left(), c.top(), std::max(0.0, tab.width() - ViewportSpareWidth),
                  std::max(0.0, tab.height() - ViewportSpareHeight));
        const QRectF vp = f.geometryTw(f.PicContena);
        const QRectF h = f.geometryTw(f.HScrlPict);
        const QRectF v = f.geometryTw(f.VScrlPict);
        f.placeTw(f.HScrlPict, h.left(), vp.top() + vp.height() - h.height(), h.width(), h.height());
        f.placeTw(f.VScrlPict, vp.left() + vp.width() - v.width(), v.top(), v.width(), v.height());
        if (app_.view.PictPending)
            f.ImgStretch->hide();
        else
            app_.display().PDisplay(QStringLiteral("PictureReDraw"));
        break;
    }
    case 2: {
        const QRectF t = f.geometryTw(f.TVDirList);
        f.placeTw(f.TVDirList, t.left(), t.top(), std::max(0.0, tab.width() - ViewportSpareWidth), std::max(0.0, tab.height() - t.top() - 90));
        break;
    }
    default: break;
    }
    // The file-type filter panel over the tab control's area.
    const double top = tab.top();
    const QRectF name = f.geometryTw(f.LblName);
    f.placeTw(f.LblName, 0, top, name.width() > 0 ? name.width() : 2000, 255);
    const QRectF nameNow = f.geometryTw(f.LblName);
    f.placeTw(f.TxtSearchPat, 0, nameNow.bottom(), tab.width(), 300);
    const QRectF txt = f.geometryTw(f.TxtSearchPat);
    f.placeTw(f.LblExt, 0, txt.bottom(), 2000, 255);
    const QRectF ext = f.geometryTw(f.LblExt);
    const double okH = std::max(375.0, f.geometryTw(f.CmdOK).height());
    const double listH = tab.height() - okH - nameNow.height() - txt.height() - ext.height() - 50;
    const QRectF list = f.geometryTw(f.LstSearchPat);
    f.placeTw(f.LstSearchPat, 0, ext.bottom(), tab.width(), listH > 100 ? listH : list.height());
    const QRectF listNow = f.geometryTw(f.LstSearchPat);
    const double buttonW = 1095;
    const double rowTop = listNow.bottom() + 50;
    const double cancelLeft = f.ScaleWidthTw() - buttonW;
    f.placeTw(f.CmdCancel, cancelLeft, rowTop, buttonW, okH);
    f.placeTw(f.CmdOK, cancelLeft - 50 - buttonW, rowTop, buttonW, okH);
    f.placeTw(f.CmdAll, cancelLeft - 2 * (50 + buttonW), rowTop, buttonW, okH);
    f.mnu(QStringLiteral("mnuFit"))->setEnabled(f.WindowStateVb() == 0);
}

void WindowLayout::showCommands(CommandRefresh refresh)
{
    CommandWindow &w = app_.mainWindow().commands();
    const CommandStates states = commandStates(CommandContext::of(app_), refresh);
    for (const browserbar::Item &item : browserbar::Items) {
        const ItemShown &shown = states.items[item.position - 1];
        const QString word = QLatin1String(item.word.data(), qsizetype(item.word.size()));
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
    if (tab < tab::Browser || tab > tab::Tree)
        return;
    app_.trace(QLatin1String(Trace[tab]));
    if (tab == tab::Picture) {
        app_.slideShow().SyncMarkButton();
        CommandWindow &w = app_.mainWindow().commands();
        w.setButtonVisible(Toolbar::Player, QStringLiteral("LeftTurn"), true);
        w.setButtonVisible(Toolbar::Player, QStringLiteral("RightTurn"), true);
    }
    showCommands(CommandRefresh::Layout);
    app_.mainWindow().commands().showToolbarOf(tab);
}

void WindowLayout::UpdateCommands()
{
    showCommands(CommandRefresh::Selection);
    // The external program follows the picture shown, with the programs as they are now.
    if (app_.window.Tab == tab::Picture)
        app_.selection().CheckExecMenu(app_.list.CurPict + app_.list.DirCount);
}

} // namespace lv
