/*
 * Works the list of places, the folder tree, the tabs and the filter panel for code that knows
 * only row and node numbers. nodes_ leads from a node number to its tree item, and the item
 * carries the same number as data, so adding, removing and clearing must keep both in step. The
 * tree owns the items; nodes_ merely points at them.
 */
#include "forms/PanelPlacesWindow.h"

#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace lv {

void PanelPlacesWindow::insertPlaceRow(int row, const QString &text, int code) { f_.CmbCDList->insertItem(row, text, code); }
void PanelPlacesWindow::removePlaceRow(int row) { f_.CmbCDList->removeItem(row); }
void PanelPlacesWindow::clearPlaceRows() { f_.CmbCDList->clear(); }
void PanelPlacesWindow::showPlaceRow(int row) { f_.CmbCDList->setCurrentIndex(row); }
void PanelPlacesWindow::showTab(int tab) { f_.SSTabPanel->setTab(tab); }

namespace {
// Items carry their node number in this role of column 0.
constexpr int NodeRole = Qt::UserRole;
} // namespace

int PanelPlacesWindow::nodeOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, NodeRole).toInt() : -1;
}

void PanelPlacesWindow::addTreeNodes(int parent, int first, const QStringList &texts)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(texts.size());
    // Numbering starts at first: with first 5 and three texts the new nodes are 5, 6 and 7.
    // Resizing changes only this list and deletes no tree item.
    nodes_.resize(first);
    for (const QString &text : texts) {
        auto *item = new QTreeWidgetItem(QStringList{text});
        item->setData(0, NodeRole, int(nodes_.size()));
        nodes_.append(item);
        items.append(item);
    }
    // A negative parent means the top level. The items go in as one batch, which spares the tree
    // an insertion for each.
    if (parent < 0)
        f_.TVDirList->addTopLevelItems(items);
    else
        nodes_[parent]->addChildren(items);
}

void PanelPlacesWindow::removeLastTreeNode()
{
    // Deleting an item takes it out of its tree and deletes its children with it. Children are
    // numbered after their parent, so the last node has none left in nodes_.
    if (!nodes_.isEmpty())
        delete nodes_.takeLast();
}

void PanelPlacesWindow::clearTree()
{
    // The pointers are dropped first, since clear() deletes the items behind them.
    nodes_ = {};
    f_.TVDirList->clear();
}

void PanelPlacesWindow::expandTreeNode(int node) { nodes_[node]->setExpanded(true); }
void PanelPlacesWindow::setTreeNodeText(int node, const QString &text) { nodes_[node]->setText(0, text); }

void PanelPlacesWindow::showFilterPanel(bool shown)
{
    QWidget *const panel[] = {f_.LblName, f_.TxtSearchPat, f_.LblExt, f_.LstSearchPat, f_.CmdOK, f_.CmdCancel, f_.CmdAll};
    // The tabs go before the filter panel appears and return after it has gone, so the two do not
    // show together.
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
    // The mark for on is -1, not 1, so a reader should test for nonzero.
    item->setData(Qt::UserRole, on ? -1 : 0);
}

int PanelPlacesWindow::filterCurrentRow() const { return f_.LstSearchPat->currentRow(); }
void PanelPlacesWindow::setFilterCurrentRow(int row) { f_.LstSearchPat->setCurrentRow(row); }
void PanelPlacesWindow::setFilterPattern(const QString &pattern) { f_.TxtSearchPat->setText(pattern); }
QString PanelPlacesWindow::filterPattern() const { return f_.TxtSearchPat->text(); }

} // namespace lv
