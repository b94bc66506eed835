#include "forms/PlaceCombo.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace lv {

void PlaceCombo::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Rows are chosen in the open list, where Enter opens the one the keys reached.
        showPopup();
        event->accept();
        return;
    default:
        // Typing would jump to the row starting with that letter and open it: letters do nothing.
        if (event->key() != Qt::Key_Space && !event->text().isEmpty() && event->text().at(0).isPrint()) {
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
}

void PlaceCombo::wheelEvent(QWheelEvent *event) { event->accept(); }

} // namespace lv
