#pragma once
// Of the main window: its controls by name, measured and placed in twips inside the client area.
// The layout's arithmetic stays in twips; the window turns them into pixels.
#include <QRectF>

namespace lv {

enum class Control {
    SSTabPanel, Toolbar, ToolbarCmd, StatusBar, ProgressBar,
    VScrlBrowser, HScrlBrowser,                      // the browser tab
    PicContena, ImgStretch, HScrlPict, VScrlPict,    // the picture tab
    TVDirList,                                       // the tree tab
    LblName, TxtSearchPat, LblExt, LstSearchPat, CmdOK, CmdCancel, CmdAll,   // the file-type filter
};

class ControlsWindow
{
public:
    virtual ~ControlsWindow() = default;

    virtual QRectF geometryTw(Control c) const = 0;
    virtual void placeTw(Control c, double left, double top, double width, double height) = 0;
    // Not hidden itself (a control on a page not shown still counts as shown).
    virtual bool isShown(Control c) const = 0;
    virtual void setShown(Control c, bool shown) = 0;

    // The client area below the menu bar.
    virtual double innerWidthTw() const = 0;
    virtual double innerHeightTw() const = 0;
    // 0 normal, 1 minimised, 2 maximised.
    virtual int windowStateVb() const = 0;
    // The toolbars stand docked at the top of the client area and the bottom bars at its bottom,
    // as wide as it; a toolbar keeps its buttons' sizes.
    virtual void dockBars() = 0;
};

} // namespace lv
