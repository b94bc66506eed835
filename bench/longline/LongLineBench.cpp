// An album of two lines: one picture path of many megabytes (no file can have it) and one short
// path of a real picture, against the same album with a short missing path in place of the long
// one. Each step a user causes is run once on each album, each album in a fresh program of the
// same process, and its CPU time (all threads) printed; the difference is the work the long line
// causes. Opening such an album from the command line reads it, draws it and shows the entry.
//
// Usage: longline_bench [MiB]        (100 unless given)
#include "BenchApp.h"

#include "albums/AlbumFile.h"
#include "browser/ListState.h"
#include "browser/StatusLine.h"
#include "browser/ThumbnailGrid.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "viewer/Player.h"
#include "viewer/WindowLayout.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

using namespace lv;
using namespace lv::bench;

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool writeAlbum(const QString &album, const QByteArray &firstLine, const QString &picture)
{
    QFile f(album);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(firstLine + "\r\n") == firstLine.size() + 2 && f.write(picture.toUtf8() + "\r\n") > 0;
}

struct Step {
    const char *what;
    std::function<void(App &)> run;
};

// The CPU seconds of each step, in a fresh program.
std::vector<double> measure(const std::vector<Step> &steps)
{
    BenchApp bench({{QStringLiteral("IFJPEG.SPI")}, nullptr, true});
    App &app = bench.app();
    app.panel().resize(1280, 900);
    app.layout().LayoutMain();
    app.list.ViewKind = int(ViewKindCode::Album);
    std::vector<double> seconds;
    for (const Step &s : steps) {
        const double start = cpuSeconds();
        s.run(app);
        QCoreApplication::processEvents();
        seconds.push_back(cpuSeconds() - start);
    }
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    const qsizetype mib = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

    QTemporaryDir scratch;
    const QString folder = scratch.path() + u'/';
    const QString picture = folder + QStringLiteral("real.jpg");
    if (!QFile::copy(QStringLiteral(LUMIVUE_FIXTURES_DIR "/susie/jpeg/colour_baseline.jpg"), picture)) {
        std::fprintf(stderr, "no fixture picture\n");
        return 1;
    }
    const QString longAlbum = folder + QStringLiteral("long.lvl"), shortAlbum = folder + QStringLiteral("short.lvl");
    if (!writeAlbum(longAlbum, folder.toUtf8() + QByteArray(mib * 1024 * 1024, 'a') + ".jpg", picture) ||
        !writeAlbum(shortAlbum, folder.toUtf8() + "a.jpg", picture)) {
        std::fprintf(stderr, "could not write the albums\n");
        return 1;
    }

    QString album;
    const std::vector<Step> steps = {
        {"read the album (GetPictList)", [&](App &a) { a.albumFile().GetPictList(album); }},
        {"draw its grid (DrawBrowser)", [](App &a) { a.thumbnails().DrawBrowser(); }},
        {"select the entry (ShowStatus)", [](App &a) { a.status().ShowStatus(a.list.DirCount, StatusDescribe); }},
        {"show it on the picture tab", [](App &a) {
             a.list.CurPict = 0;
             a.view.PictPending = true;
             a.panel().SSTabPanel->setTab(1);
         }},
        {"step to the next and back", [](App &a) {
             a.list.CurPict = 1;
             a.player().ShowCurrent();
             a.list.CurPict = 0;
             a.player().ShowCurrent();
         }},
    };
    album = shortAlbum;
    const std::vector<double> plain = measure(steps);
    album = longAlbum;
    const std::vector<double> huge = measure(steps);

    std::printf("CPU seconds, album line of %lld MiB against a short line\n", static_cast<long long>(mib));
    std::printf("%-34s %9s %9s %9s\n", "step", "long", "short", "caused");
    double total = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        std::printf("%-34s %9.3f %9.3f %9.3f\n", steps[i].what, huge[i], plain[i], huge[i] - plain[i]);
        total += huge[i] - plain[i];
    }
    std::printf("%-34s %29.3f\n", "all the long line causes", total);
    return 0;
}
