#include "core/HelpViewer.h"

#include "core/App.h"
#include "forms/FrmPanel.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

namespace lv {

namespace {

// Escape closes the help window, as it closes a dialog: the help is read and put away with
// the keyboard alone.
class EscapeCloses : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
            static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
            if (auto *w = qobject_cast<QWidget *>(watched)) {
                w->window()->close();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

HelpViewer::~HelpViewer()
{
    if (window_)
        delete window_.data();
}

QTextBrowser *HelpViewer::window() const { return window_.data(); }

QString HelpViewer::helpFile() const { return app_.core.AppDir + QStringLiteral("/lumivue.hlp"); }

QString HelpViewer::topicAnchor(int topic) { return topic <= 1 ? QString() : QStringLiteral("topic") + QString::number(topic); }

void HelpViewer::ShowHelp(int topic)
{
    const QString file = helpFile();
    if (!QFileInfo(file).isFile()) {
        app_.dialogs().ok(file + QStringLiteral("が見つかりません。"), MsgIcon::Exclamation);
        return;
    }
    if (!window_) {
        window_ = new QTextBrowser();
        window_->setWindowTitle(QStringLiteral("Lumivue ﾍﾙﾌﾟ"));
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        window_->setOpenExternalLinks(false);
        window_->installEventFilter(new EscapeCloses(window_));
        // 640 by 720 where the screen has room; a smaller screen gets a window that fits in it,
        // so that its bottom edge and its scroll bar's end are never off the screen.
        QSize size(640, 720);
        if (const QScreen *screen = app_.hasPanel() ? app_.panel().screen() : QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableGeometry().size() * 0.85);
        window_->resize(size);
    }
    QUrl url = QUrl::fromLocalFile(file);
    const QString anchor = topicAnchor(topic);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // The file's name says nothing of its kind: it is read as HTML whatever it is called.
    window_->setSource(url, QTextDocument::HtmlResource);
    if (anchor.isEmpty())
        window_->scrollToAnchor(QStringLiteral("contents"));
    else
        window_->scrollToAnchor(anchor);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void HelpViewer::CloseHelp()
{
    if (window_)
        window_->close();
}

void HelpViewer::KeepNotTopmost()
{
    if (!app_.hasPanel())
        return;
    FrmPanel &f = app_.panel();
    // The main window never stays above the dialogs: it loses the stay-on-top hint if it had it.
    if (f.windowFlags() & Qt::WindowStaysOnTopHint) {
        const QRect frame = f.geometry();
        const bool shown = f.isVisible();
        f.setWindowFlag(Qt::WindowStaysOnTopHint, false);
        f.setGeometry(frame);
        if (shown)
            f.show();
    }
}

} // namespace lv
