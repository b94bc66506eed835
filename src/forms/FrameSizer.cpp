#include "forms/FrameSizer.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace lv {

namespace {
// A window manager frames a new window within moments; without one the frame never differs.
constexpr int PollMs = 50;
constexpr int Polls = 60;
} // namespace

FrameSizer::FrameSizer(QWidget &window) : QObject(&window), window_(window)
{
    window_.installEventFilter(this);
    poll_.setInterval(PollMs);
    poll_.callOnTimeout([this] { lookForFrame(); });
}

QSize FrameSizer::decoration() const { return window_.frameGeometry().size() - window_.size(); }

void FrameSizer::resizeTo(QSize frame)
{
    const QSize extra = decoration();
    set_ = QSize(std::max(1, frame.width() - extra.width()), std::max(1, frame.height() - extra.height()));
    window_.resize(set_);
}

void FrameSizer::setFrameWidth(int pixels)
{
    if (!frameKnown_)
        wanted_.setWidth(pixels);
    resizeTo(QSize(pixels, window_.frameGeometry().height()));
}

void FrameSizer::setFrameHeight(int pixels)
{
    if (!frameKnown_)
        wanted_.setHeight(pixels);
    resizeTo(QSize(window_.frameGeometry().width(), pixels));
}

bool FrameSizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window_ && event->type() == QEvent::Show && !frameKnown_) {
        pollsLeft_ = Polls;
        poll_.start();
    }
    return false;
}

void FrameSizer::lookForFrame()
{
    if (decoration().isEmpty() && --pollsLeft_ > 0)
        return;
    // Framed, or no window manager frames it: from now on sizes are the frame's as shown.
    poll_.stop();
    frameKnown_ = true;
    // A size the user or the program gave the window meanwhile stands.
    if (!decoration().isEmpty() && window_.size() == set_) {
        const QSize frame = window_.frameGeometry().size();
        resizeTo(QSize(wanted_.width() >= 0 ? wanted_.width() : frame.width(), wanted_.height() >= 0 ? wanted_.height() : frame.height()));
    }
    wanted_ = QSize(-1, -1);
}

} // namespace lv
