#pragma once
// What every producer of the current list does when it replaces the list.
#include "browser/BandFill.h"
#include "browser/ListGrowth.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"

namespace lv {

inline void listReplaced(App &app)
{
    // The picture tab shows the new list's picture when it is entered, not the old one.
    app.view.PictPending = true;
    // A new listing may be asked the too-many-cells question once again.
    app.grid.TooManyAnswer = 0;
    // A selection of the old list names cells that are gone, also when the new listing fails.
    emptySelection(app.list);
    // The old list's cells no longer wait for pictures, and what was kept of them goes.
    app.thumbnails().band().cancel();
    app.thumbnails().band().forgetKept();
}

} // namespace lv
