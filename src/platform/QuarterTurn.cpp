#include "platform/QuarterTurn.h"

#include <QTransform>

namespace lv {

QImage quarterTurn(const QImage &picture, TurnDirection direction)
{
    if (picture.isNull())
        return {};
    // Qt turns by whole quarter turns with its block-wise copy, which moves each pixel as it is.
    // In Qt's y-down coordinates a positive angle turns clockwise.
    QImage turned = picture.transformed(QTransform().rotate(direction == TurnDirection::Right ? 90 : -90),
                                        Qt::FastTransformation);
    // A turn leaves the picture's resolution as it was across its own axes.
    turned.setDotsPerMeterX(picture.dotsPerMeterY());
    turned.setDotsPerMeterY(picture.dotsPerMeterX());
    return turned;
}

} // namespace lv
