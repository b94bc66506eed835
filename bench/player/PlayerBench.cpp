// The slide show in Cue (a picture every 0.1 s, nominally ten a second) over JPEG pictures of
// 4000 x 3000, once decoding every picture when its step comes and once with the picture of the
// next step decoded ahead; prints the pictures a second each achieves.
//
// Usage: player_bench [pictures]      (default 40)
#include "BenchApp.h"
#include "PhotoJpeg.h"

#include "browser/FolderLister.h"
#include "core/App.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureReadAhead.h"
#include "viewer/Player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace lv;

namespace {

// Plays the folder in Cue from its first picture until it reaches the last; pictures a second.
double playCue(const QString &folder, bool readAhead)
{
    bench::BenchApp bench({{QStringLiteral("IFJPEG.SPI")}, nullptr, true});
    App &app = bench.app();
    FrmPanel &f = app.panel();
    f.resize(1280, 860);
    for (int row = 0; row <= app.types.TypeLast; ++row)
        if (app.types.TypeTable[row].Ext == QLatin1String("jpg"))
            app.types.TypeTable[row].Selected = -1;
    app.display().readAhead().setEnabled(readAhead);
    app.list.ViewKind = int(ViewKindCode::Folder);
    app.lister().GetDirList(folder);
    f.SSTabPanel->setTab(1);
    app.list.CurPict = 0;
    app.slideShow().ShowCurrent();

    QEventLoop loop;
    QElapsedTimer clock;
    QTimer watch;
    watch.setInterval(1);
    int first = -1;
    qint64 firstAt = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int now = app.list.CurPict;
        if (first < 0 && now >= 2) {
            first = now;
            firstAt = clock.nsecsElapsed();
        }
        if (now >= app.list.PictCount - 1 || clock.elapsed() > 60000)
            loop.quit();
    });
    clock.start();
    watch.start();
    app.slideShow().PlayCommand(QStringLiteral("Cue"), PlayWindow::Main);
    loop.exec();
    app.slideShow().StopShow();
    const double seconds = (clock.nsecsElapsed() - firstAt) / 1e9;
    return first < 0 || seconds <= 0 ? 0 : (app.list.CurPict - first) / seconds;
}

} // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::max(4, std::atoi(argv[1])) : 40;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    std::printf("making %d pictures of 4000 x 3000 ...\n", count);
    std::fflush(stdout);
    for (int i = 0; i < count; ++i) {
        const std::string path = (dir.path() + QStringLiteral("/p%1.jpg").arg(i, 3, 10, QChar(u'0'))).toStdString();
        if (!benchphoto::writeJpeg(path, 4000, 3000, benchphoto::photoLikePattern(4000, 3000, i)))
            return 1;
    }
    const QString folder = dir.path() + u'/';
    const double before = playCue(folder, false);
    const double after = playCue(folder, true);
    std::printf("\nCue over %d JPEG pictures of 4000 x 3000 (nominal 10 a second):\n", count);
    std::printf("  decoded when the step comes   %5.1f pictures a second\n", before);
    std::printf("  next picture decoded ahead    %5.1f pictures a second   (target 10)\n", after);
    return 0;
}
