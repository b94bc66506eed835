#include "viewer/WindowLayout.h"

#include "browser/Navigator.h"
#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/StretchView.h"
#include "forms/TabPanel.h"
#include "platform/VbMath.h"
#include "viewer/BrowserToolbarItems.h"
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

// A toolbar keeps its buttons' sizes whatever shows; what does not fit is cut off at the window's edge.
void fitToolbar(ButtonBar &bar)
{
    const QWidget *inner = bar.parentWidget();
    bar.setGeometry(0, bar.y(), std::max(inner ? inner->width() : 0, bar.sizeHint().width()), bar.height());
}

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
    fitToolbar(*f.Toolbar);
    fitToolbar(*f.ToolbarCmd);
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

void WindowLayout::DisableEditMenus()
{
    FrmPanel &f = app_.panel();
    for (const char *name : {"mnuRoteto", "mnuCopy", "mnuPaset", "mnuDel", "mnuInsert", "mnuBack", "mnuFwd", "mnuFileCopy", "mnuExec"})
        f.mnu(QString::fromLatin1(name))->setEnabled(false);
}

void WindowLayout::TooBarDisp()
{
    using browserbar::at;
    FrmPanel &f = app_.panel();
    ButtonBar &t = *f.Toolbar;
    auto show = [&t](std::initializer_list<int> positions, bool enabled) {
        for (int pos : positions) {
            t.setButtonVisible(pos, true);
            t.setButtonEnabled(pos, enabled);
        }
    };
    switch (app_.window.Tab) {
    case tab::Browser: {
        app_.trace(QStringLiteral(" TooBarDisp-0"));
        f.ToolbarCmd->hide();
        f.Toolbar->show();
        f.CmbCDList->show();
        for (const browserbar::Item &item : browserbar::Items) {
            t.setButtonVisible(item.position, false);
            t.setButtonEnabled(item.position, false);
        }
        bool fullScreen = true;
        switch (app_.list.ViewKind) {
        case 0:
            show({at("Spacer"), at("Prop"), at("pict")}, true);
            show({at("BarAfterPict"), at("Delete")}, false);
            fullScreen = false;
            break;
        case 1:
            show({at("Spacer"), at("upFolder"), at("BarAfterUp"), at("Prop"), at("FullScreen"), at("pict"),
                  at("BarAfterPict"), at("GetDir"), at("BarAfterGetDir")},
                 true);
            show({at("LeftTurn"), at("RightTurn"), at("Copy"), at("Delete"), at("dub")}, false);
            break;
        default:
            show({at("Spacer"), at("upFolder"), at("BarAfterUp"), at("FullScreen"), at("pict"), at("BarAfterPict")}, true);
            show({at("LeftTurn"), at("RightTurn"), at("Copy"), at("Paset"), at("Delete"), at("Insert"), at("Front"),
                  at("Next")},
                 false);
            break;
        }
        if (app_.list.ViewKind != 0 && app_.core.ScreenColors <= 256)
            t.setButtonEnabled(at("pict"), false);
        f.mnu(QStringLiteral("mnuFullScreen"))->setEnabled(fullScreen);
        DisableEditMenus();
        fitToolbar(t);
        f.Toolbar->lower();
        f.CmbCDList->raise();
        break;
    }
    case tab::Picture:
        app_.trace(QStringLiteral(" TooBarDisp-1"));
        app_.slideShow().SyncMarkButton();
        f.ToolbarCmd->setButtonVisible(13, true);
        f.ToolbarCmd->setButtonVisible(14, true);
        f.mnu(QStringLiteral("mnuFullScreen"))->setEnabled(app_.list.ViewKind != 0);
        f.Toolbar->hide();
        f.CmbCDList->hide();
        f.ToolbarCmd->move(0, 0);
        f.ToolbarCmd->setEnabled(true);
        f.ToolbarCmd->show();
        f.PicContena->setFocus();
        break;
    case tab::Tree:
        app_.trace(QStringLiteral(" TooBarDisp-2"));
        f.ToolbarCmd->hide();
        f.Toolbar->show();
        f.CmbCDList->show();
        // The folder buttons go; the file types and the search buttons show.
        for (const browserbar::Item &item : browserbar::Items)
            if (item.position != at("Spacer") && (item.position < at("selected") || item.position > at("find")))
                t.setButtonVisible(item.position, false);
        t.setButtonVisible(at("Prop"), true);
        t.setButtonVisible(at("BarAfterPict"), true);
        show({at("selected"), at("UnderDir"), at("BarAfterSearch"), at("get"), at("find")}, true);
        fitToolbar(t);
        f.Toolbar->lower();
        break;
    default: break;
    }
}

void WindowLayout::UpdateCommands()
{
    using browserbar::at;
    FrmPanel &f = app_.panel();
    const ListState &l = app_.list;
    ButtonBar &t = *f.Toolbar;
    auto menu = [&f](const char *name, bool enabled) { f.mnu(QString::fromLatin1(name))->setEnabled(enabled); };
    auto buttons = [&t](std::initializer_list<int> positions, bool enabled) {
        for (int pos : positions)
            t.setButtonEnabled(pos, enabled);
    };
    const bool marked = l.selCount() >= 1;
    const int anchor = marked ? l.SelList[l.selCount()] : 0;

    switch (app_.window.Tab) {
    case tab::Picture:
        DisableEditMenus();
        // The external program follows the picture shown, with the programs as they are now.
        app_.selection().CheckExecMenu(l.CurPict + l.DirCount);
        menu("mnuRoteto", true);
        menu("mnuCopy", true);
        menu("mnuAlbum", false);
        menu("mnuSearchPat", false);
        break;
    case tab::Tree:
        menu("mnuAlbum", true);
        menu("mnuSearchPat", true);
        DisableEditMenus();
        break;
    default:
        switch (l.ViewKind) {
        case 0: {
            menu("mnuAlbum", false);
            menu("mnuSearchPat", true);
            DisableEditMenus();
            const auto &rows = app_.cat.LstTitleList;
            const bool album = marked && anchor >= 0 && anchor < rows.size() && rows[anchor].code >= CodeSavedAlbum;
            if (album)
                menu("mnuDel", true);
            t.setButtonEnabled(at("Delete"), album);
            break;
        }
        case 1: {
            menu("mnuAlbum", true);
            menu("mnuSearchPat", true);
            const bool picture = marked && anchor >= l.DirCount;
            if (picture) {
                for (const char *name : {"mnuRoteto", "mnuCopy", "mnuDel", "mnuFileCopy"})
                    menu(name, true);
            } else {
                DisableEditMenus();
            }
            buttons({at("LeftTurn"), at("RightTurn"), at("Copy"), at("Delete"), at("dub")}, picture);
            const bool pictures = l.PictCount > 0;
            t.setButtonEnabled(at("GetDir"), pictures);
            menu("mnuAlbum", pictures);
            break;
        }
        default: {
            menu("mnuAlbum", false);
            menu("mnuSearchPat", false);
            const bool canPaste = app_.player.CopyCount >= 1;
            if (!marked) {
                DisableEditMenus();
                buttons({at("BarAfterGetDir"), at("LeftTurn"), at("RightTurn"), at("Copy"), at("Paset"), at("Delete"),
                         at("Insert"), at("Front"), at("Next")},
                        false);
                // An empty album can still be filled.
                if (l.PictCount == 0) {
                    t.setButtonEnabled(at("Insert"), true);
                    menu("mnuInsert", true);
                    if (canPaste) {
                        t.setButtonEnabled(at("Paset"), true);
                        menu("mnuPaset", true);
                    }
                }
            } else {
                for (const char *name : {"mnuRoteto", "mnuCopy", "mnuDel", "mnuInsert", "mnuBack", "mnuFwd"})
                    menu(name, true);
                buttons({at("BarAfterGetDir"), at("LeftTurn"), at("RightTurn"), at("Copy"), at("Delete"), at("Insert"),
                         at("Front"), at("Next")},
                        true);
                t.setButtonEnabled(at("Paset"), canPaste);
                menu("mnuPaset", canPaste);
            }
            break;
        }
        }
        break;
    }
}

} // namespace lv
