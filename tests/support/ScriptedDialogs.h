#pragma once
// Dialogs that answer from a script and record what the program asked, so that a test can say
// "the listing asked 'X ﾄﾞﾗｲﾌﾞが準備されていません。', answered Cancel".
#include "platform/Dialogs.h"

#include <QQueue>
#include <QStringList>
#include <functional>

namespace lv::test {

struct AskedMessage {
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
};

class ScriptedDialogs : public Dialogs
{
public:
    // Answers for the next message boxes, in order; without one a box gets its first button
    // (OK, Yes or Retry) — except Retry/Cancel, which gets Cancel so that no test loops forever.
    QQueue<MsgAnswer> answers;
    QQueue<QString> fileAnswers;   // for open/save/folder dialogs; "" = cancelled

    // What a modal form does while it is "shown": by default it is activated once (its work
    // runs) and then counts as closed. A test may act on the form instead, before and after
    // activating it with activate().
    std::function<void(QDialog &)> onModal;
    static void activate(QDialog &form);
    // Runs while a message box is up, as the events that a real box lets through would.
    std::function<void(const QString &text)> whileAsking;

    QList<AskedMessage> asked;
    QList<FileDialogRequest> fileRequests;
    int beeps = 0;
    int busyDepth = 0;
    int busyCalls = 0;

    MsgAnswer message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title) override;
    QString openFile(const FileDialogRequest &request) override;
    QString saveFile(const FileDialogRequest &request) override;
    QString chooseFolder(const FileDialogRequest &request) override;
    void showModal(QDialog &form) override;
    void beep() override { ++beeps; }
    void setBusyPointer(bool busy) override;

    QStringList texts() const;
};

} // namespace lv::test
