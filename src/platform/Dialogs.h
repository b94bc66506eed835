#pragma once
// Every message box, file dialog, beep and hourglass pointer goes through this interface,
// so that tests can answer them and read their texts.
#include <QString>

class QDialog;

namespace lv {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct FileDialogRequest {
    QString title;
    QString startFolder;
    QString fileName;   // suggested name
    QString filter;     // Qt filter text, e.g. "ｱﾙﾊﾞﾑ (*.lvl)"
    QString defaultSuffix;      // added by a Save dialog to a name typed without one ("lvl")
    bool executables = false;   // offer only files that can be run (and folders)
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual MsgAnswer message(const QString &text, MsgButtons buttons = MsgButtons::Ok,
                              MsgIcon icon = MsgIcon::None, const QString &title = {}) = 0;
    // Returns the chosen path, "" when cancelled.
    virtual QString openFile(const FileDialogRequest &request) = 0;
    virtual QString saveFile(const FileDialogRequest &request) = 0;
    virtual QString chooseFolder(const FileDialogRequest &request) = 0;
    // Shows a form modally and returns when it is closed; the form's work starts when it is
    // activated (QEvent::WindowActivate). The window code calls it; the forms are its own.
    virtual void showModal(QDialog &form) = 0;
    virtual void beep() = 0;
    // The hourglass pointer over the program's windows; calls nest.
    virtual void setBusyPointer(bool busy) = 0;

    // Convenience for the program's recurring questions.
    bool retryCancel(const QString &text) { return message(text, MsgButtons::RetryCancel, MsgIcon::Exclamation) == MsgAnswer::Retry; }
    void ok(const QString &text, MsgIcon icon = MsgIcon::None) { message(text, MsgButtons::Ok, icon); }
};

// Restores the pointer when the work is done, however it ends.
class BusyPointer
{
public:
    explicit BusyPointer(Dialogs &d) : d_(d) { d_.setBusyPointer(true); }
    ~BusyPointer() { d_.setBusyPointer(false); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    Dialogs &d_;
};

} // namespace lv
