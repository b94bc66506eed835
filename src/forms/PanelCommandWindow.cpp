#include "forms/PanelCommandWindow.h"

#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"

#include <QAction>

namespace lv {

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
    b.setButtonEnabled(b.position(key), enabled);
}

bool PanelCommandWindow::buttonEnabled(Toolbar which, const QString &key) const
{
    const ButtonBar &b = bar(which);
    return b.isButtonEnabled(b.position(key));
}

void PanelCommandWindow::setButtonVisible(Toolbar which, const QString &key, bool visible)
{
    ButtonBar &b = bar(which);
    b.setButtonVisible(b.position(key), visible);
}

bool PanelCommandWindow::buttonVisible(Toolbar which, const QString &key) const
{
    const ButtonBar &b = bar(which);
    return b.isButtonVisible(b.position(key));
}

void PanelCommandWindow::setButtonPressed(Toolbar which, const QString &key, bool pressed)
{
    ButtonBar &b = bar(which);
    b.setValue(b.position(key), pressed);
}

bool PanelCommandWindow::buttonPressed(Toolbar which, const QString &key) const
{
    const ButtonBar &b = bar(which);
    return b.value(b.position(key));
}

} // namespace lv
