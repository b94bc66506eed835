/*
 * Puts the command interface on top of FrmPanel, so that callers name a menu item, or a toolbar
 * and a key, and need no widget. The object holds just a reference to the panel, which must
 * outlive it.
 */
#pragma once
// The main window's menu items and toolbar buttons.
#include "core/CommandWindow.h"

namespace lv {

class ButtonBar;
class FrmPanel;

class PanelCommandWindow final : public CommandWindow
{
public:
    explicit PanelCommandWindow(FrmPanel &panel) : f_(panel) {}

    void setMenuEnabled(const QString &name, bool enabled) override;
    bool menuEnabled(const QString &name) const override;
    void setMenuChecked(const QString &name, bool checked) override;
    bool menuChecked(const QString &name) const override;
    void setButtonEnabled(Toolbar bar, const QString &key, bool enabled) override;
    bool buttonEnabled(Toolbar bar, const QString &key) const override;
    void setButtonVisible(Toolbar bar, const QString &key, bool visible) override;
    bool buttonVisible(Toolbar bar, const QString &key) const override;
    void setButtonPressed(Toolbar bar, const QString &key, bool pressed) override;
    bool buttonPressed(Toolbar bar, const QString &key) const override;
    // Any tab other than the picture tab gets the browser toolbar and the combo box.
    void showToolbarOf(int tab) override;
    void setToolbarEnabled(Toolbar bar, bool enabled) override;
    void popUpMenu(const QString &name) override;
    // firstKey must not stand after lastKey on the bar, or letting go enables no button.
    void holdButtons(Toolbar bar, const QString &firstKey, const QString &lastKey, bool held) override;

private:
    ButtonBar &bar(Toolbar which) const;
    FrmPanel &f_;
};

} // namespace lv
