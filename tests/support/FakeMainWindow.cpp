/*
 * Holds the recording methods of the fake parts that need more than a plain assignment. Row, panel
 * and node numbers are mostly checked here, and one outside its list is ignored or moved to the
 * nearest end. Reloading the copy form starts its record afresh.
 */
#include "FakeMainWindow.h"

#include <algorithm>

namespace lv::test {

void FakeStatusWindow::setSimpleText(const QString &text)
{
    simpleText = text;
    simpleTexts << text;
}

void FakeStatusWindow::setPanelText(int panel, const QString &text)
{
    // Panels are numbered from 1, so panel 3 is panels[2].
    if (panel >= 1 && panel <= panels.size())
        panels[panel - 1] = text;
}

void FakePlacesWindow::insertPlaceRow(int row, const QString &text, int code)
{
    rows.insert(std::clamp<qsizetype>(row, 0, rows.size()), Row{text, code});
}

void FakePlacesWindow::removePlaceRow(int row)
{
    if (row >= 0 && row < rows.size())
        rows.removeAt(row);
}

void FakePlacesWindow::addTreeNodes(int parent, int first, const QStringList &texts)
{
    // Numbers skipped over become empty nodes with parent -1: two texts from node 3 on an empty
    // tree give five nodes, 0 to 2 empty.
    if (treeNodes.size() < first + texts.size())
        treeNodes.resize(first + texts.size(), TreeNode{-1, QString()});
    for (int i = 0; i < texts.size(); ++i)
        treeNodes[first + i] = TreeNode{parent, texts[i]};
}

void FakePlacesWindow::removeLastTreeNode()
{
    if (!treeNodes.isEmpty())
        treeNodes.removeLast();
}

void FakePlacesWindow::setTreeNodeText(int node, const QString &text)
{
    if (node >= 0 && node < treeNodes.size())
        treeNodes[node].text = text;
}

void FakePlacesWindow::setFilterRows(const QStringList &texts)
{
    filterTexts = texts;
    filterOn = QList<bool>(texts.size(), false);
}

void FakePlacesWindow::setFilterRow(int row, const QString &text, bool on)
{
    if (row < 0 || row >= filterTexts.size())
        return;
    filterTexts[row] = text;
    filterOn[row] = on;
}

// The whole record is reset, the count of shows included; the callback is a parameter and so
// survives.
void FakeCopyWindow::load(std::function<void()> onActivation)
{
    *this = FakeCopyWindow{};
    loaded = true;
    activated = std::move(onActivation);
}

void FakeCopyWindow::showModal(Dialogs &)
{
    ++shows;
    // Runs before showModal returns, so the caller finds the work done by the callback.
    if (activated)
        activated();
}

bool FakeCopyWindow::hasLine(const QString &text) const
{
    return std::any_of(lines.cbegin(), lines.cend(), [&text](const Line &l) { return l.text == text; });
}

QString FakeCommandWindow::id(Toolbar bar, const QString &key)
{
    return (bar == Toolbar::Player ? QStringLiteral("Player/") : QStringLiteral("Browser/")) + key;
}

} // namespace lv::test
