#pragma once
// A picture box with a persistent image: what is drawn into `image` stays and is shown at the
// widget's own position (moved to scroll).
#include <QImage>

#include <algorithm>
#include <QWidget>

namespace lv {

class SurfaceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SurfaceWidget(QWidget *parent = nullptr);
    // Drawn at the screen's resolution: `scale()` device pixels a logical pixel, so that
    // captions, frames and thumbnails are sharp on a HiDPI screen. All the grid's arithmetic is
    // in logical pixels, as QPainter on the image takes them; `imageSize` is the image's size in them.
    QImage image;
    // A fresh image of `size` logical pixels at the widget's resolution.
    QImage makeImage(QSize size) const;
    QSize imageSize() const { return image.size() / std::max(1, int(image.devicePixelRatio())); }
    // The device pixels a logical pixel of the surface takes (a whole number: 1 but on HiDPI).
    int scale() const;
    // The row of the widget where the image's first row lies. 0 but for the grid of a very
    // large folder, whose widget is taller than any one image: the image then holds the band of
    // rows around the ones in view, and the rest of the widget shows the background.
    int imageTop = 0;
    // Repaints what was drawn into the image.
    void refresh() { update(); }

signals:
    void mousePressed(QMouseEvent *event);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace lv
