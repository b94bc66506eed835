#pragma once
// The options dialog: it edits copies of the settings and puts them into effect only on OK.
#include "options/OptionRows.h"

#include <QVector>
#include <Qt>

namespace lv {

class App;
class OptionsForm;

class OptionsDialog
{
public:
    explicit OptionsDialog(App &app) : app_(app) {}

    // The menu command "ｵﾌﾟｼｮﾝ(&O)": stops the show, shows the dialog modally, then
    // refreshes the commands' enabled state.
    void mnuOption();

    // The dialog's events, passed on by the window code's form.
    void Load(OptionsForm &form);
    void TimeChanged(OptionsForm &form);
    void ColorChosen(OptionsForm &form);
    void CacheScrolled(OptionsForm &form);
    void CacheTextChanged(OptionsForm &form);
    void FolderRowClicked(OptionsForm &form);
    void FolderTextEdited(OptionsForm &form);
    void CmdDirClick(OptionsForm &form);
    // A mouse button pressed over the key list, at a height of the Key page.
    void KeyListPressed(OptionsForm &form, Qt::MouseButton button, int pageY);
    void KeyChosen(OptionsForm &form);
    void HelpClick(OptionsForm &form);
    // OK: the values are read off the form now and applied once no tree build runs.
    void Ok(OptionsForm &form);
    // The dialog went, by any button: the page it showed is opened next time.
    void Unload(const OptionsForm &form);
    options::OptionValues Read(const OptionsForm &form) const;
    void Apply(const options::OptionValues &values);

    // The labels of the fourteen key rows.
    QStringList KeyLabels() const;

private:
    App &app_;
    QVector<options::FolderRow> rows_;   // the folder list's rows with their values
    bool settingCache_ = false;
};

} // namespace lv
