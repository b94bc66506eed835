/*
 * Owns the full-screen form and the picture view over it, and carries the viewer's requests to
 * them. The constructor lays out the form and makes it the parent of message boxes; show() puts it
 * on the screen, and hideMainWindow() notes whether the main window was showing. close() gives the
 * message boxes back, drops the view and the form and restores the main window if need be. After
 * that form_ and view_ are null, so methods that use them must not be called.
 */
#include "forms/PanelScreenWindow.h"

#include "forms/ButtonBar.h"
#include "forms/FrmScrnPanel.h"
#include "forms/StretchView.h"
#include "forms/WidgetPictureView.h"
#include "forms/ZoomCursor.h"
#include "forms/QtDialogs.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

namespace lv {

namespace {

// The full-screen window's view: its frame is the whole window, which has no border.
class ScreenPictureView : public WidgetPictureView
{
public:
    explicit ScreenPictureView(FrmScrnPanel &form)
        : WidgetPictureView(form.twips(), {form.PicContena, form.ImgStretch, form.HScrlPict, form.VScrlPict}), form_(form)
    {
    }
    bool isFullScreen() const override { return true; }
    // The area, the fitting size and the centring size are all the whole form; the bars' thickness
    // is given separately and not taken off here.
    PictureViewFrame frame() const override
    {
        PictureViewFrame fr;
        fr.fullScreen = true;
        fr.areaWidth = fr.fitWidth = fr.centreWidth = form_.WidthTw();
        fr.areaHeight = fr.fitHeight = fr.centreHeight = form_.HeightTw();
        fr.vBarWidth = form_.geometryTw(form_.VScrlPict).width();
        fr.hBarHeight = form_.geometryTw(form_.HScrlPict).height();
        return fr;
    }

private:
    FrmScrnPanel &form_;
};

} // namespace

// main and dialogs are kept by reference and must outlive this object; mainViewport is read only
// here, for its colour.
PanelScreenWindow::PanelScreenWindow(ScreenEvents &events, const Twips &twips, QWidget &main,
                                     const QWidget &mainViewport, Dialogs &dialogs)
    : form_(new FrmScrnPanel(events, twips)), main_(main), dialogs_(dialogs)
{
    FrmScrnPanel &f = *form_;
    // On the screen that holds the main window.
    QScreen *screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
    // Must come before the layout below, which measures the form through WidthTw() and HeightTw().
    f.setGeometry(screen->geometry());
    // The main viewport's background, over the whole screen.
    QPalette background = f.PicContena->palette();
    background.setColor(QPalette::Window, mainViewport.palette().color(QPalette::Window));
    f.PicContena->setPalette(background);
    f.placeTw(f.PicContena, 0, 0, f.WidthTw(), f.HeightTw());
    // The bars along the bottom and right edges.
    const QRectF vp = f.geometryTw(f.PicContena);
    const QRectF h = f.geometryTw(f.HScrlPict);
    const QRectF v = f.geometryTw(f.VScrlPict);
    // Only the top changes; left, width and height are kept. In a container 15000 high at top 0, a
    // bar 255 high gets the top 14745.
    f.placeTw(f.HScrlPict, h.left(), vp.top() + vp.height() - h.height(), h.width(), h.height());
    f.placeTw(f.VScrlPict, vp.left() + vp.width() - v.width(), v.top(), v.width(), v.height());
    view_ = std::make_unique<ScreenPictureView>(f);
    // The main window is hidden while the view shows.
    parentDialogs(form_);
}

PanelScreenWindow::~PanelScreenWindow()
{
    // The view refers to the form and its widgets, so it goes first. After close() both pointers
    // are null and nothing happens here.
    view_.reset();
    delete form_;
}

void PanelScreenWindow::parentDialogs(QWidget *window)
{
    // Any other kind of Dialogs has no parent window to set and is left as it is.
    if (auto *qt = dynamic_cast<QtDialogs *>(&dialogs_))
        qt->setParentWindow(window);
}

void PanelScreenWindow::show()
{
    FrmScrnPanel &f = *form_;
    // Looked up again, since the main window may have changed screens after the constructor ran.
    QScreen *screen = main_.screen() ? main_.screen() : QGuiApplication::primaryScreen();
    // Set before going full screen, so that the form fills this screen.
    f.setScreen(screen);
    f.showFullScreen();
    f.activateWindow();
    f.PicContena->setFocus();
}

void PanelScreenWindow::hideMainWindow()
{
    // Call this once: a second call would find the window already hidden and record false, and
    // close() would not bring it back. Without any call the flag stays false and close() leaves
    // the main window alone.
    mainWasVisible_ = !main_.isHidden();
    main_.hide();
}

void PanelScreenWindow::close()
{
    if (!form_)
        return;
    parentDialogs(&main_);
    FrmScrnPanel *form = form_;
    // Cleared before the form is closed, so a call to close() made while it closes returns at
    // once.
    form_ = nullptr;
    view_.reset();
    form->closeQuietly();
    // Deletion waits for the event loop, because close() can be reached from one of the form's own
    // event handlers, which still needs the object.
    form->deleteLater();
    if (mainWasVisible_) {
        main_.show();
        main_.activateWindow();
    }
}

PictureView &PanelScreenWindow::pictureView() { return *view_; }
double PanelScreenWindow::widthTw() const { return form_->WidthTw(); }
double PanelScreenWindow::heightTw() const { return form_->HeightTw(); }
QRectF PanelScreenWindow::surfaceTw() const { return form_->geometryTw(form_->ImgStretch); }

void PanelScreenWindow::setZoomPointer(bool zoom)
{
    if (zoom)
        form_->ImgStretch->setCursor(zoomCursor());
    else
        form_->ImgStretch->setCursor(Qt::ArrowCursor);
}

bool PanelScreenWindow::toolbarShown() const { return !form_->ToolbarCmd->isHidden(); }
void PanelScreenWindow::hideToolbar() { form_->ToolbarCmd->hide(); }

QSizeF PanelScreenWindow::toolbarSizeTw() const
{
    const ButtonBar &bar = *form_->ToolbarCmd;
    // The width is what the bar asks for, the height what it has now. fromPixels() takes a
    // rectangle, so the size is wrapped in one at the origin.
    return form_->twips().fromPixels(QRect(0, 0, bar.sizeHint().width(), bar.height())).size();
}

void PanelScreenWindow::showToolbarAt(double left, double top)
{
    ButtonBar &bar = *form_->ToolbarCmd;
    const QSizeF size = toolbarSizeTw();
    form_->placeTw(&bar, left, top, size.width(), size.height());
    bar.setEnabled(true);
    bar.show();
    // Keeps the bar in front of the picture it lies over.
    bar.raise();
}

void PanelScreenWindow::setButtonPressed(const QString &key, bool pressed)
{
    ButtonBar &bar = *form_->ToolbarCmd;
    // The key is looked up at each call, so callers do not depend on the order of the buttons.
    bar.setValue(bar.position(key), pressed);
}

bool PanelScreenWindow::buttonPressed(const QString &key) const
{
    const ButtonBar &bar = *form_->ToolbarCmd;
    return bar.value(bar.position(key));
}

void PanelScreenWindow::setButtonImage(const QString &key, int image)
{
    ButtonBar &bar = *form_->ToolbarCmd;
    bar.setImage(bar.position(key), image);
}

int PanelScreenWindow::buttonImage(const QString &key) const
{
    const ButtonBar &bar = *form_->ToolbarCmd;
    return bar.image(bar.position(key));
}

} // namespace lv
