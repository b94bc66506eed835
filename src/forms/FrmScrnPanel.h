#pragma once
// The full-screen window: a frameless window over the whole screen with the picture's viewport,
// its scroll bars and the floating player toolbar. It builds its controls, exposes them by
// name and passes every event on to ScreenEvents; no rule of the program lives here.
#include "viewer/ScreenWindow.h"

#include <QRectF>
#include <QWidget>

class QScrollBar;

namespace lv {

class ButtonBar;
class StretchView;
struct Twips;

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
