/*
 * Answers the program's dialogs from queues the test filled and records each request. When a queue
 * is empty, a message box gets a default answer and a file dialog counts as cancelled, so nothing
 * waits for a user.
 */
#include "ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>

namespace lv::test {

MsgAnswer ScriptedDialogs::message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &)
{
    // Recorded before the callback runs, so whileAsking already finds this question in the list.
    asked.append({text, buttons, icon});
    if (whileAsking)
        whileAsking(text);
    // Looked at after the callback, which may therefore still queue the answer to this very box.
    if (!answers.isEmpty())
        return answers.dequeue();
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    }
    return MsgAnswer::Ok;
}

QString ScriptedDialogs::openFile(const FileDialogRequest &request)
{
    fileRequests.append(request);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString ScriptedDialogs::saveFile(const FileDialogRequest &request) { return openFile(request); }
QString ScriptedDialogs::chooseFolder(const FileDialogRequest &request) { return openFile(request); }

void ScriptedDialogs::activate(QDialog &form)
{
    // sendEvent delivers at once, so the form's activation work is done when this returns.
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activation);
}

void ScriptedDialogs::showModal(QDialog &form)
{
    if (onModal)
        onModal(form);
    else
        activate(form);
}

void ScriptedDialogs::setBusyPointer(bool busy)
{
    // Matched calls bring the depth back to 0; busyCalls counts the switches to busy and never
    // falls.
    busyDepth += busy ? 1 : -1;
    if (busy)
        ++busyCalls;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList t;
    for (const AskedMessage &m : asked)
        t.append(m.text);
    return t;
}

} // namespace lv::test
