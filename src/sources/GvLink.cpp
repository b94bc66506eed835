#include "sources/GvLink.h"

#include "core/App.h"
#include "platform/EndWithThisProcess.h"
#include "platform/GvProtocol.h"
#include "platform/LocalConversation.h"
#include "platform/VbError.h"
#include "sources/FileTypes.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <limits>

namespace lv {

namespace {

// What is left of a deadline in milliseconds; a deadline that never passes leaves the longest
// wait an int holds, which each call bounds with its own time-out.
int remaining(const QDeadlineTimer &deadline)
{
    if (deadline.isForever())
        return std::numeric_limits<int>::max();
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

} // namespace

GvLink::GvLink(App &app, ConversationFactory factory)
    : app_(app), factory_(std::move(factory)), afterLoad_([this] { return app_.busy.GvBusy; })
{
}

void GvLink::whenIdle(std::function<void()> work) { afterLoad_.whenIdle(std::move(work)); }

GvBusyHold::GvBusyHold(App &app) : app_(app), before_(app.busy.GvBusy) { app_.busy.GvBusy = true; }

GvBusyHold::~GvBusyHold()
{
    app_.busy.GvBusy = before_;
    if (!before_)
        app_.gv().afterLoad_.busyEnded();
}

// The destructor stands here because QProcess is only forward declared in the header, and it takes
// the child down with the link.
GvLink::~GvLink() { stopGv(); }

std::unique_ptr<LocalConversation> GvLink::conversation()
{
    std::unique_ptr<LocalConversation> link = factory_();
    // While GV is slow the window keeps answering: GvBusy holds back what must wait for it.
    if (link)
        link->setBetweenWaits([this] { app_.processEvents(); });
    return link;
}

void GvLink::giveUp()
{
    stopGv();
    absentWhileDrawing_ = app_.grid.GridBusy;
}

bool GvLink::running() const
{
    // waitForFinished(0) notices an end that the event loop has not reported yet.
    return process_ && process_->state() != QProcess::NotRunning && !process_->waitForFinished(0);
}

qint64 GvLink::GvProcessId() const { return running() ? process_->processId() : 0; }

void GvLink::stopGv()
{
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        // kill() returns before the process has ended, so it gets up to one second to go before
        // its object is destroyed.
        process_->waitForFinished(1000);
    }
    process_.reset();
}

bool GvLink::startGv()
{
    stopGv();
    process_ = std::make_unique<QProcess>();
    process_->setProgram(app_.fileTypes().GvProgram());
    // The conversation's name carries this program's instance, so each Lumivue has its own GV.
    process_->setArguments({QString::fromLatin1(gv::ServeArgument), gv::ownInstance()});
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->setStandardOutputFile(QProcess::nullDevice());
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A GV whose Lumivue died, even while GV was still loading, would serve no one for ever.
    programs::endWithThisProcess(*process_);
    process_->start();
    if (!process_->waitForStarted(AnswerTimeoutMs)) {
        process_.reset();
        return false;
    }
    return true;
}

// A started GV is of use once it answers the conversation; until then every command would be lost.
bool GvLink::waitForAnswer()
{
    // Events run while it comes up; what must not meet a GV wait holds back meanwhile.
    const GvBusyHold hold(app_);
    return probe(QDeadlineTimer(AnswerTimeoutMs));
}

bool GvLink::probe(const QDeadlineTimer &deadline)
{
    while (!deadline.hasExpired() && running()) {
        if (std::unique_ptr<LocalConversation> link = conversation(); link && link->open(std::min(200, remaining(deadline)))) {
            const QString answer = link->request(QString::fromLatin1(gv::DoneItem), remaining(deadline));
            link->close();
            if (answer == QLatin1String(gv::Done))
                return true;
        }
        app_.processEvents();
        QThread::msleep(20);
    }
    return false;
}

bool GvLink::GvLaunch()
{
    if (!app_.types.GvReady)
        return false;
    if (app_.busy.GvStarted && running())
        return true;
    if (absentWhileDrawing_) {
        if (app_.grid.GridBusy)
            return false;
        absentWhileDrawing_ = false;
    }
    // Never started, or it died: start it (again).
    app_.busy.GvStarted = false;
    if (!startGv() || !waitForAnswer()) {
        giveUp();
        return false;
    }
    app_.busy.GvStarted = true;
    GvExecute(QStringLiteral("ShowGV(OFF)"));
    return true;
}

void GvLink::GvExecute(const QString &command) { execute(command, QDeadlineTimer(QDeadlineTimer::Forever)); }

void GvLink::execute(const QString &command, const QDeadlineTimer &deadline)
{
    app_.trace(QStringLiteral("DIBRequest:") + command);
    txtDDE_ = QString::fromLatin1(gv::NotDone);
    std::unique_ptr<LocalConversation> link = conversation();
    if (!link || !link->open(std::min(ExecuteTimeoutMs, remaining(deadline))))
        return;
    if (link->execute(command)) {
        for (int i = 0; i < ExecuteRequests && !deadline.hasExpired(); ++i) {
            const QString answer = link->request(QString::fromLatin1(gv::DoneItem), std::min(ExecuteTimeoutMs, remaining(deadline)));
            if (!answer.isEmpty())
                txtDDE_ = answer;
            app_.processEvents();
            // The answer is looked at after the first two requests; the third is the last anyway.
            if (i < ExecuteRequests - 1 && txtDDE_ == QLatin1String(gv::Done))
                break;
        }
    }
    link->close();
}

QString GvLink::openCommand(const QString &path)
{
    // The mark is three characters in either case: "a.jpg >R" gives the quoted "a.jpg" followed by
    // ",R)". An empty result from quotePath makes the whole command empty, which GvOpen takes as a
    // failure.
    const QString tail = path.right(3).toLower();
    if (tail == QLatin1String(" >r") || tail == QLatin1String(" >l")) {
        const QString q = gv::quotePath(path.left(path.size() - 3));
        if (q.isEmpty())
            return {};
        return QStringLiteral("FileOpenEx(") + q + (tail == QLatin1String(" >r") ? QStringLiteral(",R)") : QStringLiteral(",L)"));
    }
    const QString q = gv::quotePath(path);
    return q.isEmpty() ? QString() : QStringLiteral("FileOpen(") + q + u')';
}

void GvLink::GvOpen(const QString &path, LoadPurpose purpose)
{
    // A second load would take the first one's picture, or give it its own.
    if (app_.busy.GvBusy) {
        app_.buffer.PicLoad = QImage();
        return;
    }
    // Starting GV lets events run too.
    const GvBusyHold hold(app_);
    if (!GvLaunch()) {
        app_.buffer.PicLoad = QImage();
        return;
    }
    const QString command = openCommand(path);
    if (command.isEmpty()) {
        app_.buffer.PicLoad = QImage();
        return;
    }
    exchange_ = QImage();
    // A GV that hangs costs one picture this long at most.
    const QDeadlineTimer deadline(PictureTimeoutMs);
    txtDDE_ = QString::fromLatin1(gv::NotDone);
    if (std::unique_ptr<LocalConversation> link = conversation(); link && link->open(OpenTimeoutMs)) {
        if (link->execute(command)) {
            txtDDE_ = link->request(QString::fromLatin1(gv::DoneItem), std::min(OpenTimeoutMs, remaining(deadline)));
            for (int round = 0; round < OpenRounds && txtDDE_ != QLatin1String(gv::Done); ++round) {
                app_.processEvents();
                if (app_.grid.StopAsked || deadline.hasExpired() || !running())
                    break;
                txtDDE_ = link->request(QString::fromLatin1(gv::DoneItem), std::min(OpenTimeoutMs, remaining(deadline)));
            }
        }
        link->close();
    }
    if (app_.grid.StopAsked && txtDDE_ != QLatin1String(gv::Done)) {
        // The drawing ends: the picture is given up at once.
        app_.buffer.PicLoad = QImage();
        return;
    }
    if (txtDDE_ != QLatin1String(gv::Done) && deadline.hasExpired()) {
        // It hangs: it is ended, and counts as absent for the rest of the drawing (the next
        // picture after it starts a GV of its own).
        giveUp();
    }
    execute(QStringLiteral("ClipCopy()"), deadline);
    const QImage picture = readExchange(deadline);
    // A picture that did not come in time (trickled) is a hang too.
    if (picture.isNull() && deadline.hasExpired() && running())
        giveUp();
    const bool forCell = purpose == LoadPurpose::GridCell;
    if (!picture.isNull())
        app_.buffer.PicLoad = picture;
    else if (!forCell)
        app_.dialogs().ok(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞからの絵のｺﾋﾟｰに失敗しました。"));
    // A folder of broken pictures asks nothing while its grid is drawn.
    if (picture.isNull() && forCell)
        throw VbError(ErrNo::InvalidPicture, path);
}

QImage GvLink::ReadExchange() { return readExchange(QDeadlineTimer(PictureTimeoutMs)); }

QImage GvLink::readExchange(const QDeadlineTimer &deadline)
{
    if (running() && !deadline.hasExpired()) {
        if (std::unique_ptr<LocalConversation> link = conversation(); link && link->open(std::min(OpenTimeoutMs, remaining(deadline)))) {
            QImage picture = link->requestPicture(remaining(deadline));
            link->close();
            if (!picture.isNull())
                exchange_ = picture;
        }
    }
    return exchange_;
}

void GvLink::WriteExchange(const QImage &picture)
{
    exchange_ = picture;
    if (!running())
        return;
    if (std::unique_ptr<LocalConversation> link = conversation(); link && link->open(OpenTimeoutMs)) {
        link->pokePicture(picture, PictureTimeoutMs);
        link->close();
    }
}

} // namespace lv
