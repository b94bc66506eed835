#include "browser/TypeFilter.h"

#include "browser/FolderLister.h"
#include "browser/Navigator.h"
#include "browser/PlacesWindow.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "core/CommandWindow.h"
#include "core/MainWindow.h"
#include "viewer/WindowLayout.h"

namespace lv {

namespace {

const QChar Off = u'□';
const QChar On = u'■';

// Every browser toolbar button from the one after the spacer under the place list to the one
// before `dub`.
const QString FirstHeldButton = QStringLiteral("upFolder");
const QString LastHeldButton = QStringLiteral("find");

} // namespace

bool TypeFilter::isShown() const { return shown_; }

void TypeFilter::setRow(int row, bool on)
{
    if (row < 0 || row >= rows_.size())
        return;
    // Only the first character changes; the description stays as the type table made it.
    QString &text = rows_[row];
    if (text.isEmpty())
        text = QString(Off);
    text[0] = on ? On : Off;
    on_[row] = on;
    app_.mainWindow().places().setFilterRow(row, text, on);
}

bool TypeFilter::rowIsOn(int row) const { return row >= 0 && row < on_.size() && on_[row]; }

void TypeFilter::Show()
{
    App &a = app_;
    PlacesWindow &w = a.mainWindow().places();
    const TypeTableState &t = a.types;
    // The rows follow the type table: rebuilt when rows came or went since the last opening.
    if (rows_.size() != t.TypeLast + 1) {
        rows_.clear();
        for (int row = 0; row <= t.TypeLast; ++row)
            rows_.append(t.LstSearchPat.value(row, QString(Off)));
        on_ = QVector<bool>(rows_.size(), false);
        w.setFilterRows(rows_);
    }
    for (int row = 0; row <= t.TypeLast; ++row)
        setRow(row, t.TypeTable[row].Selected != 0);
    w.setFilterPattern(a.cfg.SearchPat);
    w.showFilterPanel(true);
    shown_ = true;
    // Held off until the panel closes, whatever a command meanwhile enables (select all, ...).
    a.mainWindow().commands().holdButtons(Toolbar::Browser, FirstHeldButton, LastHeldButton, true);
}

void TypeFilter::FlipRow(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    // A row showing "□" turns on; any other turns off.
    setRow(row, rows_[row].startsWith(Off));
}

void TypeFilter::FlipSelectedRow()
{
    PlacesWindow &w = app_.mainWindow().places();
    if (rows_.isEmpty())
        return;
    int row = w.filterCurrentRow();
    if (row < 0) {
        row = 0;
        w.setFilterCurrentRow(0);
    }
    FlipRow(row);
}

void TypeFilter::SelectAll()
{
    const TypeTableState &t = app_.types;
    const int rows = int(rows_.size());
    for (int row = 0; row < rows; ++row)
        setRow(row, true);
    for (int row = 0; row < rows && row <= t.TypeLast; ++row) {
        for (int earlier = 0; earlier < row; ++earlier) {
            if (rowIsOn(earlier) && t.TypeTable[earlier].Ext == t.TypeTable[row].Ext) {
                setRow(row, false);
                break;
            }
        }
    }
}

void TypeFilter::close()
{
    app_.mainWindow().places().showFilterPanel(false);
    shown_ = false;
    app_.mainWindow().commands().holdButtons(Toolbar::Browser, FirstHeldButton, LastHeldButton, false);
    app_.layout().UpdateCommands();
}

void TypeFilter::Ok()
{
    App &a = app_;
    TypeTableState &t = a.types;
    close();
    for (int row = 0; row <= t.TypeLast; ++row)
        t.TypeTable[row].Selected = rowIsOn(row) ? -1 : 0;
    // Susie rows stand ahead of GV rows: of two rows for one extension the earlier one stays.
    bool dropped = false;
    for (int i = 0; i <= t.TypeLast; ++i) {
        if (!rowIsOn(i))
            continue;
        for (int j = i + 1; j <= t.TypeLast; ++j) {
            if (rowIsOn(j) && t.TypeTable[j].Ext == t.TypeTable[i].Ext) {
                t.TypeTable[j].Selected = 0;
                dropped = true;
            }
        }
    }
    if (dropped)
        a.dialogs().message(QStringLiteral("Susie 32bit Plug-inとGVで表示ファイルが重複しましたのでGV側を削除しました。"), MsgButtons::Ok,
                            MsgIcon::Information);
    const QString pattern = a.mainWindow().places().filterPattern();
    a.cfg.SearchPat = pattern.isEmpty() ? QStringLiteral("*") : pattern;
    // Albums and the shelf keep what they show; the next folder listing uses the new choice.
    if (a.list.ViewKind == int(ViewKindCode::Folder)) {
        a.lister().GetDirList(QStringLiteral("PictureReDraw"));
        a.sheet().LoadFolderSheet(QStringLiteral("PictureReDraw"));
        a.navigator().drawBrowser();
    }
}

void TypeFilter::Cancel() { close(); }

} // namespace lv
