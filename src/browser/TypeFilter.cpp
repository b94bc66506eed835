#include "browser/TypeFilter.h"

#include "browser/FolderLister.h"
#include "browser/Navigator.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "viewer/WindowLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace lv {

namespace {

const QChar Off = u'□';
const QChar On = u'■';

// Every browser toolbar button but the spacer under the place list (1) and `dub` (23).
constexpr int FirstLockedButton = 2;
constexpr int LastLockedButton = 22;

QList<QWidget *> panelWidgets(FrmPanel &f)
{
    return {f.LblName, f.TxtSearchPat, f.LblExt, f.LstSearchPat, f.CmdOK, f.CmdCancel, f.CmdAll};
}

} // namespace

bool TypeFilter::isShown() const { return !app_.panel().LstSearchPat->isHidden(); }

void TypeFilter::setRow(int row, bool on)
{
    QListWidgetItem *item = app_.panel().LstSearchPat->item(row);
    if (!item)
        return;
    // Only the first character changes; the description stays as the type table made it.
    QString text = item->text();
    if (text.isEmpty())
        text = QString(Off);
    text[0] = on ? On : Off;
    item->setText(text);
    item->setData(Qt::UserRole, on ? -1 : 0);
}

bool TypeFilter::rowIsOn(int row) const
{
    const QListWidgetItem *item = app_.panel().LstSearchPat->item(row);
    return item && item->data(Qt::UserRole).toInt() != 0;
}

void TypeFilter::Show()
{
    App &a = app_;
    FrmPanel &f = a.panel();
    QListWidget &list = *f.LstSearchPat;
    const TypeTableState &t = a.types;
    // The rows follow the type table: rebuilt when rows came or went since the last opening.
    if (list.count() != t.TypeLast + 1) {
        list.clear();
        for (int row = 0; row <= t.TypeLast; ++row)
            list.addItem(t.LstSearchPat.value(row, QString(Off)));
    }
    for (int row = 0; row <= t.TypeLast; ++row)
        setRow(row, t.TypeTable[row].Selected != 0);
    f.TxtSearchPat->setText(a.cfg.SearchPat);
    f.SSTabPanel->hide();
    for (QWidget *w : panelWidgets(f))
        w->show();
    // Held off until the panel closes, whatever a command meanwhile enables (select all, ...).
    f.Toolbar->setLocked(FirstLockedButton, LastLockedButton, true);
}

void TypeFilter::FlipRow(int row)
{
    if (row < 0 || row >= app_.panel().LstSearchPat->count())
        return;
    // A row showing "□" turns on; any other turns off.
    setRow(row, app_.panel().LstSearchPat->item(row)->text().startsWith(Off));
}

void TypeFilter::FlipSelectedRow()
{
    QListWidget &list = *app_.panel().LstSearchPat;
    if (list.count() == 0)
        return;
    int row = list.currentRow();
    if (row < 0) {
        row = 0;
        list.setCurrentRow(0);
    }
    FlipRow(row);
}

void TypeFilter::SelectAll()
{
    const TypeTableState &t = app_.types;
    const int rows = app_.panel().LstSearchPat->count();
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
    FrmPanel &f = app_.panel();
    for (QWidget *w : panelWidgets(f))
        w->hide();
    f.SSTabPanel->show();
    f.Toolbar->setLocked(FirstLockedButton, LastLockedButton, false);
    for (int pos = FirstLockedButton; pos <= LastLockedButton; ++pos)
        f.Toolbar->setButtonEnabled(pos, true);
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
    const QString pattern = a.panel().TxtSearchPat->text();
    a.cfg.SearchPat = pattern.isEmpty() ? QStringLiteral("*") : pattern;
    // Albums and the shelf keep what they show; the next folder listing uses the new choice.
    if (a.list.ViewKind == int(ViewKindCode::Folder)) {
        if (a.lister().GetDirList(QStringLiteral("PictureReDraw")) && a.cache().LoadFolderSheet(QStringLiteral("PictureReDraw")))
            a.navigator().drawBrowser();
    }
}

void TypeFilter::Cancel() { close(); }

} // namespace lv
