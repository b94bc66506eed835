/*
 * Shows a persistent image in a widget: makeImage supplies a buffer at device resolution, and
 * paintEvent copies just the damaged part of `image` to the screen.
 */
#include "forms/SurfaceWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lv {

SurfaceWidget::SurfaceWidget(QWidget *parent) : QWidget(parent)
{
    // Qt no longer erases the background, so paintEvent must fill the whole damaged area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Rounds up to a whole number, with 0.01 of slack for inexact ratios: 1.25 gives 2, and 2.005 also
// gives 2 instead of 3.
int SurfaceWidget::scale() const { return std::max(1, int(std::ceil(devicePixelRatioF() - 0.01))); }

QImage SurfaceWidget::makeImage(QSize size) const
{
    const int s = scale();
    QImage made(size * s, QImage::Format_RGB32);
    made.setDevicePixelRatio(s);
    return made;
}

void SurfaceWidget::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    if (image.isNull())
        return;
    // Turns widget rows into image rows and clips them: with imageTop 1000, widget row 1200 is
    // image row 200.
    const QRect source = e->rect().translated(0, -imageTop) & QRect(QPoint(0, 0), imageSize());
    if (source.isEmpty())
        return;
    const qreal s = image.devicePixelRatio();
    p.drawImage(QRectF(source.translated(0, imageTop)), image,
                QRectF(source.x() * s, source.y() * s, source.width() * s, source.height() * s));
}

void SurfaceWidget::mousePressEvent(QMouseEvent *event) { emit mousePressed(event); }
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent *) { emit doubleClicked(); }

} // namespace lv
