#pragma once
// Work that must not run under a long piece of work that lets events run (a tree build, a
// picture load in GV, the grid's drawing): kept while that work runs, and run in the order it
// came once the long work has returned.
#include <QTimer>
#include <QVector>
#include <functional>

namespace lv {

class WaitingWork
{
public:
    // `busy` says whether the long work runs.
    explicit WaitingWork(std::function<bool()> busy);

    // Runs `work` now when the long work does not run; otherwise keeps it and returns true.
    bool whenIdle(std::function<void()> work);
    bool isWaiting() const { return !waiting_.isEmpty(); }
    // Runs what waits, in the order it came; work kept meanwhile waits for the next time.
    void runWaiting();
    // The long work has returned to its caller, which may still use what it made: what waits
    // runs from the event loop, if the long work does not run then (else at its next return).
    void busyEnded();

private:
    std::function<bool()> busy_;
    QVector<std::function<void()>> waiting_;
    QTimer later_;
};

} // namespace lv
