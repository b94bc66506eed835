#include "viewer/FullScreen.h"

#include "browser/StatusLine.h"
#include "core/App.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/StretchView.h"
#include "forms/TabPanel.h"
#include "forms/ZoomCursor.h"
#include "platform/KeyCodes.h"
#include "platform/QtDialogs.h"
#include "platform/VbMath.h"
#include "viewer/KeyDispatch.h"
#include "viewer/PictureDisplay.h"
#include "viewer/Player.h"
#include "viewer/SizeCommands.h"
#include "viewer/WidgetPictureView.h"

#include <QGuiApplication>
#include <QMouseEvent>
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

void setDialogParent(App &app, QWidget *parent)
{
    if (auto *qt = dynamic_cast<QtDialogs *>(&app.dialogs()))
        qt->setParentWindow(parent);
}

} // namespace

QPointF screenToolbarPlace(double x, double y, double tw, double th, double sw, double sh)
{
    double top = 0;
    if (y < vb::roundHalfEven(th / 2))
        top = 0;
    else if (y > sh - th)
        top = sh - th;
    else
        top = y - th / 2;
    const double e = vb::roundHalfEven(tw / 2 - 900);
    double left = 0;
    if (x < e)
        left = 0;
    else if (x > sw - (tw - e))
        left = sw - tw;
    else
        left = x - e;
    return QPointF(vb::roundHalfEven(left), vb::roundHalfEven(top));
}

FullScreen::FullScreen(App &app) : app_(app) {}

FullScreen::~FullScreen()
{
    // The display must not keep drawing into a view that is gone.
    if (view_)
        app_.display().setFullScreenView(nullptr);
    view_.reset();
    delete form_;
}

void FullScreen::OpenFullScreen()
{
    App &a = app_;
    if (form_)
        return;
    FrmPanel &f = a.panel();
    // 1. On the screen that holds the main window.
    form_ = new FrmScrnPanel(*this, a.twips);
    QScreen *screen = f.screen() ? f.screen() : QGuiApplication::primaryScreen();
    form_->setGeometry(screen->geometry());
    // 2. The main viewport's background, over the whole screen.
    QPalette background = form_->PicContena->palette();
    background.setColor(QPalette::Window, f.PicContena->palette().color(QPalette::Window));
    form_->PicContena->setPalette(background);
    form_->placeTw(form_->PicContena, 0, 0, form_->WidthTw(), form_->HeightTw());
    // 3. The bars along the bottom and right edges.
    const QRectF vp = form_->geometryTw(form_->PicContena);
    const QRectF h = form_->geometryTw(form_->HScrlPict);
    const QRectF v = form_->geometryTw(form_->VScrlPict);
    form_->placeTw(form_->HScrlPict, h.left(), vp.top() + vp.height() - h.height(), h.width(), h.height());
    form_->placeTw(form_->VScrlPict, vp.left() + vp.width() - v.width(), v.top(), v.width(), v.height());
    view_ = std::make_unique<ScreenPictureView>(*form_);
    a.display().setFullScreenView(view_.get());
    a.slideShow().setScreenToolbar(form_->ToolbarCmd);
    // Message boxes of the view belong to it: the main window is hidden.
    setDialogParent(a, form_);
    // 4.
    form_->setScreen(screen);
    form_->showFullScreen();
    form_->activateWindow();
    form_->PicContena->setFocus();
    a.view.FullScreenOn = true;
    mainWasVisible_ = !f.isHidden();
    f.hide();
    // 5.
    a.slideShow().ShowPlayMode();
    a.slideShow().SyncMarkButton();
    // 6.
    if (a.list.PictCount == 0)
        return;
    if (app_.window.Tab != tab::Browser) {
        a.display().PDisplay(QStringLiteral("PictureReDraw"));
    } else {
        if (a.list.CurPict < 0)
            a.list.CurPict = 0;
        a.slideShow().ShowCurrent();
    }
}

void FullScreen::CloseFullScreen()
{
    App &a = app_;
    if (!form_)
        return;
    FrmPanel &f = a.panel();
    // 1. The window's Unload.
    a.view.FullScreenOn = false;
    a.display().setFullScreenView(nullptr);
    a.slideShow().setScreenToolbar(nullptr);
    // The main window's Mark button shows the marks made meanwhile.
    a.slideShow().SyncMarkButton();
    setDialogParent(a, &f);
    const bool onPictureTab = app_.window.Tab == tab::Picture;
    if (!onPictureTab) {
        a.slideShow().StopShow();
        a.player.PlayMode = QStringLiteral("Stop");
    }
    FrmScrnPanel *form = form_;
    form_ = nullptr;
    view_.reset();
    form->closeQuietly();
    // The close may come from one of the window's own buttons: it goes once that has returned.
    form->deleteLater();
    // 2.
    if (mainWasVisible_) {
        f.show();
        f.activateWindow();
    }
    // 3.
    if (onPictureTab)
        a.display().PDisplay(QStringLiteral("PictureReDraw"));
    else if (a.list.selCount() < 1)
        a.status().ShowStatus(0, StatusSummary);
}

void FullScreen::hideToolbar()
{
    if (form_)
        form_->ToolbarCmd->hide();
}

void FullScreen::ScreenNext()
{
    App &a = app_;
    hideToolbar();
    // A step asked while GV loads or turns a picture is dropped, as the keys' steps are.
    if (a.busy.GvBusy)
        return;
    ListState &l = a.list;
    if (l.CurPict >= l.PictCount - 1) {
        a.dialogs().beep();
        return;
    }
    ++l.CurPict;
    a.slideShow().ShowCurrent();
    a.status().ShowStatus(l.CurPict, StatusDescribe);
}

void FullScreen::ShowScreenToolbar(double x, double y)
{
    if (!form_)
        return;
    ButtonBar &bar = *form_->ToolbarCmd;
    if (!bar.isHidden()) {
        bar.hide();
        return;
    }
    bar.resize(bar.sizeHint().width(), bar.height());
    const QRectF size = form_->geometryTw(&bar);
    const QPointF at = screenToolbarPlace(x, y, size.width(), size.height(), form_->WidthTw(), form_->HeightTw());
    form_->placeTw(&bar, at.x(), at.y(), size.width(), size.height());
    bar.setEnabled(true);
    bar.show();
    bar.raise();
}

void FullScreen::setPointer(Qt::KeyboardModifiers modifiers)
{
    if (!form_)
        return;
    if (keycodes::shiftCtrlOrAlt(modifiers))
        form_->ImgStretch->setCursor(zoomCursor());
    else
        form_->ImgStretch->setCursor(Qt::ArrowCursor);
}

// ---- The window's events ---------------------------------------------------------------

bool FullScreen::screenKeyDown(QKeyEvent *event)
{
    return app_.keyDispatch().ScreenKeyDown(keycodes::windowsKeyCode(*event), keycodes::shiftCtrlOrAlt(event->modifiers()));
}

void FullScreen::screenModifiersChanged(Qt::KeyboardModifiers modifiers) { setPointer(modifiers); }

void FullScreen::viewportMouseDown(QMouseEvent *event)
{
    if (keycodes::shiftCtrlOrAlt(event->modifiers()))
        return;
    // The viewport lies at the screen's top left corner.
    const Twips &t = app_.twips;
    if (event->button() == Qt::LeftButton)
        ScreenNext();
    else if (event->button() == Qt::RightButton)
        ShowScreenToolbar(event->position().x() * t.perPixelX, event->position().y() * t.perPixelY);
}

void FullScreen::screenPictureMouseDown(QMouseEvent *event)
{
    if (!form_)
        return;
    if (keycodes::shiftCtrlOrAlt(event->modifiers())) {
        setPointer(event->modifiers());
        zoomAt(event);
        return;
    }
    const Twips &t = app_.twips;
    if (event->button() == Qt::LeftButton) {
        ScreenNext();
    } else if (event->button() == Qt::RightButton) {
        const QRectF surface = form_->geometryTw(form_->ImgStretch);
        ShowScreenToolbar(surface.left() + event->position().x() * t.perPixelX, surface.top() + event->position().y() * t.perPixelY);
    }
}

void FullScreen::zoomAt(QMouseEvent *event)
{
    // The status bar of the hidden main window is left as it is.
    app_.sizeCommands().ClickZoom(event->button(), event->position().x(), event->position().y());
}

void FullScreen::screenPictureMouseMove(QMouseEvent *event) { setPointer(event->modifiers()); }

void FullScreen::screenToolbarClicked(const QString &key) { app_.keyDispatch().RunScreenCommand(key); }

void FullScreen::screenToolbarRightPressed() { hideToolbar(); }

void FullScreen::screenScrolled() { app_.display().ScrollChanged(); }

void FullScreen::screenUnload() { CloseFullScreen(); }

} // namespace lv
