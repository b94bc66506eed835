#include "forms/PanelFrameWindow.h"

#include "forms/FrmPanel.h"

#include <QGuiApplication>
#include <QScreen>

namespace lv {

double PanelFrameWindow::leftTw() const { return f_.LeftTw(); }
double PanelFrameWindow::topTw() const { return f_.TopTw(); }
double PanelFrameWindow::widthTw() const { return f_.WidthTw(); }
double PanelFrameWindow::heightTw() const { return f_.HeightTw(); }
void PanelFrameWindow::setWidthTw(double width) { f_.setWidthTw(width); }
void PanelFrameWindow::setHeightTw(double height) { f_.setHeightTw(height); }

QRect PanelFrameWindow::screenFreeArea() const
{
    const QScreen *screen = f_.screen() ? f_.screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

} // namespace lv
