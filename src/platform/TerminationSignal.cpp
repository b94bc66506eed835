/*
 * Carries termination signals into the event loop through a non-blocking pipe: the handler writes
 * the signal number as one byte, the notifier wakes the loop, and drain empties the pipe and emits
 * once. The pipe is never closed here, so an instance made later reuses it.
 */
#include "platform/TerminationSignal.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace lv {

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

int pipeFds[2] = {-1, -1};
QPointer<TerminationSignal> theInstance;

extern "C" void onTerminationSignal(int number)
{
    // write may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a request the loop has not read: dropping this one loses nothing.
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignal &TerminationSignal::instance()
{
    if (!theInstance)
        theInstance = new TerminationSignal;
    return *theInstance;
}

TerminationSignal::TerminationSignal() : QObject(QCoreApplication::instance())
{
    // Without a pipe no handler is installed, so the signals keep the action they had.
    if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignal::drain);
    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : Signals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    for (const int number : Signals)
        ::signal(number, SIG_DFL);
}

void TerminationSignal::drain()
{
    unsigned char bytes[64];
    int first = 0;
    // Reads until the pipe is empty, as leftover bytes would fire the notifier again.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], bytes, sizeof bytes);
        if (n <= 0)
            break;
        if (!first)
            first = bytes[0];
    }
    if (first)
        emit requested(first);
}

} // namespace lv
