/*
 * Paints the background and, over it, the part of the image that meets the damaged area.
 */
#include "forms/SurfaceWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace lv {

SurfaceWidget::SurfaceWidget(QWidget *parent) : QWidget(parent)
{
    // Qt does not clear the widget first, so paintEvent() must fill the damaged area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    if (image.isNull())
        return;
    // With imageTop 1000, widget row 1200 is image row 200.
    const QRect source = e->rect().translated(0, -imageTop) & image.rect();
    if (!source.isEmpty())
        p.drawImage(source.topLeft() + QPoint(0, imageTop), image, source);
}

void SurfaceWidget::mousePressEvent(QMouseEvent *event) { emit mousePressed(event); }
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent *) { emit doubleClicked(); }

} // namespace lv
