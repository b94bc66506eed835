#include "forms/SurfaceWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace lv {

SurfaceWidget::SurfaceWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    if (!image.isNull())
        p.drawImage(e->rect().topLeft(), image, e->rect());
}

void SurfaceWidget::mousePressEvent(QMouseEvent *event) { emit mousePressed(event); }
void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent *) { emit doubleClicked(); }

} // namespace lv
