#pragma once
// The client side of a conversation with GV over a local socket (see GvProtocol.h).
#include <QString>
#include <memory>

class QLocalSocket;

namespace lv {

class LocalConversation
{
public:
    LocalConversation();
    virtual ~LocalConversation();

    // Connects, waiting at most `timeoutMs`; false when no server of our own user answers.
    virtual bool open(int timeoutMs);
    virtual void close();
    // Sends a command; false when the link is not open or the write failed.
    virtual bool execute(const QString &command);
    // Asks for an item and waits up to `timeoutMs` for its value; "" when none came.
    virtual QString request(const QString &item, int timeoutMs);

private:
    std::unique_ptr<QLocalSocket> socket_;
};

} // namespace lv
