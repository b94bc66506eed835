/*
 * Builds a row of widgets from a list of ButtonSpec and then lets callers read and change them by
 * position. specs_ and items_ are filled in the same order, so position p is index p - 1 in both
 * and one valid() check covers both. A position out of range is ignored or answered with a neutral
 * value. Clicks and toggles leave as signals that carry the button's key.
 */
#include "forms/ButtonBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

namespace lv {

ButtonBar::ButtonBar(const QVector<ButtonSpec> &buttons, IconSource icons, QWidget *parent)
    : QWidget(parent), specs_(buttons), icons_(std::move(icons))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    for (const ButtonSpec &spec : specs_) {
        Item item;
        switch (spec.kind) {
        case ButtonKind::Separator: {
            auto *line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setFixedWidth(8);
            item.widget = line;
            break;
        }
        case ButtonKind::Spacer: {
            auto *space = new QWidget(this);
            space->setFixedWidth(spec.spacerPixels);
            space->setEnabled(false);
            item.widget = space;
            break;
        }
        case ButtonKind::Button:
        case ButtonKind::Check: {
            auto *b = new QToolButton(this);
            b->setAutoRaise(true);
            b->setToolTip(spec.tooltip);
            b->setCheckable(spec.kind == ButtonKind::Check);
            b->setIconSize(QSize(20, 20));
            if (icons_ && spec.image > 0)
                b->setIcon(icons_(spec.image));
            b->setFocusPolicy(Qt::NoFocus);
            const QString key = spec.key;
            connect(b, &QToolButton::clicked, this, [this, key] { emit buttonClicked(key); });
            // Connected for plain buttons too, since setValue makes them checkable for a while.
            connect(b, &QToolButton::toggled, this, [this, key](bool pressed) { emit valueSet(key, pressed); });
            item.widget = b;
            item.button = b;
            break;
        }
        }
        layout->addWidget(item.widget);
        items_.append(item);
    }
    // The stretch takes up spare width, so the buttons stay together at the start of the bar.
    layout->addStretch(1);
}

int ButtonBar::position(const QString &key) const
{
    // An empty key matches nothing, and of two equal keys the first wins. A match at index 2
    // returns 3.
    for (int i = 0; i < count(); ++i)
        if (!key.isEmpty() && specs_[i].key == key)
            return i + 1;
    return 0;
}

QString ButtonBar::key(int pos) const { return valid(pos) ? specs_[pos - 1].key : QString(); }
QString ButtonBar::tooltip(int pos) const { return valid(pos) ? specs_[pos - 1].tooltip : QString(); }
ButtonKind ButtonBar::kind(int pos) const { return valid(pos) ? specs_[pos - 1].kind : ButtonKind::Separator; }

void ButtonBar::setButtonVisible(int pos, bool visible)
{
    if (valid(pos))
        items_[pos - 1].widget->setVisible(visible);
}

// isHidden() reads the button's own state, so the answer holds even while the bar itself is not
// shown.
bool ButtonBar::isButtonVisible(int pos) const { return valid(pos) && !items_[pos - 1].widget->isHidden(); }

void ButtonBar::setButtonEnabled(int pos, bool enabled)
{
    // Inside the locked range a request to enable still leaves the widget disabled. Spacers are
    // passed over and keep the disabled state they were built with.
    if (valid(pos) && specs_[pos - 1].kind != ButtonKind::Spacer)
        items_[pos - 1].widget->setEnabled(enabled && !locked(pos));
}

void ButtonBar::setLocked(int first, int last, bool locked)
{
    // One range is kept, so a new lock replaces the last. Unlocked, the range is 0 to -1, which
    // contains no position.
    lockFirst_ = locked ? first : 0;
    lockLast_ = locked ? last : -1;
    if (locked)
        for (int pos = first; pos <= last; ++pos)
            setButtonEnabled(pos, false);
}

// The button's own state, whether or not the whole bar is enabled.
bool ButtonBar::isButtonEnabled(int pos) const { return valid(pos) && items_[pos - 1].widget->isEnabledTo(this); }

void ButtonBar::setValue(int pos, bool pressed)
{
    if (!valid(pos) || !items_[pos - 1].button)
        return;
    QToolButton *b = items_[pos - 1].button;
    // A plain button shows "pressed" while its mode runs: it becomes checkable for that time.
    if (specs_[pos - 1].kind == ButtonKind::Button)
        b->setCheckable(pressed);
    // Qt ignores setChecked on a button that is not checkable, so setCheckable has to come first.
    b->setChecked(pressed);
}

bool ButtonBar::value(int pos) const { return valid(pos) && items_[pos - 1].button && items_[pos - 1].button->isChecked(); }

void ButtonBar::setImage(int pos, int image)
{
    if (!valid(pos) || !items_[pos - 1].button)
        return;
    // Stored even without an icon source, so image() still reports the new number.
    specs_[pos - 1].image = image;
    if (icons_)
        items_[pos - 1].button->setIcon(icons_(image));
}

int ButtonBar::image(int pos) const { return valid(pos) ? specs_[pos - 1].image : 0; }

QWidget *ButtonBar::buttonWidget(int pos) const { return valid(pos) ? items_[pos - 1].widget : nullptr; }

void ButtonBar::click(int pos)
{
    // Qt's click() does nothing on a disabled button, so a locked one sends no signal.
    if (valid(pos) && items_[pos - 1].button)
        items_[pos - 1].button->click();
}

void ButtonBar::fitToParent()
{
    const QWidget *inner = parentWidget();
    // With a parent 300 wide and a size hint of 420 the bar becomes 420 wide; in a parent of 600
    // it fills the 600. Only x and the width are set anew.
    setGeometry(0, y(), std::max(inner ? inner->width() : 0, sizeHint().width()), height());
}

} // namespace lv
