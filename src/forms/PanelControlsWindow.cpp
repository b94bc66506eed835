/*
 * Measures, shows and places the main window's controls by enum value. Those calls go through
 * widget, which maps the value to the panel's control, and FrmPanel does the conversion between
 * twips and pixels. dockBars stands apart: it works in pixels on the widgets themselves.
 */
#include "forms/PanelControlsWindow.h"

#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/StretchView.h"
#include "forms/TabPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace lv {

QWidget *PanelControlsWindow::widget(Control c) const
{
    switch (c) {
    case Control::SSTabPanel: return f_.SSTabPanel;
    case Control::Toolbar: return f_.Toolbar;
    case Control::ToolbarCmd: return f_.ToolbarCmd;
    case Control::StatusBar: return f_.StatusBar;
    case Control::ProgressBar: return f_.ProgressBar;
    case Control::VScrlBrowser: return f_.VScrlBrowser;
    case Control::HScrlBrowser: return f_.HScrlBrowser;
    case Control::PicContena: return f_.PicContena;
    case Control::ImgStretch: return f_.ImgStretch;
    case Control::HScrlPict: return f_.HScrlPict;
    case Control::VScrlPict: return f_.VScrlPict;
    case Control::TVDirList: return f_.TVDirList;
    case Control::LblName: return f_.LblName;
    case Control::TxtSearchPat: return f_.TxtSearchPat;
    case Control::LblExt: return f_.LblExt;
    case Control::LstSearchPat: return f_.LstSearchPat;
    case Control::CmdOK: return f_.CmdOK;
    case Control::CmdCancel: return f_.CmdCancel;
    case Control::CmdAll: return f_.CmdAll;
    }
    // Reached only by a value without a case above. The methods below use the result untested, so
    // a new Control needs its case here.
    return nullptr;
}

QRectF PanelControlsWindow::geometryTw(Control c) const { return f_.geometryTw(widget(c)); }

void PanelControlsWindow::placeTw(Control c, double left, double top, double width, double height)
{
    f_.placeTw(widget(c), left, top, width, height);
}

// isHidden reads the control's own setting, so a control inside a hidden parent still counts as
// shown, where isVisible would say no.
bool PanelControlsWindow::isShown(Control c) const { return !widget(c)->isHidden(); }
void PanelControlsWindow::setShown(Control c, bool shown) { widget(c)->setVisible(shown); }
double PanelControlsWindow::innerWidthTw() const { return f_.ScaleWidthTw(); }
double PanelControlsWindow::innerHeightTw() const { return f_.ScaleHeightTw(); }
int PanelControlsWindow::windowStateVb() const { return f_.WindowStateVb(); }

void PanelControlsWindow::dockBars()
{
    f_.Toolbar->fitToParent();
    f_.ToolbarCmd->fitToParent();
    const int width = f_.inner()->width(), height = f_.inner()->height();
    // The status and progress bars share the bottom edge, each keeping its height: an inner height
    // of 600 and a bar of 20 give a top of 580.
    f_.StatusBar->setGeometry(0, height - f_.StatusBar->height(), width, f_.StatusBar->height());
    f_.ProgressBar->setGeometry(0, height - f_.ProgressBar->height(), width, f_.ProgressBar->height());
}

} // namespace lv
