#pragma once
// SIGTERM (and SIGINT, SIGHUP) as an event-loop call. A signal handler may do next to nothing, so
// the handler only writes a byte into a pipe; a socket notifier on the pipe's other end emits
// `requested` from the event loop, where the program can end the way a click on the window's
// close box ends it (App connects it to the main window's close()).
//
// One instance serves the whole process; connect to TerminationSignal::instance(). It exists
// while the QCoreApplication does and puts the default handlers back when it goes.
#include <QObject>

class QSocketNotifier;

namespace lv {

class TerminationSignal : public QObject
{
    Q_OBJECT
public:
    // The process's one instance, made (and the handlers installed) on first use. Needs a
    // QCoreApplication; owned by it.
    static TerminationSignal &instance();
    ~TerminationSignal() override;

signals:
    // A termination signal arrived; `signalNumber` is the first of those that arrived together.
    void requested(int signalNumber);

private:
    TerminationSignal();
    void drain();

    QSocketNotifier *notifier_ = nullptr;
};

} // namespace lv
