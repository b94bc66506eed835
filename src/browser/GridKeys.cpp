#include "browser/GridKeys.h"

#include "browser/GridWheel.h"
#include "browser/GridWindow.h"
#include "browser/Navigator.h"
#include "browser/PlacesWindow.h"
#include "browser/Selection.h"
#include "browser/TypeFilter.h"
#include "core/App.h"
#include "core/CommandWindow.h"
#include "core/MainWindow.h"
#include "viewer/KeyBindings.h"

#include <algorithm>

namespace lv {

namespace {
constexpr int BackspaceCode = 8, TabCode = 9, EnterCode = 13;
constexpr int EndCode = 35, HomeCode = 36, LeftCode = 37, UpCode = 38, RightCode = 39, DownCode = 40;
constexpr int TabCount = tab::Tree + 1;
} // namespace

bool GridKeys::KeyDown(int code, int shift)
{
    if (changeTab(code, shift))
        return true;
    // The filter panel stands in the grid's place while it is open: its list and text keep their keys.
    if (app_.window.Tab != tab::Browser || app_.typeFilter().isShown())
        return false;
    return gridKey(code, shift);
}

bool GridKeys::changeTab(int code, int shift)
{
    if (code != TabCode || !(shift & CtrlKey) || (shift & AltKey))
        return false;
    // The next tab round the strip.
    const int step = (shift & ShiftKey) ? TabCount - 1 : 1;
    app_.mainWindow().places().showTab((app_.window.Tab + step) % TabCount);
    return true;
}

int GridKeys::target(int code, int from, int count, int columns, int pageRows, int pageUp, int pageDown)
{
    if (count <= 0)
        return -1;
    const int last = count - 1;
    columns = std::max(1, columns);
    const int page = std::max(1, pageRows) * columns;
    int to = -1;
    if (code == LeftCode)
        to = from - 1;
    else if (code == RightCode)
        to = from + 1;
    else if (code == UpCode)
        to = from - columns >= 0 ? from - columns : from;
    // Down into a shorter last row lands on its last cell.
    else if (code == DownCode)
        to = from / columns < last / columns ? from + columns : from;
    else if (code == HomeCode)
        to = 0;
    else if (code == EndCode)
        to = last;
    else if (code == pageUp)
        to = from - page;
    else if (code == pageDown)
        to = from + page;
    else
        return -1;
    return std::clamp(to, 0, last);
}

bool GridKeys::gridKey(int code, int shift)
{
    App &a = app_;
    // Bound to a command (or to the mark key): the key rules decide what it does.
    if (code == 0 || (shift == ShiftNone && keys::commandOfKey(a.keys, code)) || code == keys::keyOf(a.keys, u"Mark"))
        return false;
    if (shift != ShiftNone && shift != ShiftKey)
        return false;
    const ListState &l = a.list;
    const bool shelf = l.ViewKind == int(ViewKindCode::Shelf);
    const int count = shelf ? int(a.cat.LstTitleList.size()) : l.cellCount();

    if (code == EnterCode && shift == ShiftNone) {
        a.navigator().BrowserDoubleClick();
        return true;
    }
    if (code == BackspaceCode && shift == ShiftNone) {
        if (a.mainWindow().commands().buttonEnabled(Toolbar::Browser, QStringLiteral("upFolder")))
            a.navigator().upFolder();
        return true;
    }

    const int rowHeight = a.grid.PicSelected.isNull() ? std::max(1, a.grid.CellSize) : std::max(1, a.grid.PicSelected.height());
    const int pageRows = a.mainWindow().grid().viewportSize().height() / rowHeight;
    const bool none = l.selCount() < 1;
    const int from = none ? 0 : l.SelList[l.selCount()];
    int to = target(code, from, count, a.grid.GridCols, pageRows, keys::keyOf(a.keys, u"PageUp"), keys::keyOf(a.keys, u"PageDown"));
    if (to < 0)
        return false;
    // Nothing chosen yet: the first move chooses the picture shown last, else the first cell.
    if (none && code != HomeCode && code != EndCode)
        to = !shelf && l.CurPict >= 0 && l.CurPict < l.PictCount ? l.CurPict + l.DirCount : 0;
    moveTo(to, shift == ShiftKey);
    return true;
}

void GridKeys::moveTo(int cell, bool extend)
{
    ListState &l = app_.list;
    Selection &sel = app_.selection();
    if (extend && l.selCount() > 0) {
        // The run grows from the cell where it began, not from the cell last reached, so that
        // Shift and the arrows extend it step by step: the old run gives way to its first cell,
        // from which the Shift click below runs.
        sel.SelectCell(l.SelList[1], ShiftNone);
        sel.ShowSelection();
    }
    sel.ClickCell(cell, extend ? ShiftKey : ShiftNone);
    bringIntoView(cell);
}

void GridKeys::bringIntoView(int cell)
{
    App &a = app_;
    GridWindow &w = a.mainWindow().grid();
    if (!w.barShown(GridBar::Vertical) || a.grid.GridCols < 1)
        return;
    const int rowHeight = a.grid.PicSelected.isNull() ? std::max(1, a.grid.CellSize) : std::max(1, a.grid.PicSelected.height());
    const int top = cell / a.grid.GridCols * rowHeight;
    const int shownTop = -w.surfacePos().y();
    const int viewHeight = w.viewportSize().height();
    int pixels = 0;
    if (top < shownTop)
        pixels = top - shownTop;
    else if (top + rowHeight > shownTop + viewHeight)
        pixels = top + rowHeight - shownTop - viewHeight;
    if (pixels != 0)
        w.setBarValue(GridBar::Vertical, gridwheel::valueAfter(w.barValue(GridBar::Vertical), pixels, w.surfaceSize().height() - viewHeight,
                                                               w.barMaximum(GridBar::Vertical)));
}

} // namespace lv
