/*
 * Drives the progress form of a copy: load creates it, showModal hands it to the dialogs, and
 * other calls fill its list, move its bar and keep the started and stop flags on it. load must
 * come first, since most methods use the form untested; started, stopRequested and mayClose also
 * answer without one.
 */
#include "forms/PanelCopyWindow.h"

#include "forms/FrmDub.h"
#include "forms/FrmPanel.h"
#include "platform/Dialogs.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace lv {

// Deleting null does nothing, so this also holds when the main window has deleted the form first.
PanelCopyWindow::~PanelCopyWindow() { delete dub_.data(); }

void PanelCopyWindow::load(std::function<void()> activated)
{
    // A form from an earlier load goes first, and its lines and flags with it.
    delete dub_.data();
    dub_ = new FrmDub(f_.twips(), &f_);
    dub_->activated = std::move(activated);
}

void PanelCopyWindow::showModal(Dialogs &dialogs) { dialogs.showModal(*dub_); }
int PanelCopyWindow::lineCount() const { return dub_->LstCopyFile->count(); }

bool PanelCopyWindow::hasLine(const QString &text) const
{
    return !dub_->LstCopyFile->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty();
}

void PanelCopyWindow::addLine(const QString &text, int pict)
{
    auto *item = new QListWidgetItem(text, dub_->LstCopyFile);
    item->setData(Qt::UserRole, pict);
}

QString PanelCopyWindow::lineText(int line) const { return dub_->LstCopyFile->item(line)->text(); }
// A closing line stores no number, so it reads as 0 here.
int PanelCopyWindow::linePict(int line) const { return dub_->LstCopyFile->item(line)->data(Qt::UserRole).toInt(); }
void PanelCopyWindow::setLineText(int line, const QString &text) { dub_->LstCopyFile->item(line)->setText(text); }

void PanelCopyWindow::addClosingLine(const QString &text)
{
    dub_->LstCopyFile->addItem(text);
    dub_->LstCopyFile->scrollToBottom();
}

void PanelCopyWindow::setProgressRange(int maximum) { dub_->PBarCount->setRange(0, maximum); }
void PanelCopyWindow::setProgressValue(int value) { dub_->PBarCount->setValue(value); }

void PanelCopyWindow::setStopEnabled(bool enabled) { dub_->cmdStop->setEnabled(enabled); }
void PanelCopyWindow::setCloseEnabled(bool enabled) { dub_->cmdClose->setEnabled(enabled); }

bool PanelCopyWindow::started() const { return dub_ && dub_->Started; }
void PanelCopyWindow::setStarted() { dub_->Started = true; }
bool PanelCopyWindow::stopRequested() const { return dub_ && dub_->StopRequested; }
void PanelCopyWindow::requestStop() { dub_->StopRequested = true; }
// Without a form, nothing holds up the closing.
bool PanelCopyWindow::mayClose() const { return !dub_ || dub_->mayClose(); }

} // namespace lv
