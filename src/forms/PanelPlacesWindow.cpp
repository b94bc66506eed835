#include "forms/PanelPlacesWindow.h"

#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QComboBox>

namespace lv {

void PanelPlacesWindow::insertPlaceRow(int row, const QString &text, int code) { f_.CmbCDList->insertItem(row, text, code); }
void PanelPlacesWindow::removePlaceRow(int row) { f_.CmbCDList->removeItem(row); }
void PanelPlacesWindow::clearPlaceRows() { f_.CmbCDList->clear(); }
void PanelPlacesWindow::showPlaceRow(int row) { f_.CmbCDList->setCurrentIndex(row); }
void PanelPlacesWindow::showTab(int tab) { f_.SSTabPanel->setTab(tab); }

} // namespace lv
