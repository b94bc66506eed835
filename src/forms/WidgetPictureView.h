#pragma once
// A window's picture view made of widgets: the viewport, the picture surface and the two bars,
// read and set in twips. The surface's position and size are kept in twips beside the widget,
// which can only take whole pixels. Each window says what its frame is.
#include "viewer/PictureView.h"

#include <QRectF>

class QScrollBar;
class QWidget;

namespace lv {

class StretchView;
struct Twips;

struct PictureWidgets {
    QWidget *PicContena = nullptr;
    StretchView *ImgStretch = nullptr;
    QScrollBar *HScrlPict = nullptr;
    QScrollBar *VScrlPict = nullptr;
};

class WidgetPictureView : public PictureView
{
public:
    WidgetPictureView(const Twips &twips, PictureWidgets widgets) : t_(twips), w_(widgets) {}

    PictureViewGeometry geometry() const override;
    void apply(const PictureViewGeometry &g) override;
    void moveSurface(double left, double top) override;
    void clearSurface() override;
    void showPicture(const QImage &picture) override;
    BarChanges takeBarChanges() override;
    KeyBar keyBar(Qt::Orientation which) const override;
    void setBarValue(Qt::Orientation which, int value) override;

protected:
    QRectF geometryTw(const QWidget *w) const;
    void placeTw(QWidget *w, double left, double top, double width, double height) const;
    const PictureWidgets &widgets() const { return w_; }

private:
    void placeSurface();
    QScrollBar *bar(Qt::Orientation which) const;

    const Twips &t_;
    PictureWidgets w_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int lastH_ = 0, lastV_ = 0;
};

} // namespace lv
