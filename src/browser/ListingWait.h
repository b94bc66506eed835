#pragma once
// The folder listing and the read of its cache pair wait for the file system on a worker while
// the window keeps painting and answering: on a network share each call is a round trip, and a
// share that hangs would hold the window for as long. The worker touches no program state; what
// it read is put into the list on the interface thread once it is there, so nothing ever sees a
// list half built.
//
// While a listing or a pair read waits, the grid counts as busy (GridBusy, with `Listing` set):
// a place chosen again, the shelf or a close asks it to stop (StopAsked) as they stop a drawing,
// a redraw is asked of the drawing that follows, and a tab change is answered once the list is
// complete.
#include <QThreadPool>

#include <functional>

namespace lv {

class App;

class ListingWait
{
public:
    ListingWait();
    // Waits for reads that were left running by a stop (their outcome is dropped).
    ~ListingWait();
    ListingWait(const ListingWait &) = delete;
    ListingWait &operator=(const ListingWait &) = delete;

    // Runs `read` on the worker and waits for it letting events run. False when a stop was
    // asked first: the read ends on its own and what it read is dropped, so `read` must own
    // what it writes into. A VbError (or any exception) that `read` raised is raised here.
    bool run(App &app, std::function<void()> read);

private:
    QThreadPool pool_;
};

// Holds the grid busy for a listing or a pair read; at its end (the outermost one) the tab
// change that came meanwhile is answered, and work waiting for the grid may run.
class ListingHold
{
public:
    explicit ListingHold(App &app);
    ~ListingHold();
    ListingHold(const ListingHold &) = delete;
    ListingHold &operator=(const ListingHold &) = delete;

    // A stop was asked while the hold's work waited: it is answered here (cleared, unless a
    // drawing running around this work must stop too).
    void stopped();

private:
    App &app_;
    bool outerBusy_;
    bool outerListing_;
};

} // namespace lv
