/*
 * Carries out commands on the main window's menu items and toolbar buttons. Menu calls look the
 * action up by name and act on it directly. Button calls take two steps: bar picks the toolbar,
 * then positionOf turns the key into the position that ButtonBar works with. No state is kept
 * here, so the getters report what the widgets hold now.
 */
#include "forms/PanelCommandWindow.h"

#include "forms/ButtonBar.h"
#include "core/ProgramState.h"
#include "forms/FrmPanel.h"
#include "viewer/BrowserToolbarItems.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QMenu>

namespace lv {

namespace {

// The browser toolbar's spacer and separators have no key of their own: they are found by the
// words that name its items.
int positionOf(const ButtonBar &b, Toolbar which, const QString &key)
{
    // The item words are tried for the browser toolbar alone; a key that matches none, like any
    // player key, goes to the bar's own lookup.
    if (which == Toolbar::Browser)
        for (const browserbar::Item &i : browserbar::Items)
            if (key == QLatin1String(i.word.data(), qsizetype(i.word.size())))
                return i.position;
    return b.position(key);
}

} // namespace

ButtonBar &PanelCommandWindow::bar(Toolbar which) const
{
    return which == Toolbar::Player ? *f_.ToolbarCmd : *f_.Toolbar;
}

void PanelCommandWindow::setMenuEnabled(const QString &name, bool enabled) { f_.mnu(name)->setEnabled(enabled); }
bool PanelCommandWindow::menuEnabled(const QString &name) const { return f_.mnu(name)->isEnabled(); }
void PanelCommandWindow::setMenuChecked(const QString &name, bool checked) { f_.mnu(name)->setChecked(checked); }
bool PanelCommandWindow::menuChecked(const QString &name) const { return f_.mnu(name)->isChecked(); }

void PanelCommandWindow::setButtonEnabled(Toolbar which, const QString &key, bool enabled)
{
    ButtonBar &b = bar(which);
    b.setButtonEnabled(positionOf(b, which, key), enabled);
}

bool PanelCommandWindow::buttonEnabled(Toolbar which, const QString &key) const
{
    const ButtonBar &b = bar(which);
    return b.isButtonEnabled(positionOf(b, which, key));
}

void PanelCommandWindow::setButtonVisible(Toolbar which, const QString &key, bool visible)
{
    ButtonBar &b = bar(which);
    b.setButtonVisible(positionOf(b, which, key), visible);
}

bool PanelCommandWindow::buttonVisible(Toolbar which, const QString &key) const
{
    const ButtonBar &b = bar(which);
    return b.isButtonVisible(positionOf(b, which, key));
}

void PanelCommandWindow::setButtonPressed(Toolbar which, const QString &key, bool pressed)
{
    ButtonBar &b = bar(which);
    b.setValue(positionOf(b, which, key), pressed);
}

bool PanelCommandWindow::buttonPressed(Toolbar which, const QString &key) const
{
    const ButtonBar &b = bar(which);
    return b.value(positionOf(b, which, key));
}

void PanelCommandWindow::showToolbarOf(int tab)
{
    if (tab == tab::Picture) {
        f_.Toolbar->hide();
        f_.CmbCDList->hide();
        f_.ToolbarCmd->move(0, 0);
        f_.ToolbarCmd->setEnabled(true);
        f_.ToolbarCmd->show();
        // Keys pressed from now on go to the picture's viewport, not to a toolbar control.
        f_.PicContena->setFocus();
        return;
    }
    f_.ToolbarCmd->hide();
    f_.Toolbar->show();
    f_.CmbCDList->show();
    f_.Toolbar->fitToParent();
    // The order on the screen matters: with the bar at the bottom and the combo box on top, the
    // bar cannot cover the list.
    f_.Toolbar->lower();
    f_.CmbCDList->raise();
}

void PanelCommandWindow::setToolbarEnabled(Toolbar which, bool enabled) { bar(which).setEnabled(enabled); }

void PanelCommandWindow::popUpMenu(const QString &name)
{
    // An action without a submenu shows nothing. popup returns at once, without waiting for a
    // choice.
    if (QMenu *menu = f_.mnu(name)->menu())
        menu->popup(QCursor::pos());
}

void PanelCommandWindow::holdButtons(Toolbar which, const QString &firstKey, const QString &lastKey, bool held)
{
    ButtonBar &b = bar(which);
    // Both keys go straight to the bar's own lookup, without the item words that positionOf tries.
    const int first = b.position(firstKey);
    const int last = b.position(lastKey);
    b.setLocked(first, last, held);
    // Letting go also enables every button in the range, whatever its state before: positions 3 to
    // 5 enable 3, 4 and 5.
    if (!held)
        for (int pos = first; pos <= last; ++pos)
            b.setButtonEnabled(pos, true);
}

} // namespace lv
