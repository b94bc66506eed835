/*
 * Times the real thumbnail grid over a folder, either drawing to the end or being stopped midway.
 * Both runs build their own QApplication and BenchApp, size the panel, select the JPEG types, then
 * list the folder, load its sheet and draw. Each is meant for a process of its own and prints one
 * line of figures on standard output, which GridBench reads back; messages go to standard error.
 */
#include "GridRun.h"

#include "BenchApp.h"
#include "LoopGaps.h"

#include "browser/FolderLister.h"
#include "core/CommandLine.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailPrefetch.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace gridbench {

using namespace lv;

// A cold run deletes the cache pair first, a warm one uses what an earlier run left, so the order
// of runs matters. Negative `workers` keeps the program's own number. An empty `picture` opens the
// folder directly; otherwise the picture goes in through the command line. Returns 2, with no
// figures printed, when no JPEG type is known.
int runGrid(const std::string &folderPath, bool cold, int workers, bool onDisplay, const std::string &picture)
{
    int argc = 1;
    char name[] = "grid_bench";
    char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", onDisplay ? "xcb" : "offscreen");
    QApplication qapp(argc, argv);

    // The event loop runs where the program lets it, as in the window, so its gaps can be measured.
    bench::BenchApp bench({{QStringLiteral("IFJPEG.SPI")}, nullptr, true, onDisplay});
    App &app = bench.app();

    FrmPanel &f = app.panel();
    if (onDisplay) {
        f.resize(1280, 860);
        f.show();
        QApplication::processEvents();
    }
    // placeTw takes twips; BenchApp fixes 15 to the pixel, so 1240 * 15 asks for 1240 pixels on
    // any display.
    f.placeTw(f.SSTabPanel, 0, 0, 1240 * 15, 700 * 15);
    f.Toolbar->setValue(f.Toolbar->position(QStringLiteral("pict")), true);
    app.grid.CellSize = app.cfg.PictSize;
    app.cfg.CacheFolder = 1;
    bool jpegRow = false;
    for (int row = 0; row <= app.types.TypeLast; ++row) {
        const QString ext = app.types.TypeTable[row].Ext;
        if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("jpe")) {
            app.types.TypeTable[row].Selected = -1;
            jpegRow = true;
        }
    }
    if (!jpegRow) {
        std::fprintf(stderr, "no JPEG row: IFJPEG.SPI was not found in %s\n", LUMIVUE_BIN_DIR);
        return 2;
    }
    app.list.ViewKind = int(ViewKindCode::Folder);
    if (workers >= 0)
        app.thumbnails().prefetch().setWorkers(workers);
    // The slash is needed because file names are appended to this string directly.
    const QString folder = QString::fromStdString(folderPath) + u'/';
    if (cold) {
        QFile::remove(folder + QStringLiteral("LvBrows.lvc"));
        QFile::remove(folder + QStringLiteral("LvBrows.lvd"));
    }

    // The window is on the screen and painted, and the redraw its first sizes asked for has run,
    // before the drawing starts, as when a user opens a folder in it.
    if (onDisplay) {
        QElapsedTimer settle;
        settle.start();
        auto settled = [&] {
            // The handle is tested before isExposed() because a widget has none until its native
            // window exists. The 300 ms minimum leaves time for a late resize to ask for its
            // redraw.
            return settle.elapsed() >= 300 && f.windowHandle() && f.windowHandle()->isExposed() && !app.thumbnails().resizeRedrawPending();
        };
        // After 5 s the run goes ahead even if the window never settled, so a display that does
        // not expose it cannot hang the benchmark.
        while (!settled() && settle.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    LoopGaps gaps;
    QElapsedTimer clock;
    gaps.start();
    clock.start();
    // All three steps fall inside the measured time, and the sheet is loaded between listing and
    // drawing so that cached thumbnails are there when the grid draws.
    if (picture.empty()) {
        app.lister().GetDirList(folder);
        app.sheet().LoadFolderSheet(folder);
        app.thumbnails().DrawBrowser();
    } else {
        // Here the time is all that ComLine does before it returns.
        app.cfg.AutoStart = 1;
        app.core.CommandLine = QString::fromStdString(picture);
        app.commandLine().ComLine();
    }
    const qint64 elapsed = clock.nsecsElapsed();
    const double longestGap = gaps.stopMs();

    int cached = 0;
    for (int j = 0; j < app.list.PictCount; ++j)
        cached += app.list.PictList[j].Cached ? 1 : 0;
    // Names and order must match the sscanf format in GridBench's parse(), which stops at the
    // first mismatch and leaves the remaining figures at 0.
    std::printf("ms=%.1f gap=%.1f pictures=%d cached=%d pair=%d\n", elapsed / 1e6, longestGap, app.list.PictCount, cached,
                QFile::exists(folder + QStringLiteral("LvBrows.lvd")) ? 1 : 0);
    for (const QString &message : bench.messages())
        std::fprintf(stderr, "message: %s\n", qPrintable(message));
    return 0;
}

} // namespace gridbench

namespace gridbench {

// Measures how soon DrawBrowser returns once a stop is asked for, and how many workers are still
// busy afterwards. `afterMs` counts from the start of the drawing.
int runStop(const std::string &folderPath, int afterMs)
{
    int argc = 1;
    char name[] = "grid_bench";
    char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    bench::BenchApp bench({{QStringLiteral("IFJPEG.SPI")}, nullptr, true});
    App &app = bench.app();
    FrmPanel &f = app.panel();
    f.placeTw(f.SSTabPanel, 0, 0, 1240 * 15, 700 * 15);
    f.Toolbar->setValue(f.Toolbar->position(QStringLiteral("pict")), true);
    app.grid.CellSize = app.cfg.PictSize;
    for (int row = 0; row <= app.types.TypeLast; ++row) {
        const QString ext = app.types.TypeTable[row].Ext;
        if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
            app.types.TypeTable[row].Selected = -1;
    }
    app.list.ViewKind = int(ViewKindCode::Folder);
    const QString folder = QString::fromStdString(folderPath) + u'/';
    // Without the cache pair the pictures have to be decoded, which gives the stop some work to
    // interrupt.
    QFile::remove(folder + QStringLiteral("LvBrows.lvc"));
    QFile::remove(folder + QStringLiteral("LvBrows.lvd"));

    // Nine redraws 30 ms apart, as quick changes of folder ask for them, then the stop.
    QElapsedTimer clock;
    qint64 asked = 0;
    int redraws = 0;
    QTimer requests;
    requests.setInterval(30);
    // Runs inside DrawBrowser, whenever the program processes events. With afterMs = 1000 and
    // punctual ticks, the redraws are asked for at 1020, 1050 and so on to 1260 ms, and the stop
    // at 1290 ms.
    QObject::connect(&requests, &QTimer::timeout, [&] {
        if (clock.elapsed() < afterMs)
            return;
        if (redraws < 9) {
            app.grid.RedrawAsked = true;
            ++redraws;
            return;
        }
        requests.stop();
        app.grid.StopAsked = true;
        asked = clock.nsecsElapsed();
    });
    app.lister().GetDirList(folder);
    app.sheet().LoadFolderSheet(folder);
    // The clock starts before the timer because the handler reads it, and after the listing so
    // that only drawing time counts towards afterMs.
    clock.start();
    requests.start();
    app.thumbnails().DrawBrowser();
    const qint64 returned = clock.nsecsElapsed();
    QElapsedTimer settle;
    settle.start();
    // Gives workers 200 ms to finish what they had in hand before they are counted.
    while (settle.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::printf("stop=%.1f busy=%d\n", asked ? (returned - asked) / 1e6 : -1.0, app.thumbnails().prefetch().busyWorkers());
    return 0;
}

} // namespace gridbench
