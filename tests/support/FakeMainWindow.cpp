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

QString FakeCommandWindow::id(Toolbar bar, const QString &key)
{
    return (bar == Toolbar::Player ? QStringLiteral("Player/") : QStringLiteral("Browser/")) + key;
}

} // namespace lv::test
