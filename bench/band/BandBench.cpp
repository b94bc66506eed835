// band_bench FOLDER [--width PIXELS] [--display] [--workers N] [--cache] [--select-all]
// Opens FOLDER (bitmaps and JPEGs of any size; make 30,000 small ones with a script) in the
// grid (--cache: the folder's cache pair is written, and read when it is there; --select-all:
// every picture selected, so framed), then scrolls as a user does: the bar dragged from end to end and back in steps of 16 ms,
// End, Home and page steps down. Prints, for each, how long the window could not react at most
// (the longest gap between two passes of the event loop), how long until the band had drawn
// every cell that waited, and the peak memory of the process.
#include "BenchApp.h"

#include "browser/BandFill.h"
#include "browser/FolderLister.h"
#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailPrefetch.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "forms/FrmPanel.h"
#include "forms/SurfaceWidget.h"
#include "forms/TabPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using namespace lv;

namespace {

// The longest gap between two runs of a zero timer: how long the window could not react.
class LoopProbe
{
public:
    LoopProbe()
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        longest_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    double stop()
    {
        tick();
        timer_.stop();
        return longest_ / 1e6;
    }

private:
    void tick()
    {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
};

long peakMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Runs the event loop until `done` or 60 s; the milliseconds it took.
double runUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: band_bench FOLDER [--width PIXELS] [--display] [--workers N] [--cache] [--select-all]\n");
        return 2;
    }
    int width = 1240, workers = -1;
    bool onDisplay = false, cacheFolder = false, selectAll = false;
    for (int k = 2; k < argc; ++k) {
        if (!std::strcmp(argv[k], "--width") && k + 1 < argc)
            width = std::atoi(argv[++k]);
        else if (!std::strcmp(argv[k], "--workers") && k + 1 < argc)
            workers = std::atoi(argv[++k]);
        else if (!std::strcmp(argv[k], "--display"))
            onDisplay = true;
        else if (!std::strcmp(argv[k], "--cache"))
            cacheFolder = true;
        else if (!std::strcmp(argv[k], "--select-all"))
            selectAll = true;
    }
    qputenv("QT_QPA_PLATFORM", onDisplay ? "xcb" : "offscreen");
    int qargc = 1;
    char name[] = "band_bench";
    char *qargv[] = {name, nullptr};
    QApplication qapp(qargc, qargv);
    bench::BenchApp bench({{QStringLiteral("IFJPEG.SPI")}, nullptr, true, onDisplay});
    App &app = bench.app();
    FrmPanel &f = app.panel();
    if (onDisplay) {
        f.resize(width + 40, 860);
        f.show();
        QApplication::processEvents();
    }
    f.placeTw(f.SSTabPanel, 0, 0, (width + 120) * 15, 700 * 15 + 420);
    f.Toolbar->setValue(f.Toolbar->position(QStringLiteral("pict")), true);
    app.grid.CellSize = app.cfg.PictSize;
    for (int row = 0; row <= app.types.TypeLast; ++row) {
        const QString ext = app.types.TypeTable[row].Ext;
        if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("bmp"))
            app.types.TypeTable[row].Selected = -1;
    }
    app.list.ViewKind = int(ViewKindCode::Folder);
    app.cfg.CacheFolder = cacheFolder ? 1 : 0;
    if (workers >= 0)
        app.thumbnails().prefetch().setWorkers(workers);
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';

    LoopProbe probe;
    QElapsedTimer clock;
    probe.start();
    clock.start();
    app.lister().GetDirList(folder);
    const double listing = clock.nsecsElapsed() / 1e6;
    app.sheet().LoadFolderSheet(folder);
    const double sheet = clock.nsecsElapsed() / 1e6 - listing;
    app.thumbnails().DrawBrowser();
    BandFill &band = app.thumbnails().band();
    const double drawing = clock.nsecsElapsed() / 1e6;
    const double settled = runUntil([&] { return band.waiting() == 0; });
    const double drawGap = probe.stop();
    if (selectAll)
        app.selection().SelectAll();
    QScrollBar &bar = *f.VScrlBrowser;
    std::printf("%d pictures, %d columns, widget %d px, band %d px, bar 0..%d\n", app.list.PictCount, app.grid.GridCols,
                f.PicBrowser->height(), f.PicBrowser->image.height(), bar.maximum());
    std::printf("  first drawing        %8.0f ms (listing %.0f ms, sheet read %.0f ms), then %.0f ms until the band was drawn;"
                " longest gap %.1f ms\n", drawing, listing, sheet, settled, drawGap);

    // A drag: the bar follows the mouse every 16 ms, from one end to the other and back.
    auto drag = [&](int from, int to, int steps) {
        probe.start();
        int step = 0;
        QTimer mouse;
        mouse.setInterval(16);
        QObject::connect(&mouse, &QTimer::timeout, [&] {
            ++step;
            bar.setValue(from + int((to - from) * double(step) / steps));
        });
        mouse.start();
        runUntil([&] { return step >= steps; });
        mouse.stop();
        QElapsedTimer after;
        after.start();
        runUntil([&] { return band.waiting() == 0; });
        const double rest = after.nsecsElapsed() / 1e6;
        return std::make_pair(probe.stop(), rest);
    };
    auto jump = [&](int to) {
        probe.start();
        QElapsedTimer after;
        after.start();
        bar.setValue(to);
        const double call = after.nsecsElapsed() / 1e6;
        runUntil([&] { return band.waiting() == 0; });
        const double rest = after.nsecsElapsed() / 1e6;
        const double gap = probe.stop();
        return std::make_tuple(call, rest, gap);
    };
    const int end = bar.maximum();
    const auto down = drag(0, end, 120);
    std::printf("  drag to the end      longest gap %6.1f ms, band drawn %.0f ms after the last step\n", down.first, down.second);
    const auto up = drag(end, 0, 120);
    std::printf("  drag back to the top longest gap %6.1f ms, band drawn %.0f ms after the last step\n", up.first, up.second);
    for (const auto &[label, to] : {std::pair{"End ", end}, std::pair{"Home", 0}, std::pair{"middle", end / 2}}) {
        const auto [call, rest, gap] = jump(to);
        std::printf("  %-6s               the move %5.1f ms, band drawn after %.0f ms, longest gap %.1f ms\n", label, call, rest, gap);
    }
    double longestPage = 0, slowest = 0;
    for (int k = 0; k < 20; ++k) {
        const auto [call, rest, gap] = jump(std::min(end, bar.value() + bar.pageStep()));
        longestPage = std::max(longestPage, gap);
        slowest = std::max(slowest, rest);
    }
    std::printf("  20 page steps down   longest gap %6.1f ms, slowest band %.0f ms\n", longestPage, slowest);
    std::printf("  peak memory          %ld MiB\n", peakMiB());
    return 0;
}
