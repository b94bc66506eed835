#include "forms/PaintPacer.h"

#include <QCoreApplication>
#include <QEvent>

namespace lv {

PaintPacer::PaintPacer(QWidget *window, int frameMs) : window_(window), frameMs_(frameMs)
{
    due_.setSingleShot(true);
    due_.setTimerType(Qt::PreciseTimer);
    due_.callOnTimeout([this] { askAgain(); });
    if (window_)
        window_->installEventFilter(this);
}

PaintPacer::~PaintPacer()
{
    if (!window_)
        return;
    window_->removeEventFilter(this);
    askAgain();
}

// The window paints what is dirty when it receives an update request, which Qt posts once and
// not again until it has been delivered: one held back stands for everything marked since.
bool PaintPacer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_ || event->type() != QEvent::UpdateRequest)
        return false;
    if (painted_.isValid() && painted_.elapsed() < frameMs_) {
        held_ = true;
        if (!due_.isActive())
            due_.start(int(frameMs_ - painted_.elapsed()));
        return true;
    }
    held_ = false;
    due_.stop();
    painted_.start();
    return false;
}

void PaintPacer::askAgain()
{
    if (!held_ || !window_)
        return;
    held_ = false;
    QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

} // namespace lv
