#include "viewer/KeyDispatch.h"

#include "browser/Selection.h"
#include "core/App.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "viewer/Player.h"

namespace lv {

namespace {
const QString MarkWord = QStringLiteral("Mark");
} // namespace

bool KeyDispatch::accepts(const QString &word) const
{
    // Nothing starts while the LZH library extracts, and the running mode is not started again.
    return !app_.busy.LhaBusy && word != app_.player.PlayMode;
}

void KeyDispatch::RunCommand(const QString &word)
{
    if (!accepts(word))
        return;
    if (Player::isPlayerWord(word))
        app_.slideShow().PlayCommand(word, PlayWindow::Main);
    else if (word == MarkWord)
        ToggleMark(*app_.panel().ToolbarCmd);
}

void KeyDispatch::RunScreenCommand(const QString &word)
{
    if (!accepts(word))
        return;
    if (Player::isPlayerWord(word))
        app_.slideShow().PlayCommand(word, PlayWindow::FullScreen);
}

void KeyDispatch::ToggleMark(const ButtonBar &markBar)
{
    const ListState &l = app_.list;
    const int cell = l.CurPict + l.DirCount;
    // A pressed button marks the cell (or unmarks it if it already was, as a Ctrl click does);
    // a released one takes a marked cell out, which the Ctrl click also does.
    if (markBar.value(markBar.position(MarkWord)) || l.isMarked(cell))
        app_.selection().SelectCell(cell, CtrlKey);
    app_.selection().ShowSelection();
}

} // namespace lv
