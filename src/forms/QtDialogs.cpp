/*
 * Carries out the program's dialog requests with Qt's own boxes, opened over the shared parent_.
 * Each request blocks in a nested event loop until the user is done, and the file and folder
 * choosers report a cancelled dialog as an empty string. The override cursor is shared with
 * setBusyPointer, so message covers a busy pointer only while its box is open.
 */
#include "forms/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace lv {

// Translates the neutral enums to Qt's on the way in and the pressed button back on the way out. A
// result without a case of its own comes back as Cancel.
MsgAnswer QtDialogs::message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    QMessageBox box(parent_);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Lumivue") : title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    case MsgButtons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    case MsgButtons::AbortRetryIgnore: box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore); break;
    }
    // A message box must show the arrow, whatever long work around it set.
    const bool overridden = QGuiApplication::overrideCursor() != nullptr;
    // Override cursors form a stack: the arrow is pushed here and popped after exec, which brings
    // back the pointer that was set before. Without an override nothing is pushed, so nothing may
    // be popped.
    if (overridden)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    if (overridden)
        QGuiApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Abort: return MsgAnswer::Abort;
    case QMessageBox::Ignore: return MsgAnswer::Ignore;
    default: return MsgAnswer::Cancel;
    }
}

QString QtDialogs::openFile(const FileDialogRequest &r)
{
    if (r.executables) {
        // Programs carry no extension here: the dialog shows what may be run.
        QFileDialog dialog(parent_, r.title, r.startFolder, r.filter);
        // A dialog object is needed because the static getOpenFileName takes no QDir filter.
        // ExistingFile limits the answer to one file that exists.
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
    }
    // The two parts are joined as they stand, so startFolder must end in '/' when a file name is
    // given: "/a/" and "b.jpg" give "/a/b.jpg".
    return QFileDialog::getOpenFileName(parent_, r.title, r.fileName.isEmpty() ? r.startFolder : r.startFolder + r.fileName, r.filter);
}

QString QtDialogs::saveFile(const FileDialogRequest &r)
{
    // The dialog adds the suffix itself, so that its question about replacing a file asks
    // about the file that will be written.
    QFileDialog dialog(parent_, r.title, r.fileName.isEmpty() ? r.startFolder : r.startFolder + r.fileName, r.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Only a name typed without a suffix gets this one: with "jpg", "cat" becomes "cat.jpg", while
    // "cat.png" stays as it is.
    dialog.setDefaultSuffix(r.defaultSuffix);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
}

QString QtDialogs::chooseFolder(const FileDialogRequest &r)
{
    return QFileDialog::getExistingDirectory(parent_, r.title, r.startFolder);
}

void QtDialogs::showModal(QDialog &form)
{
    // A form that already has a parent keeps it. The window flags are passed again because
    // setParent with the parent alone would clear them and turn the dialog into a plain child
    // widget.
    if (!form.parentWidget() && parent_)
        form.setParent(parent_, form.windowFlags());
    form.exec();
}

void QtDialogs::beep() { QApplication::beep(); }

// Each true pushes a wait cursor and each false pops one, so calls must pair up: after two true
// calls, one false still leaves the pointer busy.
void QtDialogs::setBusyPointer(bool busy)
{
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace lv
