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

private:
    FrmPanel &f_;
};

} // namespace lv
