/*
 * Gives the viewer its picture view, its player buttons and its background over the main window's
 * widgets, and makes the full-screen window on request. The picture view is made with this object
 * and lives as long as it does.
 */
#include "forms/PanelViewerWindow.h"

#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/MainPictureView.h"
#include "forms/PanelScreenWindow.h"
#include "platform/Twips.h"

#include <QScrollBar>

namespace lv {

PanelViewerWindow::PanelViewerWindow(FrmPanel &panel) : f_(panel), view_(std::make_unique<MainPictureView>(panel)) {}

PanelViewerWindow::~PanelViewerWindow() = default;

PictureView &PanelViewerWindow::pictureView() { return *view_; }

void PanelViewerWindow::setPlayerButtonImage(const QString &key, int image)
{
    ButtonBar &bar = *f_.ToolbarCmd;
    bar.setImage(bar.position(key), image);
}

int PanelViewerWindow::playerButtonImage(const QString &key) const
{
    const ButtonBar &bar = *f_.ToolbarCmd;
    return bar.image(bar.position(key));
}

double PanelViewerWindow::playerToolbarWidthTw() const { return f_.twips().fromPixelsX(f_.ToolbarCmd->sizeHint().width()); }

std::unique_ptr<ScreenWindow> PanelViewerWindow::makeScreenWindow(ScreenEvents &events, Dialogs &dialogs)
{
    // The caller owns the result, which keeps a reference to the panel and so must be destroyed
    // before it.
    return std::make_unique<PanelScreenWindow>(events, f_.twips(), f_, *f_.PicContena, dialogs);
}

void PanelViewerWindow::hidePictureHorizontalBar() { f_.HScrlPict->hide(); }

void PanelViewerWindow::setBackground(const QColor &color)
{
    // Changes a copy of the palette, so the other colour roles stay as they were.
    QPalette p = f_.PicContena->palette();
    p.setColor(QPalette::Window, color);
    f_.PicContena->setPalette(p);
}

} // namespace lv
