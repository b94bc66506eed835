// How much the road through GV costs: a 4000 x 3000 photograph-like PNG decoded by Qt's reader in
// this process, and the same file loaded through GV (decode there, picture over the exchange, a
// byte of each of its pages read), in one run; GV's decoders against each format's own tool; then
// the built-in turn of a 6000 x 4000 picture. Medians of five rounds (three for the tools).
#include "BenchApp.h"
#include "FormatRatios.h"
#include "PhotoJpeg.h"

#include "platform/QuarterTurn.h"
#include "sources/GvLink.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdio>

using namespace lv;

namespace {

// Reads a byte of every page of the picture, as drawing it would: a picture handed over in place
// is only in reach once its pages are, and that time belongs to the road through GV.
volatile int touched;

void touchEveryPage(const QImage &p)
{
    int sum = 0;
    const uchar *bits = p.constBits();
    for (qsizetype i = 0; i < p.sizeInBytes(); i += 4096)
        sum += bits[i];
    touched = sum;
}

QImage photo(int w, int h)
{
    const std::vector<unsigned char> rgb = benchphoto::photoLikePattern(w, h);
    return QImage(rgb.data(), w, h, w * 3, QImage::Format_RGB888).copy();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    constexpr int Rounds = 5;

    QTemporaryDir dir;
    // The conversation's socket in a private folder of this run, as a desktop session gives one.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString png = dir.filePath("photo.png");
    if (!photo(4000, 3000).save(png, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(png));
        return 1;
    }

    QList<double> inProcess, throughGv;
    bench::BenchApp bench({.companions = {QStringLiteral("GV"), QStringLiteral("LVGVEXT.TXT")}, .fs = {}, .processEvents = false});
    App &app = bench.app();
    QElapsedTimer t;
    t.start();
    if (!app.gv().GvLaunch()) {
        std::fprintf(stderr, "GV did not start\n");
        return 1;
    }
    const double launch = bench::millis(t.nsecsElapsed());
    for (int i = 0; i < Rounds; ++i) {
        t.restart();
        QImageReader reader(png);
        const QImage p = reader.read();
        inProcess << bench::millis(t.nsecsElapsed());
        if (p.size() != QSize(4000, 3000))
            return 1;
        t.restart();
        app.gv().GvOpen(png);
        touchEveryPage(app.buffer.PicLoad);
        throughGv << bench::millis(t.nsecsElapsed());
        if (app.buffer.PicLoad.size() != QSize(4000, 3000)) {
            std::fprintf(stderr, "GV gave no picture: %s\n", qPrintable(bench.messages().join(u'|')));
            return 1;
        }
    }
    const double qt = bench::median(inProcess), gv = bench::median(throughGv);
    std::printf("4000 x 3000 PNG (%lld KB)\n", qlonglong(QFileInfo(png).size() / 1024));
    std::printf("  GV start until it answers  %8.1f ms (once)\n", launch);
    std::printf("  Qt reader in this process  %8.1f ms\n", qt);
    std::printf("  through GV                 %8.1f ms  (%.2f x; target at most 1.5 x)\n", gv, gv / qt);

    gvbench::printFormatRatios(dir.path(), 3, [&app](const QString &file) {
        app.gv().GvOpen(file);
        touchEveryPage(app.buffer.PicLoad);
        return app.buffer.PicLoad.size();
    });

    const QImage big = photo(6000, 4000).convertToFormat(QImage::Format_RGB32);
    QList<double> turns;
    for (int i = 0; i < Rounds; ++i) {
        t.restart();
        const QImage turned = quarterTurn(big, i % 2 ? TurnDirection::Left : TurnDirection::Right);
        turns << bench::millis(t.nsecsElapsed());
        if (turned.size() != QSize(4000, 6000))
            return 1;
    }
    std::printf("6000 x 4000 built-in quarter turn %8.1f ms\n", bench::median(turns));
    return 0;
}
