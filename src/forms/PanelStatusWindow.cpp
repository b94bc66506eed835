/*
 * Passes status requests on to the panel's status bar and progress bar, which take turns: showing
 * one hides the other. Texts and progress values go to the widgets whether or not these are
 * showing.
 */
#include "forms/PanelStatusWindow.h"

#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"

#include <QProgressBar>

namespace lv {

void PanelStatusWindow::showStatusBar()
{
    f_.ProgressBar->hide();
    f_.StatusBar->show();
}

void PanelStatusWindow::showProgressBar()
{
    f_.StatusBar->hide();
    f_.ProgressBar->show();
}

// Tells whether the bar itself was hidden, whatever the state of the main window around it.
bool PanelStatusWindow::statusBarShown() const { return !f_.StatusBar->isHidden(); }
bool PanelStatusWindow::progressBarShown() const { return !f_.ProgressBar->isHidden(); }
void PanelStatusWindow::setSimple(bool simple) { f_.StatusBar->setSimple(simple); }
bool PanelStatusWindow::isSimple() const { return f_.StatusBar->isSimple(); }
void PanelStatusWindow::setSimpleText(const QString &text) { f_.StatusBar->setSimpleText(text); }
void PanelStatusWindow::setPanelText(int panel, const QString &text) { f_.StatusBar->setPanelText(panel, text); }
QString PanelStatusWindow::panelText(int panel) const { return f_.StatusBar->panelText(panel); }
void PanelStatusWindow::setProgressMaximum(int maximum) { f_.ProgressBar->setMaximum(maximum); }
int PanelStatusWindow::progressMaximum() const { return f_.ProgressBar->maximum(); }
void PanelStatusWindow::setProgressValue(int value) { f_.ProgressBar->setValue(value); }
int PanelStatusWindow::progressValue() const { return f_.ProgressBar->value(); }
// With painting off, setProgressValue() still moves the value but nothing is drawn; turning it on
// again makes Qt repaint the bar.
void PanelStatusWindow::setProgressPainting(bool paintEachValue) { f_.ProgressBar->setUpdatesEnabled(paintEachValue); }

} // namespace lv
