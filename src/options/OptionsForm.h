#pragma once
// The options dialog's controls as the options subsystem fills and reads them: four pages
// (Desktop, Folder, Key, Switch). The window code implements it over its form and passes the
// form's events on to OptionsDialog.
#include <QString>

namespace lv {

class Dialogs;
class OptionsDialog;

enum class OptionSwitch { EndSave, Fname, BrowserGet, SearchGet, Start, Album, CacheFolder, CacheAlbum };

class OptionsForm
{
public:
    virtual ~OptionsForm() = default;

    virtual void centreOnScreen() = 0;
    virtual int page() const = 0;
    virtual void setPage(int page) = 0;
    // OK closes it accepted, Cancel and the close box not.
    virtual void close(bool accepted) = 0;

    // Desktop: the interval bar and its text, the background colours, the thumbnail sizes.
    virtual int interval() const = 0;
    virtual void setInterval(int value) = 0;
    virtual void setIntervalText(const QString &text) = 0;
    virtual void addColour(const QString &name) = 0;
    virtual int colour() const = 0;
    virtual void setColour(int row) = 0;
    virtual void showSwatch(int colour) = 0;
    virtual void addSize(const QString &text, int size) = 0;
    virtual int sizeRowOf(int size) const = 0;   // -1: no row has it
    virtual int sizeRows() const = 0;
    virtual void setSizeRow(int row) = 0;
    virtual int size() const = 0;

    // Folder: the rows of folders and programs, the text of the row chosen.
    virtual void addFolderRow(const QString &text) = 0;
    virtual int folderRow() const = 0;           // -1: none
    virtual bool folderRowSelected() const = 0;
    virtual QString folderText() const = 0;
    virtual void setFolderText(const QString &text) = 0;

    // Key: one row per command with its key code, and the drop-down of key names that opens
    // beside the row pressed.
    virtual void addKeyName(const QString &name, int code) = 0;
    virtual void addKeyRow(const QString &text, int code) = 0;
    virtual int keyRow() const = 0;              // -1: none
    virtual int keyRowCode(int row) const = 0;
    virtual void setKeyRow(int row, const QString &text, int code) = 0;
    virtual void showKeyChooser(int pageY, int code) = 0;
    virtual void hideKeyChooser() = 0;
    virtual bool keyChooserShown() const = 0;
    virtual void setChosenKey(int code) = 0;
    virtual int chosenKeyCode() const = 0;
    virtual QString chosenKeyName() const = 0;

    // Switch: the switches and the cache threshold's bar and text.
    virtual void setSwitch(OptionSwitch which, bool on) = 0;
    virtual bool switchOn(OptionSwitch which) const = 0;
    virtual int cacheValue() const = 0;
    virtual void setCacheValue(int value) = 0;
    virtual QString cacheText() const = 0;
    virtual void setCacheText(const QString &text) = 0;
};

// Of the main window: the options dialog, shown modally over it through `dialogs`. Its events
// reach `dialog`'s handlers, Load first and Unload last; it returns once the dialog is closed.
class OptionsWindow
{
public:
    virtual ~OptionsWindow() = default;
    virtual void showOptions(OptionsDialog &dialog, Dialogs &dialogs) = 0;
};

} // namespace lv
