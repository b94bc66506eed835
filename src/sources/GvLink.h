#pragma once
// The link to the helper viewer GV: starting it, sending it commands and waiting until it is done.
#include <QString>
#include <functional>
#include <memory>

namespace lv {

class App;
class LocalConversation;

class GvLink
{
public:
    using ConversationFactory = std::function<std::unique_ptr<LocalConversation>()>;
    GvLink(App &app, ConversationFactory factory);

    bool GvLaunch();
    void GvExecute(const QString &command);
    // Opens a picture in GV and takes it from the clipboard into the load buffer.
    void GvOpen(const QString &path);

    // The last answer to "DIBRequest" (the text box the answers once arrived in).
    const QString &TxtDDE() const { return txtDDE_; }

    // "FileOpen(...)" / "FileOpenEx(...,R)" for a path; "" when the path cannot be sent safely.
    static QString openCommand(const QString &path);

    static constexpr int ExecuteTimeoutMs = 5000;
    static constexpr int ExecuteRequests = 3;
    static constexpr int OpenTimeoutMs = 500;
    static constexpr int OpenRounds = 360;

private:
    App &app_;
    ConversationFactory factory_;
    QString txtDDE_;
};

} // namespace lv
