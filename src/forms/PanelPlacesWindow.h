#pragma once
// The main window's PlacesWindow over its widgets.
#include "browser/PlacesWindow.h"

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
    void showFilterPanel(bool shown) override;
    void setFilterRows(const QStringList &texts) override;
    void setFilterRow(int row, const QString &text, bool on) override;
    int filterCurrentRow() const override;
    void setFilterCurrentRow(int row) override;
    void setFilterPattern(const QString &pattern) override;
    QString filterPattern() const override;

private:
    FrmPanel &f_;
};

} // namespace lv
