/*
 * Turns mouse clicks on the grid into a list of selected cells and draws the frames that show it.
 * A click is converted to a cell number, SelectCell changes SelList according to the modifier
 * keys, and ShowSelection erases the frames of PrevSelList before drawing those of SelList. Both
 * lists hold their count in element 0 and the cells behind it, and elements past the count mean
 * nothing. Whoever changes SelList must therefore first leave in PrevSelList the cells whose
 * frames have to go. Cells number the folders first and then the pictures, so a picture's index is
 * its cell minus DirCount.
 */
#include "browser/Selection.h"

#include "browser/StatusLine.h"
#include "browser/SurfaceLines.h"
#include "browser/GridWindow.h"
#include "core/App.h"
#include "core/CommandWindow.h"
#include "core/MainWindow.h"
#include "platform/VbMath.h"
#include "viewer/Player.h"
#include "viewer/WindowLayout.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace lv {

namespace {

constexpr int ShelfCellWidth = 90;
constexpr int ShelfCellHeight = 60;

// Room for `count` selected cells behind the count element.
void ensureRoom(QVector<int> &list, int count)
{
    // One element more than the count is needed, for the count itself. The list is never shortened
    // here.
    if (list.size() < count + 1)
        list.resize(count + 1);
}

bool contains(const QVector<int> &list, int cell)
{
    for (int k = 1; k <= list[0]; ++k)
        if (list[k] == cell)
            return true;
    return false;
}

// Appending cell 4 to {0} gives {1, 4}. Duplicates are not checked; callers that could meet one
// ask contains() first.
void append(QVector<int> &list, int cell)
{
    ensureRoom(list, list[0] + 1);
    list[++list[0]] = cell;
}

} // namespace

int shiftStateOf(Qt::KeyboardModifiers m)
{
    int s = ShiftNone;
    if (m & Qt::ShiftModifier)
        s |= ShiftKey;
    if (m & Qt::ControlModifier)
        s |= CtrlKey;
    if (m & Qt::AltModifier)
        s |= AltKey;
    return s;
}

// Tells whether a cell may be part of a selection of several. On the shelf that takes a code above
// 9, elsewhere any cell behind the folders; the upper end is not checked there.
bool Selection::isMultiSelectable(int cell) const
{
    const ListState &l = app_.list;
    if (l.ViewKind == int(ViewKindCode::Shelf)) {
        const auto &rows = app_.cat.LstTitleList;
        return cell >= 0 && cell < rows.size() && rows[cell].code > 9;
    }
    return cell >= l.DirCount;
}

void Selection::MouseDown(QMouseEvent *event)
{
    const QPointF at = event->position();
    MouseDown(event->button(), shiftStateOf(event->modifiers()), at.x(), at.y());
}

void Selection::MouseDown(Qt::MouseButton button, int shift, double x, double y)
{
    CommandWindow &commands = app_.mainWindow().commands();
    GridState &g = app_.grid;
    ListState &l = app_.list;
    const QString exec = QStringLiteral("mnuExec");

    // 1.
    g.ClickedPict = -1;
    int cell = 0;
    bool inList = false;
    const bool selecting = button == Qt::LeftButton || button == Qt::RightButton;
    const int px = int(vb::roundHalfEven(x));
    const int py = int(vb::roundHalfEven(y));
    // Integer division gives row and column. With cells of 100 and 5 columns, a click at (230,
    // 120) is row 1, column 2, so cell 1 * 5 + 2 = 7.
    if (selecting && l.ViewKind > 0) {
        // 2. A folder or album view.
        cell = py / g.CellSize * g.GridCols + px / g.CellSize;
        inList = cell < l.cellCount();
        if (inList)
            ClickCell(cell, shift);
    } else if (selecting) {
        // 3. The shelf: drives and albums in 90 by 60 cells.
        cell = py / ShelfCellHeight * g.GridCols + px / ShelfCellWidth;
        inList = cell < app_.cat.LstTitleList.size();
        if (inList)
            ClickCell(cell, shift);
        // Disabled on the shelf, so step 4 neither sets ClickedPict nor opens the menu.
        commands.setMenuEnabled(exec, false);
    } else {
        inList = cell < (l.ViewKind > 0 ? l.cellCount() : int(app_.cat.LstTitleList.size()));
    }

    // 4.
    if (inList && commands.menuEnabled(exec)) {
        // The menu state tested above may just have been set by CheckExecMenu through ClickCell,
        // so the selection has to be handled before this step.
        g.ClickedPict = cell - l.DirCount;
        if (button == Qt::RightButton)
            commands.popUpMenu(QStringLiteral("mnuRightClick"));
    }
}

void Selection::ClickCell(int cell, int shift)
{
    ListState &l = app_.list;
    // On the shelf the clicked row is remembered in TitleIndex; CurPict and the exec menu belong
    // to folder and album views and are left alone.
    if (l.ViewKind == int(ViewKindCode::Shelf))
        app_.cat.TitleIndex = cell;
    SelectCell(cell, shift);
    ShowSelection();
    app_.status().ShowStatus(cell, StatusDescribe);
    if (l.ViewKind == int(ViewKindCode::Shelf))
        return;
    const int pict = cell - l.DirCount;
    // While several cells are selected, CurPict moves only towards the front: from 5, a click
    // adding picture 2 makes it 2, one adding picture 8 leaves it at 5. A folder cell gives a
    // negative value.
    if (l.CurPict < 0 || l.selCount() == 1 || pict < l.CurPict)
        l.CurPict = pict;
    // Comes after ShowSelection, which runs UpdateCommands, so that this decision about the menu
    // is the later one.
    CheckExecMenu(cell);
}

// Copies the selection to PrevSelList so that the next ShowSelection can erase its frames. It has
// to run before SelList is changed.
void Selection::KeepSelection()
{
    ListState &l = app_.list;
    if (l.selCount() == 0) {
        ensureRoom(l.PrevSelList, 0);
        l.PrevSelList[0] = 0;
        return;
    }
    l.PrevSelList = l.SelList;
}

void Selection::SelectCell(int cell, int shift)
{
    ListState &l = app_.list;
    QVector<int> &sel = l.SelList;
    ensureRoom(sel, 0);
    ensureRoom(l.PrevSelList, 0);
    // Makes the cell the whole selection, keeping the old one for erasing. The other cases fall
    // back to it when a combined selection is not possible.
    auto plain = [&] {
        KeepSelection();
        sel[0] = 0;
        append(sel, cell);
    };

    // 1.
    if (!isMultiSelectable(cell))
        shift = ShiftNone;
    const int n = sel[0];
    switch (shift) {
    case CtrlKey: {
        // 2. Add the cell, or take it out when it is selected.
        for (int k = 1; k <= n; ++k) {
            if (sel[k] == cell) {
                // Just this cell loses its frame; the others remain selected and framed.
                l.PrevSelList = QVector<int>{1, cell};
                // The appended 0 keeps the list's length: {3, 4, 7, 9} without 7 becomes {2, 4, 9,
                // 0}.
                sel.remove(k);
                sel.append(0);
                --sel[0];
                return;
            }
            // A selected cell that cannot be combined gives way to the clicked one.
            if (!isMultiSelectable(sel[k])) {
                plain();
                return;
            }
        }
        append(sel, cell);
        // Nothing was deselected, so there is no frame to erase.
        l.PrevSelList[0] = 0;
        return;
    }
    case ShiftKey | CtrlKey: {
        // 3. Add the run from the anchor to the cell.
        if (n == 0) {
            plain();
            return;
        }
        // The anchor is the cell added last. From {1, 5}, a click on 8 gives {4, 5, 6, 7, 8}; the
        // step is negative when the click lies before the anchor.
        const int anchor = sel[n];
        const int step = cell >= anchor ? 1 : -1;
        for (int c = anchor;; c += step) {
            if (!contains(sel, c)) {
                append(sel, c);
                // By now the list may have grown by part of the run. plain() keeps that longer
                // list, and erasing a frame that was not drawn yet does no harm to the selection.
                if (!isMultiSelectable(c)) {
                    plain();
                    return;
                }
            }
            if (c == cell)
                break;
        }
        l.PrevSelList[0] = 0;
        return;
    }
    case ShiftKey: {
        // 4. The run from the anchor to the cell replaces the selection.
        KeepSelection();
        if (n == 0) {
            plain();
            return;
        }
        const int anchor = sel[n];
        const int step = cell >= anchor ? 1 : -1;
        // Built apart from sel, so that a fallback to plain() still finds the old selection to
        // keep. The run ends with the clicked cell, which becomes the next anchor: {1, 8} and a
        // click on 5 give {4, 8, 7, 6, 5}.
        QVector<int> run{0};
        for (int c = anchor;; c += step) {
            if (!isMultiSelectable(c)) {
                plain();
                return;
            }
            append(run, c);
            if (c == cell)
                break;
        }
        // Keeps the list at least as long as before; the added elements lie behind the count.
        ensureRoom(run, int(sel.size()) - 1);
        sel = run;
        return;
    }
    case ShiftNone:
        plain();
        return;
    // A cell that cannot be combined does not get here with Alt, as its shift state was cleared
    // above.
    default:
        // 5. Alt held: nothing changes.
        return;
    }
}

void Selection::frameCell(int b, bool draw)
{
    const GridWindow &grid = app_.mainWindow().grid();
    const GridState &g = app_.grid;
    const ListState &l = app_.list;
    const QImage &surface = grid.image();
    if (surface.isNull() || b < 0)
        return;
    // A frame lies inside its cell: one in rows a band does not hold draws nothing.
    if (l.ViewKind != int(ViewKindCode::Shelf) && g.GridCols > 0) {
        // The surface may hold just a band of the rows, beginning at imageTop. With cells of 100
        // and 5 columns, cell 12 has its top at 200; in a band from 300 that is -100, and the cell
        // ends where the band begins.
        const int top = (b / g.GridCols) * g.CellSize - grid.imageTop();
        if (top + g.CellSize <= 0 || top >= grid.imageSize().height())
            return;
    }
    const QFontMetrics fm(grid.font(), &surface);
    int x, y, w, h;
    if (l.ViewKind == int(ViewKindCode::Shelf)) {
        if (b >= app_.cat.LstTitleList.size())
            return;
        x = (b % g.GridCols) * ShelfCellWidth + 2;
        y = (b / g.GridCols) * ShelfCellHeight + 2;
        // The frame's outer line lies 2 pixels beyond x + w. With the offset of 2 that is 88,
        // inside the 90 pixel cell.
        w = 84;
        h = ShelfCellHeight - fm.height() - 6;
    } else {
        if (b >= l.cellCount())
            return;
        x = (b % g.GridCols) * g.CellSize;
        y = (b / g.GridCols) * g.CellSize + 2;
        w = g.CellSize - 6;
        h = g.CellSize - fm.height() - 6;
        if (b >= l.DirCount) {
            // With the name hidden under a shown thumbnail, the frame also takes the height
            // otherwise left for the text.
            if (app_.window.Thumbnails && g.HideNames && l.PictList[b - l.DirCount].Shown)
                h = g.CellSize - 6;
        }
    }
    // Erasing works out the rectangle anew, so it meets the drawn lines only while font, cell size
    // and name setting are unchanged.
    if (draw)
        DrawFrame(x, y, w, h);
    else
        EraseFrame(x, y, w, h);
}

void Selection::ShowSelection()
{
    const GridState &g = app_.grid;
    const ListState &l = app_.list;
    if (g.GridCols == 0)
        return;
    // Old frames are erased first, because a cell in both lists must end up framed. The checks
    // against size() guard against a count larger than its list.
    const int previous = l.PrevSelList.isEmpty() ? 0 : l.PrevSelList[0];
    for (int k = 1; k <= previous && k < l.PrevSelList.size(); ++k)
        frameCell(l.PrevSelList[k], false);
    for (int k = 1; k <= l.selCount() && k < l.SelList.size(); ++k)
        frameCell(l.SelList[k], true);
    app_.mainWindow().grid().repaint();
    app_.layout().UpdateCommands();
}

// Draws one frame into the surface without erasing others, repainting or updating commands, unlike
// ShowSelection.
void Selection::FrameIfSelected(int cell)
{
    const ListState &l = app_.list;
    if (app_.grid.GridCols == 0)
        return;
    for (int k = 1; k <= l.selCount() && k < l.SelList.size(); ++k) {
        if (l.SelList[k] == cell) {
            frameCell(cell, true);
            return;
        }
    }
}

namespace {

void raisedFrame(GridWindow &window, int x, int y, int w, int h, const QColor &light, const QColor &shade, const QColor &dark)
{
    QImage &surface = window.image();
    if (surface.isNull())
        return;
    QPainter p(&surface);
    // Coordinates are those of the whole grid; the shift maps them to the band, so y 302 with
    // imageTop 300 lands on 2.
    p.translate(0, -window.imageTop());
    lines::box(p, x, y, x + w, y + h, light);
    lines::vertical(p, x + w + 1, y + 1, y + h + 2, shade);
    lines::horizontal(p, x + 1, x + w + 1, y + h + 1, shade);
    lines::vertical(p, x + w + 2, y + 2, y + h + 3, dark);
    lines::horizontal(p, x + 2, x + w + 2, y + h + 2, dark);
}

} // namespace

void Selection::DrawFrame(int x, int y, int w, int h)
{
    raisedFrame(app_.mainWindow().grid(), x, y, w, h, Qt::white, lines::DarkGrey, Qt::black);
}

// Goes through the same lines as DrawFrame in the grid's grey, so a change to the frame's shape in
// raisedFrame serves both.
void Selection::EraseFrame(int x, int y, int w, int h)
{
    raisedFrame(app_.mainWindow().grid(), x, y, w, h, lines::GridGrey, lines::GridGrey, lines::GridGrey);
}

void Selection::SelectAll()
{
    ListState &l = app_.list;
    KeepSelection();
    QVector<int> &sel = l.SelList;
    ensureRoom(sel, 0);
    sel[0] = 0;
    if (l.ViewKind > 0) {
        for (int c = l.DirCount; c < l.cellCount(); ++c)
            append(sel, c);
    } else {
        const auto &rows = app_.cat.LstTitleList;
        // Rows with codes up to 9 are left out, as in isMultiSelectable.
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r].code > 9)
                append(sel, r);
    }
    ShowSelection();
    if (app_.window.Tab == tab::Picture) {
        // Set before ShowMark so that the mark is shown in its new state.
        app_.playerState.MarkDown = true;
        app_.player().ShowMark();
    }
}

void Selection::CancelAll()
{
    ListState &l = app_.list;
    KeepSelection();
    ensureRoom(l.SelList, 0);
    // Clearing the count is enough; the cells behind it are no longer looked at.
    l.SelList[0] = 0;
    ShowSelection();
    if (app_.window.Tab == tab::Picture) {
        app_.playerState.MarkDown = false;
        app_.player().ShowMark();
    }
}

// Enables the exec menu when the picture's type has an external program. For a folder cell or one
// outside the list the menu stays as it was.
void Selection::CheckExecMenu(int cell)
{
    const ListState &l = app_.list;
    if (cell < l.DirCount || cell >= l.cellCount())
        return;
    CommandWindow &commands = app_.mainWindow().commands();
    const QString exec = QStringLiteral("mnuExec");
    int row = l.PictList[cell - l.DirCount].TypeNo;
    if (row >= TypeNoArchive) {
        if (!app_.core.LhaReady) {
            commands.setMenuEnabled(exec, false);
            return;
        }
        // Types from TypeNoArchive up share the table rows of the plain types: TypeNoArchive + 3
        // uses row 3. They also need LhaReady.
        row -= TypeNoArchive;
    }
    const TypeTableState &t = app_.types;
    // The row is checked against both ends before it indexes the table, so an unknown type
    // disables the menu.
    commands.setMenuEnabled(exec, row >= 0 && row < TypeRows && !t.TypeTable[row].ExtProgram.isEmpty());
}

} // namespace lv
