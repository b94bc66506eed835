#pragma once
// The options dialog: it edits copies of the settings and puts them into effect only on OK.
#include "options/OptionRows.h"

#include <QPoint>
#include <QVector>

namespace lv {

class App;
class FrmOption;

class OptionsDialog
{
public:
    explicit OptionsDialog(App &app) : app_(app) {}

    // The menu command "ｵﾌﾟｼｮﾝ(&O)": stops the show, shows the dialog modally, then
    // refreshes the commands' enabled state.
    void mnuOption();

    // The dialog's events; public so that the form's signals and tests reach them alike.
    void Load(FrmOption &form);
    void TimeChanged(FrmOption &form);
    void ColorChosen(FrmOption &form);
    void CacheScrolled(FrmOption &form);
    void CacheTextChanged(FrmOption &form);
    void FolderRowClicked(FrmOption &form);
    void FolderTextEdited(FrmOption &form);
    void CmdDirClick(FrmOption &form);
    void KeyListPressed(FrmOption &form, Qt::MouseButton button, QPoint pagePoint);
    void KeyChosen(FrmOption &form);
    void HelpClick(FrmOption &form);
    // OK: the values are read off the form now and applied once no tree build runs.
    options::OptionValues Read(const FrmOption &form) const;
    void Apply(const options::OptionValues &values);

    // The labels of the fourteen key rows.
    QStringList KeyLabels() const;

private:
    App &app_;
    QVector<options::FolderRow> rows_;   // the folder list's rows with their values
    bool settingCache_ = false;
};

} // namespace lv
