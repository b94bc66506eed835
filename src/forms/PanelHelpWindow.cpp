#include "forms/PanelHelpWindow.h"

#include "forms/FrmPanel.h"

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

PanelHelpWindow::~PanelHelpWindow()
{
    if (window_)
        delete window_.data();
}

void PanelHelpWindow::show(const QString &file, const QString &anchor, const QString &scrollAnchor)
{
    if (!window_) {
        window_ = new QTextBrowser();
        window_->setObjectName(QStringLiteral("HelpWindow"));
        window_->setWindowTitle(QStringLiteral("Lumivue ﾍﾙﾌﾟ"));
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        window_->setOpenExternalLinks(false);
        window_->installEventFilter(new EscapeCloses(window_));
        // 640 by 720 where the screen has room; a smaller screen gets a window that fits in it,
        // so that its bottom edge and its scroll bar's end are never off the screen.
        QSize size(640, 720);
        if (const QScreen *screen = f_.screen() ? f_.screen() : QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableGeometry().size() * 0.85);
        window_->resize(size);
    }
    QUrl url = QUrl::fromLocalFile(file);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // The file's name says nothing of its kind: it is read as HTML whatever it is called.
    window_->setSource(url, QTextDocument::HtmlResource);
    window_->scrollToAnchor(scrollAnchor);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void PanelHelpWindow::close()
{
    if (window_)
        window_->close();
}

} // namespace lv
