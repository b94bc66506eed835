// Cue, the fast forward of 0.1 s a picture, through a folder of 4000 x 3000 JPEGs on the picture
// tab, with the event loop running as in the program. Prints the pictures shown per second
// against the nominal ten, and the time that one step spends decoding (with the layout) and
// drawing the viewport, as medians over the pictures.
//
// Usage: player_bench [pictures] [seconds]    (defaults 24 and 6)
#include "BenchApp.h"
#include "PhotoJpeg.h"

#include "browser/FolderLister.h"
#include "browser/ListState.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "viewer/KeyDispatch.h"
#include "viewer/Player.h"
#include "viewer/WindowLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace lv;
using namespace lv::bench;

namespace {
constexpr int Width = 4000;
constexpr int Height = 3000;
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    const int pictures = argc > 1 ? std::max(2, std::atoi(argv[1])) : 24;
    const double seconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 6;

    QTemporaryDir scratch;
    for (int i = 0; i < pictures; ++i) {
        const std::string path = QStringLiteral("%1/p%2.jpg").arg(scratch.path()).arg(i, 3, 10, QLatin1Char('0')).toStdString();
        if (!benchphoto::writeJpeg(path, Width, Height, benchphoto::photoLikePattern(Width, Height, i))) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
    }

    BenchApp bench({{QStringLiteral("IFJPEG.SPI")}, nullptr, true});
    App &app = bench.app();
    FrmPanel &f = app.panel();
    f.resize(1280, 900);
    app.layout().LayoutMain();
    // The JPEG rows of the type table are selected, as a user's filter would have them.
    for (int row = 0; row <= app.types.TypeLast; ++row) {
        const QString ext = app.types.TypeTable[row].Ext;
        if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("jpe"))
            app.types.TypeTable[row].Selected = -1;
    }
    app.list.ViewKind = int(ViewKindCode::Folder);
    app.lister().GetDirList(scratch.path() + u'/');
    if (app.list.PictCount != pictures) {
        std::fprintf(stderr, "listed %d pictures of %d (is IFJPEG.SPI built?)\n", app.list.PictCount, pictures);
        return 1;
    }
    f.SSTabPanel->setTab(1);
    app.layout().LayoutTabs();

    // One step alone: decode and layout, then one paint of the viewport.
    QList<double> decode;
    QList<double> draw;
    QElapsedTimer t;
    for (int i = 0; i < pictures; ++i) {
        app.list.CurPict = i;
        t.start();
        app.slideShow().ShowCurrent();
        decode.append(millis(t.nsecsElapsed()));
        t.restart();
        f.PicContena->grab();
        draw.append(millis(t.nsecsElapsed()));
    }

    // The show itself, on the timer, for a fixed time.
    int shown = 0;
    int last = -1;
    QObject::connect(f.Timer, &QTimer::timeout, [&] {
        if (app.list.CurPict != last) {
            last = app.list.CurPict;
            ++shown;
        }
    });
    app.list.CurPict = 0;
    last = 0;
    app.keyDispatch().RunCommand(QStringLiteral("Cue"));
    t.restart();
    QTimer::singleShot(int(seconds * 1000), &qtApp, &QCoreApplication::quit);
    qtApp.exec();
    const double elapsed = millis(t.nsecsElapsed()) / 1000;
    app.keyDispatch().RunCommand(QStringLiteral("Stop"));

    std::printf("%d JPEGs of %d x %d, Cue for %.1f s on the picture tab (window 1280 x 900)\n", pictures, Width, Height, elapsed);
    std::printf("pictures shown: %d, %.2f per second against the nominal 10.00\n", shown, shown / elapsed);
    std::printf("one step: decode and layout %.1f ms, drawing the viewport %.1f ms (medians of %d)\n", median(decode),
                median(draw), pictures);
    if (!bench.messages().isEmpty())
        std::printf("messages: %s\n", qPrintable(bench.messages().join(QStringLiteral(" | "))));
    return 0;
}
