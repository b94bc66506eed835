#pragma once
// The link to the helper viewer GV: starting it (and starting it again when it died), sending
// it commands, waiting until it is done, and the picture exchange between the two programs.
#include "core/WaitingWork.h"
#include "sources/DecodedPicture.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QDeadlineTimer;
class QProcess;

namespace lv {

class App;
class LocalConversation;

class GvLink
{
public:
    using ConversationFactory = std::function<std::unique_ptr<LocalConversation>()>;
    GvLink(App &app, ConversationFactory factory);
    ~GvLink();

    bool GvLaunch();
    void GvExecute(const QString &command);
    // Opens a picture in GV and takes it from the exchange into the load buffer. A picture that
    // does not come is said in a message when it is to be viewed; for a grid cell it fails as
    // a picture the other decoders cannot read (error 481), and the cell says so. Never inside
    // another load or a turn (GV has one current picture and one exchange): the buffer is then
    // left empty.
    void GvOpen(const QString &path, LoadPurpose purpose = LoadPurpose::Viewing);

    // Runs `work` now when GV is not loading or turning a picture (GvBusy); otherwise once that
    // has returned, from the event loop. Everything that can load a picture goes through here.
    void whenIdle(std::function<void()> work);

    // The picture exchange: GV's answer, or when GV gives none the picture last put into it.
    QImage ReadExchange();
    // Puts a picture into the exchange for GV ("ClipPaste()" takes it from there).
    void WriteExchange(const QImage &picture);

    // The last answer to "DIBRequest" (the text box the answers once arrived in).
    const QString &TxtDDE() const { return txtDDE_; }
    // The running GV's process id, 0 when none runs.
    qint64 GvProcessId() const;

    // "FileOpen(...)" / "FileOpenEx(...,R)" for a path; "" when the path cannot be sent safely.
    static QString openCommand(const QString &path);

    static constexpr int ExecuteTimeoutMs = 5000;
    static constexpr int ExecuteRequests = 3;
    static constexpr int OpenTimeoutMs = 500;
    static constexpr int OpenRounds = 360;
    // The longest a started GV may take to answer, and a picture to come from GV.
    static constexpr int AnswerTimeoutMs = 5000;
    static constexpr int PictureTimeoutMs = 5000;

private:
    friend class GvBusyHold;
    bool running() const;
    bool startGv();
    bool waitForAnswer();
    bool probe(const QDeadlineTimer &deadline);
    // A conversation whose waits let events run.
    std::unique_ptr<LocalConversation> conversation();
    // GV did not answer in time: ended, and absent until the grid's drawing ends.
    void giveUp();
    void stopGv();
    void execute(const QString &command, const QDeadlineTimer &deadline);
    QImage readExchange(const QDeadlineTimer &deadline);

    App &app_;
    ConversationFactory factory_;
    QString txtDDE_;
    std::unique_ptr<QProcess> process_;
    // A GV that could not be started, or that timed out, counts as absent until the grid's
    // drawing ends.
    bool absentWhileDrawing_ = false;
    QImage exchange_;
    WaitingWork afterLoad_;
};

// Sets GvBusy while a picture is loaded or turned through GV, and gives it back as it was; the
// work that waited for GV runs once the outermost hold has gone.
class GvBusyHold
{
public:
    explicit GvBusyHold(App &app);
    ~GvBusyHold();
    GvBusyHold(const GvBusyHold &) = delete;
    GvBusyHold &operator=(const GvBusyHold &) = delete;

private:
    App &app_;
    bool before_;
};

} // namespace lv
