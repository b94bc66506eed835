#pragma once
// The full-screen window: a frameless window over the whole screen with the picture's viewport,
// its scroll bars and the floating player toolbar. It builds its controls, exposes them by
// name and passes every event on to ScreenEvents; no rule of the program lives here.
#include <QRectF>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;
class QScrollBar;

namespace lv {

class ButtonBar;
class StretchView;
struct Twips;

class ScreenEvents
{
public:
    virtual ~ScreenEvents() = default;
    // True when the key was consumed.
    virtual bool screenKeyDown(QKeyEvent *event) = 0;
    // Shift, Ctrl or Alt went down or up.
    virtual void screenModifiersChanged(Qt::KeyboardModifiers modifiers) = 0;
    virtual void viewportMouseDown(QMouseEvent *event) = 0;
    virtual void screenPictureMouseDown(QMouseEvent *event) = 0;
    virtual void screenPictureMouseMove(QMouseEvent *event) = 0;
    virtual void screenToolbarClicked(const QString &key) = 0;
    // A right press on the floating toolbar.
    virtual void screenToolbarRightPressed() = 0;
    virtual void screenScrolled() = 0;
    // The window is being closed (by "Exit", Escape or the window manager).
    virtual void screenUnload() = 0;
};

class FrmScrnPanel : public QWidget
{
    Q_OBJECT
public:
    FrmScrnPanel(ScreenEvents &events, const Twips &twips);
    ~FrmScrnPanel() override;

    QWidget *PicContena = nullptr;
    StretchView *ImgStretch = nullptr;
    QScrollBar *HScrlPict = nullptr;
    QScrollBar *VScrlPict = nullptr;
    ButtonBar *ToolbarCmd = nullptr;

    // Geometry in twips: the window is its own frame, so Width is ScaleWidth.
    double WidthTw() const;
    double HeightTw() const;
    void placeTw(QWidget *w, double left, double top, double width, double height) const;
    QRectF geometryTw(const QWidget *w) const;
    const Twips &twips() const { return twips_; }

    // Lets the window close without telling the program again (it is already closing it).
    void closeQuietly();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool belongsToToolbar(const QObject *o) const;

    ScreenEvents &events_;
    const Twips &twips_;
    bool quiet_ = false;
};

} // namespace lv
