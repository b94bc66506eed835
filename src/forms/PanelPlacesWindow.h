#pragma once
// The main window's PlacesWindow over its widgets.
#include "browser/PlacesWindow.h"

#include <QVector>

class QTreeWidgetItem;

namespace lv {

class FrmPanel;

class PanelPlacesWindow final : public PlacesWindow
{
public:
    explicit PanelPlacesWindow(FrmPanel &panel) : f_(panel) {}

    void insertPlaceRow(int row, const QString &text, int code) override;
    void removePlaceRow(int row) override;
    void clearPlaceRows() override;
    void showPlaceRow(int row) override;
    void showTab(int tab) override;
    void addTreeNodes(int parent, int first, const QStringList &texts) override;
    void removeLastTreeNode() override;
    void clearTree() override;
    void expandTreeNode(int node) override;
    void setTreeNodeText(int node, const QString &text) override;
    void showFilterPanel(bool shown) override;
    void setFilterRows(const QStringList &texts) override;
    void setFilterRow(int row, const QString &text, bool on) override;
    int filterCurrentRow() const override;
    void setFilterCurrentRow(int row) override;
    void setFilterPattern(const QString &pattern) override;
    QString filterPattern() const override;

    // The number of a node of the tree (-1 for none), as the tree's events pass it on.
    static int nodeOf(const QTreeWidgetItem *item);

private:
    FrmPanel &f_;
    QVector<QTreeWidgetItem *> nodes_;   // the tree's items by node number
};

} // namespace lv
