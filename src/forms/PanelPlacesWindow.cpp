#include "forms/PanelPlacesWindow.h"

#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace lv {

void PanelPlacesWindow::insertPlaceRow(int row, const QString &text, int code) { f_.CmbCDList->insertItem(row, text, code); }
void PanelPlacesWindow::removePlaceRow(int row) { f_.CmbCDList->removeItem(row); }
void PanelPlacesWindow::clearPlaceRows() { f_.CmbCDList->clear(); }
void PanelPlacesWindow::showPlaceRow(int row) { f_.CmbCDList->setCurrentIndex(row); }
void PanelPlacesWindow::showTab(int tab) { f_.SSTabPanel->setTab(tab); }

void PanelPlacesWindow::showFilterPanel(bool shown)
{
    QWidget *const panel[] = {f_.LblName, f_.TxtSearchPat, f_.LblExt, f_.LstSearchPat, f_.CmdOK, f_.CmdCancel, f_.CmdAll};
    if (shown)
        f_.SSTabPanel->hide();
    for (QWidget *w : panel)
        w->setVisible(shown);
    if (!shown)
        f_.SSTabPanel->show();
}

void PanelPlacesWindow::setFilterRows(const QStringList &texts)
{
    f_.LstSearchPat->clear();
    f_.LstSearchPat->addItems(texts);
}

void PanelPlacesWindow::setFilterRow(int row, const QString &text, bool on)
{
    QListWidgetItem *item = f_.LstSearchPat->item(row);
    if (!item)
        return;
    item->setText(text);
    item->setData(Qt::UserRole, on ? -1 : 0);
}

int PanelPlacesWindow::filterCurrentRow() const { return f_.LstSearchPat->currentRow(); }
void PanelPlacesWindow::setFilterCurrentRow(int row) { f_.LstSearchPat->setCurrentRow(row); }
void PanelPlacesWindow::setFilterPattern(const QString &pattern) { f_.TxtSearchPat->setText(pattern); }
QString PanelPlacesWindow::filterPattern() const { return f_.TxtSearchPat->text(); }

} // namespace lv
