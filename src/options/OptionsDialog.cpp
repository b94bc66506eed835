/*
 * Moves settings between the App's state and the options form, and puts them into effect on OK.
 * Load fills the form; the event methods then change only the form and rows_, the working copy of
 * the folder and program list. Ok reads everything into an OptionValues, closes the form and has
 * Apply run once the folder tree is idle, so Apply works from that copy and never from the form.
 * settingCache_ keeps the two cache controls from answering each other.
 */
#include "options/OptionsDialog.h"

#include "albums/AlbumCatalogue.h"
#include "browser/FolderTree.h"
#include "browser/GridMeasures.h"
#include "browser/Navigator.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "core/ColorPalette.h"
#include "core/HelpViewer.h"
#include "core/MainWindow.h"
#include "options/OptionsForm.h"
#include "sources/FileTypes.h"
#include "viewer/KeyBindings.h"
#include "viewer/Player.h"
#include "viewer/ViewerWindow.h"
#include "viewer/WindowLayout.h"

#include <QFileInfo>

#include <cmath>

namespace lv {

namespace {

// The switches of the Switch page, with the setting each shows.
struct SwitchRow {
    OptionSwitch which;
    // Pointers to members: the row names a field, and the loops apply it to whichever
    // SettingsState or OptionValues they hold.
    int SettingsState::*setting;
    int options::OptionValues::*value;
};

// Load, Read and Apply each loop over this table, so a switch added here is shown, read back and
// stored without changing them.
constexpr SwitchRow Switches[] = {
    {OptionSwitch::EndSave, &SettingsState::EndSave, &options::OptionValues::EndSave},
    {OptionSwitch::Fname, &SettingsState::ErsName, &options::OptionValues::ErsName},
    {OptionSwitch::BrowserGet, &SettingsState::AutoBrowser, &options::OptionValues::AutoBrowser},
    {OptionSwitch::SearchGet, &SettingsState::AutoSearch, &options::OptionValues::AutoSearch},
    {OptionSwitch::Start, &SettingsState::AutoStart, &options::OptionValues::AutoStart},
    {OptionSwitch::Album, &SettingsState::AutoAlbum, &options::OptionValues::AutoAlbum},
    {OptionSwitch::CacheFolder, &SettingsState::CacheFolder, &options::OptionValues::CacheFolder},
    {OptionSwitch::CacheAlbum, &SettingsState::CacheAlbum, &options::OptionValues::CacheAlbum},
};

} // namespace

// The position in the list is the command's index k, which is also its row in the key list and its
// place in CommandKeys.
QStringList OptionsDialog::KeyLabels() const
{
    QStringList labels;
    for (int k = 0; k < CommandKeyCount; ++k)
        labels << QString::fromUtf8(keys::command(k).name);
    return labels;
}

void OptionsDialog::mnuOption()
{
    App &a = app_;
    // The show stops while the settings change.
    a.player().StopShow();
    a.mainWindow().options().showOptions(*this, a.dialogs());
    a.layout().UpdateCommands();
}

// Edits stay in the form and rows_ until Ok, so leaving the dialog another way changes no setting
// but the page that Unload remembers.
void OptionsDialog::Load(OptionsForm &form)
{
    App &a = app_;
    // 1. Centred on the screen.
    form.centreOnScreen();
    // 2. The interval.
    form.setInterval(int(std::lround(a.cfg.PlaySpeed)));
    TimeChanged(form);
    // 3. The background colour.
    for (int i = 0; i < PaletteSize; ++i)
        form.addColour(paletteName(i));
    form.setColour(a.cfg.Color);
    form.showSwatch(a.cfg.Color);
    // 4. The folders and programs.
    rows_ = options::FolderRows(a.types, a.cfg.AlbumFolder, a.cfg.GvFolder);
    for (const options::FolderRow &row : std::as_const(rows_))
        form.addFolderRow(row.text);
    // 5. The switches and the threshold.
    for (const SwitchRow &row : Switches)
        form.setSwitch(row.which, a.cfg.*row.setting != 0);
    // Setting either control can call back CacheScrolled or CacheTextChanged; the flag makes both
    // return at once while the pair is being filled.
    settingCache_ = true;
    form.setCacheValue(a.cfg.CacheLow);
    form.setCacheText(QString::number(a.cfg.CacheLow));
    settingCache_ = false;
    // 6. The thumbnail size, with a row of its own when it is none of the four.
    for (int size : options::PictSizes)
        form.addSize(QStringLiteral("%1 x %1").arg(size), size);
    // A size outside PictSizes, such as 90, gets a row "90 x 90" at the end and is selected there.
    // Without it the list could not show the current size, and OK would store a different one.
    int sizeRow = form.sizeRowOf(a.cfg.PictSize);
    if (sizeRow < 0) {
        form.addSize(QStringLiteral("%1 x %1").arg(a.cfg.PictSize), a.cfg.PictSize);
        sizeRow = form.sizeRows() - 1;
    }
    form.setSizeRow(sizeRow);
    // 7. The key names, then one row per command with its code.
    for (const KeyNameEntry &e : options::KeyComboRows())
        form.addKeyName(e.name, e.code);
    const QStringList labels = KeyLabels();
    // A code without a row of its own is kept, so that OK never changes a binding unasked.
    for (int k = 0; k < CommandKeyCount; ++k) {
        const int code = a.keys.CommandKeys[k];
        form.addKeyRow(options::KeyRowText(labels[k], options::KeyName(code)), code);
    }
    form.setChosenKey(a.keys.CommandKeys[0]);
    // The remembered page is forced into 0 to 3, so a stored 7 opens page 3.
    form.setPage(std::clamp(a.playerState.OptionTab, 0, 3));
    // 8.
    a.help().KeepNotTopmost();
}

void OptionsDialog::TimeChanged(OptionsForm &form) { form.setIntervalText(options::IntervalText(form.interval())); }

void OptionsDialog::ColorChosen(OptionsForm &form) { form.showSwatch(form.colour()); }

void OptionsDialog::CacheScrolled(OptionsForm &form)
{
    if (settingCache_)
        return;
    settingCache_ = true;
    form.setCacheText(QString::number(form.cacheValue()));
    settingCache_ = false;
}

// Accepts whole numbers from 1 to 9999 and moves the scroll control to them: " 250 " gives 250.
// For "0", "12x" or an empty text the control keeps its value and the text is set back to it, so
// the two agree on return.
void OptionsDialog::CacheTextChanged(OptionsForm &form)
{
    if (settingCache_)
        return;
    settingCache_ = true;
    bool number = false;
    const int value = form.cacheText().trimmed().toInt(&number);
    if (number && value >= 1 && value <= 9999)
        form.setCacheValue(value);
    else
        form.setCacheText(QString::number(form.cacheValue()));
    settingCache_ = false;
}

void OptionsDialog::FolderRowClicked(OptionsForm &form)
{
    const int row = form.folderRow();
    if (row >= 0 && row < rows_.size())
        form.setFolderText(rows_[row].value);
}

// Typed text goes into rows_ at once, so switching to another row loses nothing. With no row
// selected the text belongs to none and is dropped.
void OptionsDialog::FolderTextEdited(OptionsForm &form)
{
    const int row = form.folderRow();
    if (row >= 0 && row < rows_.size() && form.folderRowSelected())
        rows_[row].value = form.folderText();
}

void OptionsDialog::CmdDirClick(OptionsForm &form)
{
    const int row = form.folderRow();
    if (row < 0 || row >= rows_.size() || !form.folderRowSelected())
        return;
    QString chosen;
    // FolderRows puts the album and GV folders in rows 0 and 1; later rows are programs. Read
    // splits the list at the same point.
    if (row <= 1) {
        // A folder is picked as a folder.
        chosen = app_.dialogs().chooseFolder({QStringLiteral("フォルダー選択"), rows_[row].value, QString(), QString()});
        // The slash is for the value held in the dialog; Read takes it off again, so "/pics/" is
        // stored as "/pics".
        if (!chosen.isEmpty() && !chosen.endsWith(u'/'))
            chosen += u'/';
    } else {
        FileDialogRequest request{QStringLiteral("外部プログラム選択"), QFileInfo(rows_[row].value).path(), QString(),
                                  QStringLiteral("実行ﾌｧｲﾙ (*);;all (*)")};
        request.executables = true;
        chosen = app_.dialogs().openFile(request);
    }
    // A cancelled dialog gives an empty string, and the row keeps its old value.
    if (chosen.isEmpty())
        return;
    rows_[row].value = chosen;
    form.setFolderText(chosen);
}

// A left press opens the key chooser beside the pressed row with that row's key preset; another
// button closes it.
void OptionsDialog::KeyListPressed(OptionsForm &form, Qt::MouseButton button, int pageY)
{
    if (button != Qt::LeftButton) {
        form.hideKeyChooser();
        return;
    }
    const int row = form.keyRow();
    if (row < 0)
        return;
    form.showKeyChooser(pageY, form.keyRowCode(row));
}

// Ignores a change that arrives while the chooser is hidden, so presetting it cannot rebind a
// command. The new code stays in the form's row until Read collects it.
void OptionsDialog::KeyChosen(OptionsForm &form)
{
    const int k = form.keyRow();
    if (k < 0 || !form.keyChooserShown())
        return;
    form.setKeyRow(k, options::KeyRowText(KeyLabels().value(k), form.chosenKeyName()), form.chosenKeyCode());
}

void OptionsDialog::HelpClick(OptionsForm &form)
{
    const int tab = form.page();
    // Pages 0 to 3 map to help numbers 2 to 5.
    if (tab >= 0 && tab <= 3)
        app_.help().ShowHelp(tab + 2);
}

void OptionsDialog::Ok(OptionsForm &form)
{
    // The values are read before the form closes and copied into the callback, because Apply may
    // run after the form is gone. This object must still exist then.
    const options::OptionValues values = Read(form);
    form.close(true);
    // Nothing changes under a running tree build: it ends first.
    app_.folderTree().whenIdle([this, values] { Apply(values); });
}

void OptionsDialog::Unload(const OptionsForm &form) { app_.playerState.OptionTab = form.page(); }

options::OptionValues OptionsDialog::Read(const OptionsForm &form) const
{
    options::OptionValues v;
    v.Color = form.colour();
    v.PlaySpeed = form.interval();
    // value(0) and value(1) give an empty row if the list is shorter, where an index would be out
    // of bounds.
    v.AlbumFolder = options::withoutFinalSlash(rows_.value(0).value);
    v.GvFolder = options::withoutFinalSlash(rows_.value(1).value);
    v.programs = rows_.mid(2);
    for (const SwitchRow &row : Switches)
        v.*row.value = form.switchOn(row.which) ? 1 : 0;
    // The text is always a valid threshold: any other text was put back at once.
    v.CacheLow = form.cacheValue();
    for (int k = 0; k < CommandKeyCount; ++k)
        v.CommandKeys[k] = form.keyRowCode(k);
    v.PictSize = form.size();
    return v;
}

// Writes the values into the App's state, then rebuilds what depends on them. The catalogue and
// the browser come last, as they must see the new folders and cell size.
void OptionsDialog::Apply(const options::OptionValues &v)
{
    App &a = app_;
    SettingsState &c = a.cfg;
    // 1. The background at once.
    c.Color = v.Color;
    a.mainWindow().viewer().setBackground(paletteColor(c.Color));
    // 2-3.
    c.PlaySpeed = float(v.PlaySpeed);
    c.AlbumFolder = v.AlbumFolder;
    c.GvFolder = v.GvFolder;
    // 4. Every row of an extension takes its program.
    for (const options::FolderRow &row : v.programs)
        for (int t = 0; t <= a.types.TypeLast; ++t)
            if (a.types.TypeTable[t].Ext == row.ext)
                a.types.TypeTable[t].ExtProgram = row.value;
    // 5.
    for (const SwitchRow &row : Switches)
        c.*row.setting = v.*row.value;
    c.CacheLow = v.CacheLow;
    // 6.
    a.fileTypes().GVFolderChk();
    // 7.
    a.keys.CommandKeys = v.CommandKeys;
    // 8.
    c.PictSize = v.PictSize;
    // With thumbnails off the cell has a fixed size, so going from 120 to 200 is stored but leaves
    // cellChanged false.
    const int cell = a.window.Thumbnails ? c.PictSize : grid::UnthumbnailedCell;
    const bool cellChanged = cell != a.grid.CellSize;
    a.grid.CellSize = cell;

    // 9. The catalogue again, keeping the place that is shown current.
    Navigator &nav = a.navigator();
    // Read before GetTitleList rebuilds the list, after which the same index may mean another
    // place. A negative index means that no place is current.
    const int place = nav.currentPlace();
    const QString placePath = place >= 0 ? nav.placePath(place) : QString();
    const bool album = place >= 0 && nav.placeCode(place) == PlaceAlbum;
    a.catalogue().GetTitleList();
    if (album) {
        CatalogueState &cat = a.cat;
        // The shown album is found again by its text. The loop does not stop at a match, so the
        // last of several equal entries wins.
        int row = -1;
        for (int i = 0; i < cat.LstTitleList.size(); ++i)
            if (cat.LstTitleList[i].text == placePath)
                row = i;
        // An album missing from the new list is added at its end, so it stays current: with five
        // titles it becomes row 5.
        if (row < 0) {
            cat.LstTitleList.append({placePath, CodeSavedAlbum});
            row = int(cat.LstTitleList.size()) - 1;
        }
        cat.TitleIndex = row;
    }
    if (a.list.ViewKind == int(ViewKindCode::Shelf) && place == 0) {
        // Runs whether or not the cell size changed, since the catalogue was just read again;
        // other views are redrawn only for a new cell size.
        nav.showCatalogueOnShelf();
    } else if (cellChanged && a.list.ViewKind > 0) {
        // The cells the user clicks are the cells drawn.
        nav.drawBrowser();
    }
}

} // namespace lv
