#pragma once
// Of the main window: its menu items, by their names ("mnuOpen", "mnuRepeat", ...), and the
// buttons of its two toolbars, by their key words ("pict", "Cue", ...); the browser toolbar's
// spacer and separators by the words of browserbar::Items ("Spacer", "BarAfterUp", ...).
#include <QString>

namespace lv {

enum class Toolbar { Browser, Player };

class CommandWindow
{
public:
    virtual ~CommandWindow() = default;

    virtual void setMenuEnabled(const QString &name, bool enabled) = 0;
    virtual bool menuEnabled(const QString &name) const = 0;
    virtual void setMenuChecked(const QString &name, bool checked) = 0;
    virtual bool menuChecked(const QString &name) const = 0;

    // A key word no button of the toolbar has is ignored (false when asked).
    virtual void setButtonEnabled(Toolbar bar, const QString &key, bool enabled) = 0;
    virtual bool buttonEnabled(Toolbar bar, const QString &key) const = 0;
    virtual void setButtonVisible(Toolbar bar, const QString &key, bool visible) = 0;
    virtual bool buttonVisible(Toolbar bar, const QString &key) const = 0;
    // Pressed (down) or released: the check buttons and the player's mode buttons.
    virtual void setButtonPressed(Toolbar bar, const QString &key, bool pressed) = 0;
    virtual bool buttonPressed(Toolbar bar, const QString &key) const = 0;

    // The toolbar of a tab, the other hidden: on the browser and tree tabs the browser toolbar,
    // with the place list over its spacer; on the picture tab the player toolbar at the top,
    // enabled, the keys going to the picture.
    virtual void showToolbarOf(int tab) = 0;
    // The whole toolbar, whatever its buttons' own states.
    virtual void setToolbarEnabled(Toolbar bar, bool enabled) = 0;
    // Opens a pop-up menu by its name ("mnuRightClick") at the mouse pointer.
    virtual void popUpMenu(const QString &name) = 0;
    // The buttons from `firstKey` to `lastKey` stay disabled while held, whatever enables them
    // meanwhile; let go, they are all enabled again.
    virtual void holdButtons(Toolbar bar, const QString &firstKey, const QString &lastKey, bool held) = 0;
};

} // namespace lv
