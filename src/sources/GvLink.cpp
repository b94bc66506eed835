#include "sources/GvLink.h"

#include "core/App.h"
#include "platform/GvProtocol.h"
#include "platform/LocalConversation.h"
#include "sources/FileTypes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>

namespace lv {

GvLink::GvLink(App &app, ConversationFactory factory) : app_(app), factory_(std::move(factory)) {}

bool GvLink::GvLaunch()
{
    if (!app_.types.GvReady)
        return false;
    if (app_.busy.GvStarted)
        return true;
    if (!QProcess::startDetached(app_.fileTypes().GvProgram(), {QStringLiteral("/DDE")}))
        return false;
    app_.busy.GvStarted = true;
    GvExecute(QStringLiteral("ShowGV(OFF)"));
    return true;
}

void GvLink::GvExecute(const QString &command)
{
    app_.trace(QStringLiteral("DIBRequest:") + command);
    txtDDE_ = QString::fromLatin1(gv::NotDone);
    std::unique_ptr<LocalConversation> link = factory_();
    if (!link || !link->open(ExecuteTimeoutMs))
        return;
    if (link->execute(command)) {
        for (int i = 0; i < ExecuteRequests; ++i) {
            const QString answer = link->request(QString::fromLatin1(gv::DoneItem), ExecuteTimeoutMs);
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

void GvLink::GvOpen(const QString &path)
{
    if (!GvLaunch()) {
        app_.buffer.PicLoad = QImage();
        return;
    }
    const QString command = openCommand(path);
    if (command.isEmpty()) {
        app_.buffer.PicLoad = QImage();
        return;
    }
    app_.busy.GvBusy = true;
    txtDDE_ = QString::fromLatin1(gv::NotDone);
    if (std::unique_ptr<LocalConversation> link = factory_(); link && link->open(OpenTimeoutMs)) {
        if (link->execute(command)) {
            txtDDE_ = link->request(QString::fromLatin1(gv::DoneItem), OpenTimeoutMs);
            for (int round = 0; round < OpenRounds && txtDDE_ != QLatin1String(gv::Done); ++round) {
                app_.processEvents();
                txtDDE_ = link->request(QString::fromLatin1(gv::DoneItem), OpenTimeoutMs);
            }
        }
        link->close();
    }
    GvExecute(QStringLiteral("ClipCopy()"));
    const QImage picture = QGuiApplication::clipboard()->image();
    if (picture.isNull())
        app_.dialogs().ok(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞからの絵のｺﾋﾟｰに失敗しました。"));
    else
        app_.buffer.PicLoad = picture;
    app_.busy.GvBusy = false;
}

} // namespace lv
