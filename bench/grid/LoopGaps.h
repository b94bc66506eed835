#pragma once

#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>

namespace gridbench {

// The longest time the event loop of this thread could not react, measured without keeping it
// busy: a loop that blocks waiting for events reacts at once, so each stretch runs from the loop
// waking (or a tick of a 5 ms timer while it does not block) to its next block or tick. A zero
// timer would measure the same but spin the loop, taking a core from the workers on a small machine.
class LoopGaps
{
public:
    LoopGaps();
    ~LoopGaps();
    void start();
    double stopMs();

private:
    void mark(bool block);
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
    bool blocked_ = false;
    QMetaObject::Connection toBlock_, awake_;
};

} // namespace gridbench
