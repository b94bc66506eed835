/*
 * Runs the options dialog. showOptions builds the form, wraps its widgets in an OptionsForm and
 * gives that to the OptionsDialog, which loads it, handles the user's actions and gets a last call
 * once the modal run is over. The wrapper keeps no option values: they stay in the widgets, so the
 * form has to live until Unload has returned.
 */
#include "forms/PanelOptionsWindow.h"

#include "core/ColorPalette.h"
#include "forms/FrmOption.h"
#include "forms/FrmPanel.h"
#include "options/OptionsDialog.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

namespace lv {

namespace {

// The form's controls under the names the options subsystem fills and reads.
class FormOverWidgets final : public OptionsForm
{
public:
    // The panel serves only to find the screen on which the form is centred.
    FormOverWidgets(FrmOption &form, const FrmPanel &panel) : f_(form), panel_(panel) {}

    void centreOnScreen() override
    {
        if (const QScreen *screen = panel_.screen()) {
            const QRect s = screen->availableGeometry();
            // Uses the form's size at the time of the call. On a free area of 1920 by 1040 at (0,
            // 0) the centre is (959, 519), so a form of 600 by 400 moves to (659, 319).
            f_.move(s.center() - QPoint(f_.width() / 2, f_.height() / 2));
        }
    }
    int page() const override { return f_.SSTab1->currentIndex(); }
    void setPage(int page) override { f_.SSTab1->setCurrentIndex(page); }
    void close(bool accepted) override { accepted ? f_.accept() : f_.reject(); }

    int interval() const override { return f_.HSrlTime->value(); }
    void setInterval(int value) override { f_.HSrlTime->setValue(value); }
    void setIntervalText(const QString &text) override { f_.LblTime->setText(text); }
    void addColour(const QString &name) override { f_.CmbColor->addItem(name); }
    int colour() const override { return f_.CmbColor->currentIndex(); }
    void setColour(int row) override { f_.CmbColor->setCurrentIndex(row); }
    void showSwatch(int colour) override
    {
        QPalette p = f_.ShpBG->palette();
        p.setColor(QPalette::Window, paletteColor(colour));
        f_.ShpBG->setPalette(p);
    }
    // The size travels as the row's data, so lookups go by number and the text can be worded
    // freely.
    void addSize(const QString &text, int size) override { f_.CmbSize->addItem(text, size); }
    // Gives -1 when no row holds the size.
    int sizeRowOf(int size) const override { return f_.CmbSize->findData(size); }
    int sizeRows() const override { return f_.CmbSize->count(); }
    void setSizeRow(int row) override { f_.CmbSize->setCurrentIndex(row); }
    // With no current row the data is an invalid QVariant, which reads as 0.
    int size() const override { return f_.CmbSize->currentData().toInt(); }

    void addFolderRow(const QString &text) override { f_.LstDir->addItem(text); }
    int folderRow() const override { return f_.LstDir->currentRow(); }
    // A list can have a current row that is not selected, so both are checked.
    bool folderRowSelected() const override { return f_.LstDir->currentItem() && f_.LstDir->currentItem()->isSelected(); }
    QString folderText() const override { return f_.TxtFolda->text(); }
    void setFolderText(const QString &text) override { f_.TxtFolda->setText(text); }

    void addKeyName(const QString &name, int code) override { f_.CmbKeyTbl->addItem(name, code); }
    void addKeyRow(const QString &text, int code) override
    {
        auto *item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, code);
        f_.LstKey->addItem(item);
    }
    int keyRow() const override { return f_.LstKey->currentItem() ? f_.LstKey->row(f_.LstKey->currentItem()) : -1; }
    // The row must exist, as item() gives null outside the list.
    int keyRowCode(int row) const override { return f_.LstKey->item(row)->data(Qt::UserRole).toInt(); }
    void setKeyRow(int row, const QString &text, int code) override
    {
        QListWidgetItem *item = f_.LstKey->item(row);
        item->setText(text);
        item->setData(Qt::UserRole, code);
    }
    void showKeyChooser(int pageY, int code) override
    {
        QComboBox &combo = *f_.CmbKeyTbl;
        const int height = combo.sizeHint().height();
        // Just right of the list, and a quarter of the chooser's height above pageY: with pageY
        // 100 and a height of 24 the top is at 94.
        combo.move(f_.LstKey->geometry().right() + 1, pageY - height / 4);
        setChosenKey(code);
        combo.show();
        // Brings the chooser in front of sibling widgets that it may overlap.
        combo.raise();
    }
    void hideKeyChooser() override { f_.CmbKeyTbl->hide(); }
    bool keyChooserShown() const override { return !f_.CmbKeyTbl->isHidden(); }
    // findData() gives -1 for a code that is not in the table; max() turns that into row 0, so the
    // first name is chosen instead of none.
    void setChosenKey(int code) override { f_.CmbKeyTbl->setCurrentIndex(std::max(0, f_.CmbKeyTbl->findData(code))); }
    int chosenKeyCode() const override { return f_.CmbKeyTbl->currentData().toInt(); }
    QString chosenKeyName() const override { return f_.CmbKeyTbl->currentText(); }

    void setSwitch(OptionSwitch which, bool on) override { box(which)->setChecked(on); }
    bool switchOn(OptionSwitch which) const override { return box(which)->isChecked(); }
    int cacheValue() const override { return f_.VSclCache->value(); }
    void setCacheValue(int value) override { f_.VSclCache->setValue(value); }
    QString cacheText() const override { return f_.TxtLowCache->text(); }
    void setCacheText(const QString &text) override { f_.TxtLowCache->setText(text); }

private:
    QCheckBox *box(OptionSwitch which) const
    {
        switch (which) {
        case OptionSwitch::EndSave: return f_.ChkEndSave;
        case OptionSwitch::Fname: return f_.ChkFname;
        case OptionSwitch::BrowserGet: return f_.ChkBrowserGet;
        case OptionSwitch::SearchGet: return f_.ChkSearchGet;
        case OptionSwitch::Start: return f_.ChkStart;
        case OptionSwitch::Album: return f_.ChkAlbum;
        case OptionSwitch::CacheFolder: return f_.ChkCacheFolder;
        case OptionSwitch::CacheAlbum: return f_.ChkCacheAlbum;
        }
        // Reached only by a value outside the cases above. The callers use the pointer without a
        // test, so a box is returned and not null.
        return f_.ChkEndSave;
    }

    FrmOption &f_;
    const FrmPanel &panel_;
};

} // namespace

void PanelOptionsWindow::showOptions(OptionsDialog &dialog, Dialogs &dialogs)
{
    // A local with the panel as parent: it is destroyed on return, and so leaves the panel's
    // children by itself.
    FrmOption form(&f_);
    FormOverWidgets controls(form, f_);
    // Loaded before the connections are made, because valueChanged and textChanged also fire for
    // changes made by code, and filling the form would otherwise run the handlers.
    dialog.Load(controls);
    OptionsForm &c = controls;
    QObject::connect(form.HSrlTime, &QScrollBar::valueChanged, &form, [&] { dialog.TimeChanged(c); });
    // activated comes only from the user's choice, so setColour() does not lead back here.
    QObject::connect(form.CmbColor, &QComboBox::activated, &form, [&] { dialog.ColorChosen(c); });
    // This signal and textChanged below also answer to setCacheValue() and setCacheText(), so a
    // handler that sets the other control runs that control's handler too. Setting an equal value
    // emits nothing, which ends the exchange once the two agree.
    QObject::connect(form.VSclCache, &QScrollBar::valueChanged, &form, [&] { dialog.CacheScrolled(c); });
    QObject::connect(form.TxtLowCache, &QLineEdit::textChanged, &form, [&] { dialog.CacheTextChanged(c); });
    QObject::connect(form.LstDir, &QListWidget::itemClicked, &form, [&] { dialog.FolderRowClicked(c); });
    // textEdited is for the user's typing alone; setFolderText() does not raise it.
    QObject::connect(form.TxtFolda, &QLineEdit::textEdited, &form, [&] { dialog.FolderTextEdited(c); });
    QObject::connect(form.CmdDir, &QPushButton::clicked, &form, [&] { dialog.CmdDirClick(c); });
    QObject::connect(&form, &FrmOption::keyListPressed, &form,
                     [&](Qt::MouseButton button, QPoint p) { dialog.KeyListPressed(c, button, p.y()); });
    QObject::connect(form.CmbKeyTbl, &QComboBox::activated, &form, [&] { dialog.KeyChosen(c); });
    QObject::connect(form.CmdHelp, &QPushButton::clicked, &form, [&] { dialog.HelpClick(c); });
    // Cancel rejects the form directly, while OK goes to the dialog, which has the form's close()
    // at hand.
    QObject::connect(form.CmdCancel, &QPushButton::clicked, &form, &QDialog::reject);
    QObject::connect(form.CmdOK, &QPushButton::clicked, &form, [&] { dialog.Ok(c); });
    dialogs.showModal(form);
    // Comes after the modal run but before the form is destroyed, so the widgets can still be
    // read.
    dialog.Unload(c);
}

} // namespace lv
