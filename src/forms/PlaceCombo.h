#pragma once
// The place list's combo box. A place opens only when the user chooses it: the keys that would
// step through the rows of the closed list open the list instead, typed letters and the wheel
// over the closed list do nothing, so that no place (possibly a slow network or optical drive) opens by itself.
#include <QComboBox>

namespace lv {

class PlaceCombo : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace lv
