/*
 * Implements the Dialogs interface with Qt widgets; the main window is handed in later, since the
 * dialogs can exist before it.
 */
#pragma once
// The real dialogs: QMessageBox, QFileDialog, the application's beep and override cursor.
#include "platform/Dialogs.h"

class QWidget;

namespace lv {

class QtDialogs : public Dialogs
{
public:
    void setParentWindow(QWidget *w) { parent_ = w; }

    MsgAnswer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title) override;
    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    QString chooseFolder(const FileDialogRequest &request) override;
    void showModal(QDialog &form) override;
    void beep() override;
    void setBusyPointer(bool busy) override;

private:
    // Not owned. While it is null, boxes open without a parent; once set, the widget must outlive
    // later dialog calls.
    QWidget *parent_ = nullptr;
};

} // namespace lv
