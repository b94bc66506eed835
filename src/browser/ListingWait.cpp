#include "browser/ListingWait.h"

#include "browser/GridState.h"
#include "browser/Navigator.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "sources/BackgroundDecode.h"

#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <utility>

namespace lv {

ListingWait::ListingWait()
{
    // A listing and a pair read at a time, and the reads a stop left running.
    pool_.setMaxThreadCount(4);
}

ListingWait::~ListingWait() { pool_.waitForDone(); }

bool ListingWait::run(App &app, std::function<void()> read)
{
    auto failure = std::make_shared<std::exception_ptr>();
    const QFuture<void> done = QtConcurrent::run(&pool_, [read = std::move(read), failure] {
        try {
            read();
        } catch (...) {
            *failure = std::current_exception();
        }
    });
    // A stop asked while the last events ran also wins over a read that has just ended.
    if (!awaitLettingEventsRun(app, done, [&app] { return app.grid.StopAsked; }) || app.grid.StopAsked)
        return false;
    if (*failure)
        std::rethrow_exception(*failure);
    return true;
}

ListingHold::ListingHold(App &app) : app_(app), outerBusy_(app.grid.GridBusy), outerListing_(app.grid.Listing)
{
    app_.grid.GridBusy = true;
    app_.grid.Listing = true;
}

void ListingHold::stopped()
{
    if (!outerBusy_)
        app_.grid.StopAsked = false;
}

ListingHold::~ListingHold()
{
    GridState &g = app_.grid;
    g.GridBusy = outerBusy_;
    g.Listing = outerListing_;
    if (outerBusy_ || outerListing_)
        return;
    app_.thumbnails().busyEnded();
    // The tab chosen meanwhile shows the complete list.
    if (g.TabPending >= 0 && !g.EditRunning && !app_.busy.GvBusy && app_.hasPanel())
        app_.navigator().TabChanged(std::exchange(g.TabPending, -1));
}

} // namespace lv
