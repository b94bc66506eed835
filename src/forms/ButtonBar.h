#pragma once
// A toolbar whose buttons the program addresses by position (1-based) and key word, each
// with its own visible, enabled and pressed state, as the program's toolbars always were.
#include <QIcon>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QToolButton;

namespace lv {

// Spacer: disabled room of a fixed width, such as the room under the place list.
enum class ButtonKind { Button, Check, Separator, Spacer };

struct ButtonSpec {
    QString key;
    QString tooltip;
    int image = 0;            // position in the window's button image list
    ButtonKind kind = ButtonKind::Button;
    int spacerPixels = 0;
};

class ButtonBar : public QWidget
{
    Q_OBJECT
public:
    using IconSource = std::function<QIcon(int image)>;
    ButtonBar(const QVector<ButtonSpec> &buttons, IconSource icons, QWidget *parent = nullptr);

    int count() const { return int(specs_.size()); }
    int position(const QString &key) const;     // 0 when no button has that key
    QString key(int pos) const;
    QString tooltip(int pos) const;
    ButtonKind kind(int pos) const;

    void setButtonVisible(int pos, bool visible);
    bool isButtonVisible(int pos) const;
    void setButtonEnabled(int pos, bool enabled);
    bool isButtonEnabled(int pos) const;
    // Buttons first to last stay disabled while locked, whatever else enables them (a panel that
    // takes the tabs' place); unlocking leaves them disabled for the owner to enable.
    void setLocked(int first, int last, bool locked);
    // Pressed (down) or released; only check buttons and the player's mode buttons use it.
    void setValue(int pos, bool pressed);
    bool value(int pos) const;
    void setImage(int pos, int image);
    int image(int pos) const;
    // The widget of a button, for tests and for placing the place list over the spacer.
    QWidget *buttonWidget(int pos) const;

    // Keeps the buttons' sizes whatever shows, as wide as the parent at least: what does not fit
    // is cut off at the window's edge.
    void fitToParent();

    // Clicks a button as the user would (tests, and the key that flips the Mark button).
    void click(int pos);

signals:
    void buttonClicked(const QString &key);
    // A check button went down or up, by a click or by setValue (before a click's buttonClicked).
    void valueSet(const QString &key, bool pressed);

private:
    struct Item {
        QWidget *widget = nullptr;
        QToolButton *button = nullptr;
    };
    bool valid(int pos) const { return pos >= 1 && pos <= count(); }

    bool locked(int pos) const { return lockFirst_ <= pos && pos <= lockLast_; }

    QVector<ButtonSpec> specs_;
    QVector<Item> items_;
    int lockFirst_ = 0;
    int lockLast_ = -1;
    IconSource icons_;
};

} // namespace lv
