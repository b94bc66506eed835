#include "viewer/KeyDispatch.h"

#include "browser/GridWindow.h"
#include "browser/Selection.h"
#include "core/App.h"
#include "core/MainWindow.h"
#include "viewer/FullScreen.h"
#include "viewer/KeyBindings.h"
#include "viewer/PictureRotation.h"
#include "viewer/PictureView.h"
#include "viewer/Player.h"
#include "viewer/ViewerWindow.h"

#include <algorithm>
#include <functional>

namespace lv {

namespace {
const QString MarkWord = QStringLiteral("Mark");
constexpr int EscapeCode = 27;

// A bar as the scroll keys see it, and how to move it.
struct ScrolledBar {
    PictureView::KeyBar bar;
    std::function<void(int)> setValue;
};

ScrolledBar pictureBar(PictureView &view, Qt::Orientation which)
{
    return {view.keyBar(which), [&view, which](int value) { view.setBarValue(which, value); }};
}

ScrolledBar gridBar(GridWindow &grid, GridBar which)
{
    return {{grid.barShown(which), grid.barValue(which), grid.barMaximum(which), grid.barSingleStep(which), grid.barPageStep(which)},
            [&grid, which](int value) { grid.setBarValue(which, value); }};
}

void scrollKeys(const KeyState &keys, int code, bool shiftCtrlOrAlt, const ScrolledBar &vertical, const ScrolledBar &horizontal)
{
    const auto move = [](const ScrolledBar &s, int steps) { s.setValue(std::clamp(s.bar.value + steps, 0, s.bar.maximum)); };
    const PictureView::KeyBar &v = vertical.bar;
    if (v.shown)
        if (const int d = keys::verticalScroll(code, shiftCtrlOrAlt, keys, v.smallChange, v.largeChange))
            move(vertical, d);
    const PictureView::KeyBar &h = horizontal.bar;
    if (h.shown)
        if (const int d = keys::horizontalScroll(code, shiftCtrlOrAlt, h.smallChange, h.largeChange))
            move(horizontal, d);
}

} // namespace

bool KeyDispatch::KeyDown(int code, bool shiftCtrlOrAlt)
{
    switch (app_.window.Tab) {
    case tab::Browser: {
        GridWindow &grid = app_.mainWindow().grid();
        scrollKeys(app_.keys, code, shiftCtrlOrAlt, gridBar(grid, GridBar::Vertical), gridBar(grid, GridBar::Horizontal));
        return false;
    }
    case tab::Picture: return pictureKeyDown(code, shiftCtrlOrAlt, app_.mainWindow().viewer().pictureView(), false);
    default: return false;
    }
}

bool KeyDispatch::ScreenKeyDown(int code, bool shiftCtrlOrAlt)
{
    ScreenWindow *screen = app_.fullScreen().window();
    if (!screen)
        return false;
    if (pictureKeyDown(code, shiftCtrlOrAlt, screen->pictureView(), true))
        return true;
    // Escape leaves the view as "Exit" does; no command can be bound to it.
    if (code == EscapeCode) {
        RunScreenCommand(QStringLiteral("Exit"));
        return true;
    }
    return false;
}

bool KeyDispatch::pictureKeyDown(int code, bool shiftCtrlOrAlt, PictureView &view, bool fullScreen)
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
            if (fullScreen)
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
    scrollKeys(app_.keys, code, shiftCtrlOrAlt, pictureBar(view, Qt::Vertical), pictureBar(view, Qt::Horizontal));
    return false;
}

bool KeyDispatch::accepts(const QString &word) const
{
    // Nothing starts while the LZH library extracts or GV is at work (a second load inside a
    // rotation's exchange would show the wrong picture), and the running mode is not started again.
    return !app_.busy.LhaBusy && !app_.busy.GvBusy && word != app_.playerState.PlayMode;
}

void KeyDispatch::RunCommand(const QString &word)
{
    if (!accepts(word)) {
        dropped(word);
        return;
    }
    if (Player::isPlayerWord(word))
        app_.player().PlayCommand(word, PlayWindow::Main);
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
        app_.player().PlayCommand(word, PlayWindow::FullScreen);
    else if (word == QLatin1String("left"))
        app_.rotation().RotatePicture(QStringLiteral("L"));
    else if (word == QLatin1String("right"))
        app_.rotation().RotatePicture(QStringLiteral("R"));
    else if (word == QLatin1String("Exit"))
        app_.fullScreen().CloseFullScreen();
    else if (word == MarkWord && app_.fullScreen().isOpen())
        ToggleMark();
}

void KeyDispatch::dropped(const QString &word)
{
    // The Mark button flipped itself on the click: it shows the mark again.
    if (word == MarkWord)
        app_.player().SyncMarkButton();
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
    app_.player().SyncMarkButton();
}

} // namespace lv
