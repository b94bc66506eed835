#include "forms/StretchView.h"

#include <QMouseEvent>
#include <QPainter>

namespace lv {

StretchView::StretchView(QWidget *parent) : QWidget(parent) {}

void StretchView::setPicture(const QImage &picture, const QRectF &source)
{
    // The raster engine scales these two formats in place; any other would be converted whole
    // on every paint.
    const bool paintable = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied;
    picture_ = paintable || picture.isNull() ? picture
                                             : picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                                 : QImage::Format_RGB32);
    source_ = source;
    update();
}

void StretchView::paintEvent(QPaintEvent *e)
{
    if (picture_.isNull() || source_.isEmpty() || width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Only the damaged part is drawn: map it back into the source and scale that piece.
    const QRectF target = QRectF(e->rect()).intersected(QRectF(rect()));
    const double sx = source_.width() / width();
    const double sy = source_.height() / height();
    const QRectF from(source_.left() + target.left() * sx, source_.top() + target.top() * sy, target.width() * sx, target.height() * sy);
    p.drawImage(target, picture_, from);
}

void StretchView::mousePressEvent(QMouseEvent *event) { emit mousePressed(event); }
void StretchView::mouseMoveEvent(QMouseEvent *event) { emit mouseMoved(event); }

} // namespace lv
