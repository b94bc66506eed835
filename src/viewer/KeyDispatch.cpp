#include "viewer/KeyDispatch.h"

#include "browser/Selection.h"
#include "core/App.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "viewer/FullScreen.h"
#include "viewer/KeyBindings.h"
#include "viewer/PictureRotation.h"
#include "viewer/Player.h"

#include <QScrollBar>

#include <algorithm>

namespace lv {

namespace {
const QString MarkWord = QStringLiteral("Mark");
constexpr int EscapeCode = 27;
} // namespace

// What the picture-tab rules act on in one window.
struct KeyDispatch::PictureKeys {
    QScrollBar *vertical;
    QScrollBar *horizontal;
    bool fullScreen;
};

bool KeyDispatch::KeyDown(int code, bool shiftCtrlOrAlt)
{
    FrmPanel &f = app_.panel();
    switch (app_.window.Tab) {
    case tab::Browser:
        scrollKeys(code, shiftCtrlOrAlt, f.VScrlBrowser, f.HScrlBrowser);
        return false;
    case tab::Picture: return pictureKeyDown(code, shiftCtrlOrAlt, {f.VScrlPict, f.HScrlPict, false});
    default: return false;
    }
}

bool KeyDispatch::ScreenKeyDown(int code, bool shiftCtrlOrAlt)
{
    FrmScrnPanel *form = app_.fullScreen().form();
    if (!form)
        return false;
    if (pictureKeyDown(code, shiftCtrlOrAlt, {form->VScrlPict, form->HScrlPict, true}))
        return true;
    // Escape leaves the view as "Exit" does; no command can be bound to it.
    if (code == EscapeCode) {
        RunScreenCommand(QStringLiteral("Exit"));
        return true;
    }
    return false;
}

bool KeyDispatch::pictureKeyDown(int code, bool shiftCtrlOrAlt, const PictureKeys &window)
{
    // A key without a code matches no unbound entry.
    if (code == 0)
        return false;
    // 1. and 2. The first entry of the commands that holds the key.
    if (!shiftCtrlOrAlt) {
        if (const BindableCommand *command = keys::commandOfKey(app_.keys, code)) {
            if (app_.busy.GvBusy)
                return false;
            const QString word = QLatin1String(command->word);
            if (window.fullScreen)
                RunScreenCommand(word);
            else
                RunCommand(word);
            return true;
        }
    }
    // 3. The mark key, whatever is held.
    if (code == keys::keyOf(app_.keys, MarkWord)) {
        ToggleMark();
        return true;
    }
    // 4.
    scrollKeys(code, shiftCtrlOrAlt, window.vertical, window.horizontal);
    return false;
}

void KeyDispatch::scrollKeys(int code, bool shiftCtrlOrAlt, QScrollBar *vertical, QScrollBar *horizontal) const
{
    const auto move = [](QScrollBar *bar, int steps) {
        bar->setValue(std::clamp(bar->value() + steps, 0, bar->maximum()));
    };
    if (vertical && !vertical->isHidden())
        if (const int d = keys::verticalScroll(code, shiftCtrlOrAlt, app_.keys, vertical->singleStep(), vertical->pageStep()))
            move(vertical, d);
    if (horizontal && !horizontal->isHidden())
        if (const int d = keys::horizontalScroll(code, shiftCtrlOrAlt, horizontal->singleStep(), horizontal->pageStep()))
            move(horizontal, d);
}

bool KeyDispatch::accepts(const QString &word) const
{
    // Nothing starts while the LZH library extracts or GV is at work (a second load inside a
    // rotation's exchange would show the wrong picture), and the running mode is not started again.
    return !app_.busy.LhaBusy && !app_.busy.GvBusy && word != app_.player.PlayMode;
}

void KeyDispatch::RunCommand(const QString &word)
{
    if (!accepts(word)) {
        dropped(word);
        return;
    }
    if (Player::isPlayerWord(word))
        app_.slideShow().PlayCommand(word, PlayWindow::Main);
    else if (word == QLatin1String("FullScreen"))
        app_.fullScreen().OpenFullScreen();
    else if (word == MarkWord)
        ToggleMark();
    else if (word == QLatin1String("LeftTurn"))
        app_.rotation().RotatePicture(QStringLiteral("L"));
    else if (word == QLatin1String("RightTurn"))
        app_.rotation().RotatePicture(QStringLiteral("R"));
}

void KeyDispatch::RunScreenCommand(const QString &word)
{
    if (!accepts(word)) {
        dropped(word);
        return;
    }
    if (Player::isPlayerWord(word))
        app_.slideShow().PlayCommand(word, PlayWindow::FullScreen);
    else if (word == QLatin1String("left"))
        app_.rotation().RotatePicture(QStringLiteral("L"));
    else if (word == QLatin1String("right"))
        app_.rotation().RotatePicture(QStringLiteral("R"));
    else if (word == QLatin1String("Exit"))
        app_.fullScreen().CloseFullScreen();
    else if (word == MarkWord && app_.fullScreen().form())
        ToggleMark();
}

void KeyDispatch::dropped(const QString &word)
{
    // The Mark button flipped itself on the click: it shows the mark again.
    if (word == MarkWord)
        app_.slideShow().SyncMarkButton();
}

void KeyDispatch::ToggleMark()
{
    const ListState &l = app_.list;
    // The picture's own mark flips (a Ctrl click's meaning), whatever the button showed; the
    // buttons then show the mark.
    if (l.CurPict >= 0 && l.CurPict < l.PictCount) {
        app_.selection().SelectCell(l.CurPict + l.DirCount, CtrlKey);
        app_.selection().ShowSelection();
    }
    app_.slideShow().SyncMarkButton();
}

} // namespace lv
