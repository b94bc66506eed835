/*
 * Gives access to the main window's frame, its screen and the modal dialog in front, mostly by
 * forwarding to FrmPanel. The screen's size, free area and depth are read through screen, with
 * fixed values standing in when there is none.
 */
#include "forms/PanelFrameWindow.h"

#include "forms/FrmPanel.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

namespace lv {

double PanelFrameWindow::leftTw() const { return f_.LeftTw(); }
double PanelFrameWindow::topTw() const { return f_.TopTw(); }
double PanelFrameWindow::widthTw() const { return f_.WidthTw(); }
double PanelFrameWindow::heightTw() const { return f_.HeightTw(); }
void PanelFrameWindow::setWidthTw(double width) { f_.setWidthTw(width); }
void PanelFrameWindow::setHeightTw(double height) { f_.setHeightTw(height); }

// The window's own screen comes first and the primary one stands in. The result can still be null,
// so callers must test it.
const QScreen *PanelFrameWindow::screen() const { return f_.screen() ? f_.screen() : QGuiApplication::primaryScreen(); }

QRect PanelFrameWindow::screenFreeArea() const
{
    const QScreen *s = screen();
    // The available geometry leaves out room the desktop reserves, such as a taskbar; screenSize
    // counts it in.
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void PanelFrameWindow::setLeftTw(double left) { f_.setLeftTw(left); }
void PanelFrameWindow::setTopTw(double top) { f_.setTopTw(top); }
int PanelFrameWindow::windowStateVb() const { return f_.WindowStateVb(); }
void PanelFrameWindow::setWindowStateVb(int state) { f_.setWindowStateVb(state); }
void PanelFrameWindow::show() { f_.show(); }
void PanelFrameWindow::close() { f_.close(); }

QSize PanelFrameWindow::screenSize() const
{
    const QScreen *s = screen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

int PanelFrameWindow::screenDepth() const
{
    const QScreen *s = screen();
    return s ? s->depth() : 24;
}

QFont PanelFrameWindow::font() const { return f_.font(); }
bool PanelFrameWindow::modalShown() const { return QApplication::activeModalWidget() != nullptr; }

void PanelFrameWindow::cancelModal()
{
    // Only a QDialog can be rejected, so a modal widget of another kind stays open.
    if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        modal->reject();
}

void PanelFrameWindow::dropStayOnTop()
{
    if (f_.windowFlags() & Qt::WindowStaysOnTopHint) {
        // Changing a window flag hides the window, so its place and visibility are read first and
        // put back after; one that was hidden stays hidden.
        const QRect frame = f_.geometry();
        const bool shown = f_.isVisible();
        f_.setWindowFlag(Qt::WindowStaysOnTopHint, false);
        f_.setGeometry(frame);
        if (shown)
            f_.show();
    }
}

} // namespace lv
