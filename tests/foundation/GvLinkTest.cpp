// The conversation with GV: the client over a local socket, and the commands GvLink sends.
#include "AppSandbox.h"

#include "platform/GvProtocol.h"
#include "platform/LocalConversation.h"
#include "sources/GvLink.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace lv;
using namespace lv::test;

namespace {

// A conversation that records what is sent and answers requests from a script.
struct FakeLog {
    // The log lives outside the conversation, held by shared_ptr, so a test can read it after
    // GvLink has dropped the conversation that wrote to it.
    QStringList executed;
    int requests = 0;
    int opens = 0;
    // Answers are taken from the front; once the list is empty every further request gets "NG".
    QStringList answers;   // one per request; "OK" or "NG"
    bool refuse = false;
};

// All four calls of the client are overridden, so GvLink runs its real logic without a socket. The
// time-outs are ignored and the tests do not wait.
class FakeConversation : public LocalConversation
{
public:
    explicit FakeConversation(std::shared_ptr<FakeLog> log) : log_(std::move(log)) {}
    bool open(int) override
    {
        ++log_->opens;
        return !log_->refuse;
    }
    void close() override {}
    bool execute(const QString &command) override
    {
        log_->executed << command;
        return true;
    }
    QString request(const QString &, int) override
    {
        ++log_->requests;
        return log_->answers.isEmpty() ? QString("NG") : log_->answers.takeFirst();
    }

private:
    std::shared_ptr<FakeLog> log_;
};

SandboxOptions withFake(const std::shared_ptr<FakeLog> &log)
{
    SandboxOptions o;
    // The lambda holds its own reference to the log. Each conversation it makes writes to that
    // same log, so the counts add up over however many GvLink opens.
    o.conversation = [log] { return std::make_unique<FakeConversation>(log); };
    return o;
}

} // namespace

TEST(GvExecute, StopsRequestingOnceGvSaysOk)
{
    auto log = std::make_shared<FakeLog>();
    // The first request gets NG and the second OK, so the count must end at two although three
    // would be allowed. The command itself is sent once and is not repeated with the requests.
    log->answers = {"NG", "OK"};
    AppSandbox box(withFake(log));
    App &app = box.start();
    app.gv().GvExecute("ClipCopy()");
    EXPECT_EQ(log->executed, QStringList{"ClipCopy()"});
    EXPECT_EQ(log->requests, 2);
    EXPECT_EQ(app.gv().TxtDDE(), "OK");
}

TEST(GvExecute, GivesUpAfterThreeRequests)
{
    auto log = std::make_shared<FakeLog>();
    AppSandbox box(withFake(log));
    App &app = box.start({"/t"});
    app.gv().GvExecute("ExitGV()");
    // The script is empty, so each request gets NG. The third one is the last, and TxtDDE keeps
    // that last answer.
    EXPECT_EQ(log->requests, 3);
    EXPECT_EQ(app.gv().TxtDDE(), "NG");
}

TEST(GvExecute, NoServerMeansNothingIsSent)
{
    auto log = std::make_shared<FakeLog>();
    // open() now returns false. TxtDDE must read "NG" all the same, so a caller that looks only at
    // the answer sees a failure.
    log->refuse = true;
    AppSandbox box(withFake(log));
    App &app = box.start();
    app.gv().GvExecute("ShowGV(OFF)");
    EXPECT_TRUE(log->executed.isEmpty());
    EXPECT_EQ(app.gv().TxtDDE(), "NG");
}

TEST(GvLaunch, IsFalseWithoutGv)
{
    auto log = std::make_shared<FakeLog>();
    AppSandbox box(withFake(log));
    App &app = box.start();
    // No Gv folder is set in this sandbox, so the launch has to give up before it tries a
    // connection; opens stays at 0.
    EXPECT_FALSE(app.gv().GvLaunch());
    EXPECT_EQ(log->opens, 0);
}

struct OpenCase {
    const char *path;
    const char *command;
};

class OpenCommand : public ::testing::TestWithParam<OpenCase>
{
};

TEST_P(OpenCommand, QuotesThePathSoItCannotEndEarly)
{
    EXPECT_EQ(GvLink::openCommand(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().command));
}

// A quote inside the path is doubled, so the quote after hi does not close the argument. The turn
// letter is written as a capital, l giving L. A path with a line break gives no command at all,
// because the socket carries one command per line and the rest would be read as a second one.
INSTANTIATE_TEST_SUITE_P(Paths, OpenCommand, ::testing::Values(
    OpenCase{"/p/a.mag", "FileOpen(\"/p/a.mag\")"},
    OpenCase{"/p/a.mag >R", "FileOpenEx(\"/p/a.mag\",R)"},
    OpenCase{"/p/a.mag >l", "FileOpenEx(\"/p/a.mag\",L)"},
    OpenCase{"/p/say \"hi\").mag", "FileOpen(\"/p/say \"\"hi\"\").mag\")"},
    OpenCase{"/p/two\nlines.mag", ""},
    OpenCase{"/p/cr\r.mag >R", ""}));

// The real client against a server on the private socket, as GV will run it.
TEST(LocalConversation, ExecutesAndRequestsOverTheSocket)
{
    QTemporaryDir runtime;
    // Client and server both get their path from gv::socketPath(), which looks at this variable.
    // It must be set before the thread starts, or the two sides could look in different places.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    std::atomic<bool> listening{false};
    // The server thread alone writes this list and the test reads it after join(), so it needs no
    // lock.
    QStringList received;
    std::thread server([&] {
        QLocalServer s;
        QLocalServer::removeServer(gv::socketPath());
        // A socket file left at this path would make listen() fail.
        ASSERT_TRUE(s.listen(gv::socketPath()));
        listening = true;
        ASSERT_TRUE(s.waitForNewConnection(5000));
        QLocalSocket *c = s.nextPendingConnection();
        // The loop ends after the two expected lines, or when five seconds pass without data, so a
        // silent client cannot hang the test.
        while (received.size() < 2 && c->waitForReadyRead(5000)) {
            while (c->canReadLine()) {
                const QString line = QString::fromUtf8(c->readLine()).trimmed();
                received << line;
                // Only a request is answered. execute() gets no reply, so it has to report success
                // without waiting for one.
                if (line.startsWith(gv::RequestPrefix)) {
                    c->write("OK\n");
                    c->waitForBytesWritten(1000);
                }
            }
        }
        // The server socket stays open until the client closes; leaving earlier could cut the
        // connection while the client is still using it.
        c->waitForDisconnected(2000);
    });
    // Opening before listen() has succeeded would find no server.
    while (!listening)
        std::this_thread::yield();
    LocalConversation link;
    ASSERT_TRUE(link.open(2000));
    EXPECT_TRUE(link.execute("FileOpen(\"/a b/c.mag\")"));
    EXPECT_EQ(link.request("DIBRequest", 2000), "OK");
    // The command with a line break is refused before anything is sent. The comparison of received
    // below proves it, as it holds just the two earlier lines.
    EXPECT_FALSE(link.execute("Two\nlines"));
    link.close();
    // The link must be closed first, since the server waits for the disconnect, and the join must
    // come before received is read.
    server.join();
    EXPECT_EQ(received, (QStringList{"EXECUTE FileOpen(\"/a b/c.mag\")", "REQUEST DIBRequest"}));
    qunsetenv("XDG_RUNTIME_DIR");
}

// A peer that keeps sending without ending its line gets no answer out of a request: the
// request ends at its time-out and never collects more than a short word.
TEST(LocalConversation, AnAnswerWithoutEndIsDropped)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    std::atomic<bool> listening{false};
    std::thread server([&] {
        QLocalServer s;
        QLocalServer::removeServer(gv::socketPath());
        ASSERT_TRUE(s.listen(gv::socketPath()));
        listening = true;
        ASSERT_TRUE(s.waitForNewConnection(5000));
        QLocalSocket *c = s.nextPendingConnection();
        // Forty rounds of 64 bytes make up to 2560 bytes without a line end. The wait of up to 50
        // ms spreads them out, so the sending goes on past the client's 500 ms time-out. The line
        // end follows after the loop, too late for that request.
        for (int i = 0; i < 40 && c->state() == QLocalSocket::ConnectedState; ++i) {
            c->write(QByteArray(64, 'x'));
            c->waitForBytesWritten(1000);
            c->waitForReadyRead(50);
        }
        c->write("\n");
        c->waitForBytesWritten(1000);
        c->waitForDisconnected(2000);
    });
    while (!listening)
        std::this_thread::yield();
    LocalConversation link;
    ASSERT_TRUE(link.open(2000));
    EXPECT_EQ(link.request("DIBRequest", 500), "");
    link.close();
    server.join();
    qunsetenv("XDG_RUNTIME_DIR");
}

// A runtime folder that others may write in is not where the socket goes.
TEST(LocalConversation, TheSocketLivesInAPrivateFolder)
{
    QTemporaryDir shared;
    // Qt's permission flags use one hex digit each for owner, user, group and other, so 0x7777
    // opens the folder to everybody.
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFile::Permissions(0x7777)));
    qputenv("XDG_RUNTIME_DIR", shared.path().toLocal8Bit());
    const QString path = gv::socketPath();
    // The variable is removed before the first check that could leave the test, so a failure here
    // does not carry over to the next one.
    qunsetenv("XDG_RUNTIME_DIR");
    ASSERT_FALSE(path.isEmpty());
    // The slash keeps a folder whose name merely begins with the same characters from counting as
    // inside.
    EXPECT_FALSE(path.startsWith(shared.path() + '/')) << qPrintable(path);
    const QFileInfo folder(QFileInfo(path).path());
    EXPECT_EQ(folder.ownerId(), ::getuid());
    // The permissions are masked down to the six bits for group and others, and not one of them
    // may be set.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
}

// Without $XDG_RUNTIME_DIR Qt warns at every look-up of the runtime folder; a session talks to GV
// for every picture it shows, so the look-up is made once.
TEST(LocalConversation, AMissingRuntimeVariableWarnsOnceNotAtEveryConversation)
{
    qunsetenv("XDG_RUNTIME_DIR");
    // A message handler is a plain function pointer, so the lambda cannot capture; the counter has
    // to be static. It is reset by assignment because a static keeps its value when the test is
    // repeated in one process.
    static int warnings;
    warnings = 0;
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &) {
        if (type == QtWarningMsg)
            ++warnings;
    });
    const QString first = gv::socketPath();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(gv::socketPath(), first);
    qInstallMessageHandler(before);
    EXPECT_FALSE(first.isEmpty());
    // None is allowed as well as one: if the look-up was already made in this process, there is no
    // second warning to count.
    EXPECT_LE(warnings, 1);
}

TEST(LocalConversation, NoServerGivesFalse)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    LocalConversation link;
    // The folder is new and empty, so there is no socket to connect to. A request on the link that
    // failed to open returns an empty string, not "NG".
    EXPECT_FALSE(link.open(200));
    EXPECT_EQ(link.request("DIBRequest", 100), "");
    qunsetenv("XDG_RUNTIME_DIR");
}
