/*
 * Keeps what the dialog writes through the form interface in public fields and gives the same
 * fields back when it reads, so a test can set input and check output directly. One showOptions
 * call resets the form, has the dialog load it, runs the test's `act` and has the dialog unload
 * it, all before it returns. The form's setters only store and call nothing in the dialog, so
 * changing a field does not by itself make the dialog react.
 */
#pragma once
// The options dialog without widgets: its controls as plain fields; `act` works on the dialog
// while it is shown, as the user would.
#include "options/OptionsDialog.h"
#include "options/OptionsForm.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <functional>

namespace lv::test {

class FakeOptionsForm final : public OptionsForm
{
public:
    void centreOnScreen() override { centred = true; }
    int page() const override { return page_; }
    void setPage(int page) override { page_ = page; }
    // Only notes the call and its result; `act` still runs to its end and Unload still follows.
    void close(bool accepted) override { closed = true, this->accepted = accepted; }

    int interval() const override { return interval_; }
    void setInterval(int value) override { interval_ = value; }
    void setIntervalText(const QString &text) override { intervalText = text; }
    void addColour(const QString &name) override { colours << name; }
    int colour() const override { return colour_; }
    void setColour(int row) override { colour_ = row; }
    void showSwatch(int colour) override { swatch = colour; }
    void addSize(const QString &text, int size) override { sizes << qMakePair(text, size); }
    // The first row with that size wins. With sizes 16 and 32, asking for 32 gives 1 and asking
    // for 48 gives -1.
    int sizeRowOf(int size) const override
    {
        for (int i = 0; i < sizes.size(); ++i)
            if (sizes[i].second == size)
                return i;
        return -1;
    }
    int sizeRows() const override { return int(sizes.size()); }
    void setSizeRow(int row) override { sizeRow = row; }
    // QList::value answers a row outside the list with a default pair, so with sizeRow at -1 the
    // size is 0.
    int size() const override { return sizes.value(sizeRow).second; }

    void addFolderRow(const QString &text) override { folderRows << text; }
    int folderRow() const override { return folderRow_; }
    bool folderRowSelected() const override { return folderRow_ >= 0; }
    QString folderText() const override { return folderText_; }
    void setFolderText(const QString &text) override { folderText_ = text; }

    void addKeyName(const QString &name, int code) override { keyNames << qMakePair(name, code); }
    void addKeyRow(const QString &text, int code) override { keyRows << qMakePair(text, code); }
    int keyRow() const override { return keyRow_; }
    int keyRowCode(int row) const override { return keyRows.value(row).second; }
    // The row must already exist through addKeyRow, since operator[] does not grow the list.
    void setKeyRow(int row, const QString &text, int code) override { keyRows[row] = qMakePair(text, code); }
    void showKeyChooser(int, int code) override { chooserShown = true, setChosenKey(code); }
    void hideKeyChooser() override { chooserShown = false; }
    bool keyChooserShown() const override { return chooserShown; }
    // Unlike sizeRowOf, this runs through the whole list, so the last of several equal codes wins,
    // and an unknown code selects row 0 rather than none.
    void setChosenKey(int code) override
    {
        chosenKey = 0;
        for (int i = 0; i < keyNames.size(); ++i)
            if (keyNames[i].second == code)
                chosenKey = i;
    }
    int chosenKeyCode() const override { return keyNames.value(chosenKey).second; }
    QString chosenKeyName() const override { return keyNames.value(chosenKey).first; }

    void setSwitch(OptionSwitch which, bool on) override { switches[which] = on; }
    // A switch that was not set yet reads as off.
    bool switchOn(OptionSwitch which) const override { return switches.value(which); }
    int cacheValue() const override { return cacheValue_; }
    void setCacheValue(int value) override { cacheValue_ = value; }
    QString cacheText() const override { return cacheText_; }
    void setCacheText(const QString &text) override { cacheText_ = text; }

    bool centred = false, closed = false, accepted = false, chooserShown = false;
    // Here -1 stands for no row, or for no swatch shown yet.
    int page_ = 0, interval_ = 0, colour_ = 0, swatch = -1, sizeRow = -1, folderRow_ = -1, keyRow_ = -1, chosenKey = 0;
    int cacheValue_ = 0;
    QString intervalText, folderText_, cacheText_;
    QStringList colours, folderRows;
    QList<QPair<QString, int>> sizes, keyNames, keyRows;
    QMap<OptionSwitch, bool> switches;
};

class FakeOptionsWindow final : public OptionsWindow
{
public:
    void showOptions(OptionsDialog &dialog, Dialogs &) override
    {
        ++shown;
        // The add functions append, so a second showing on the old form would list its rows twice.
        form = FakeOptionsForm{};
        dialog.Load(form);
        // Calling an empty std::function throws, so a test without `act` gets a plain load and
        // unload.
        if (act)
            act(dialog, form);
        dialog.Unload(form);
    }

    std::function<void(OptionsDialog &, FakeOptionsForm &)> act;
    // Left as it was after Unload, so a test can still read it until the next showing.
    FakeOptionsForm form;
    int shown = 0;
};

} // namespace lv::test
