// One big photograph opened from the command line: from the start of the program to the picture
// painted on the X display, for a 6000 x 4000 JPEG and the same picture as a 24-bit bitmap, by
// Lumivue (its window fits a picture bigger than the frame, as its shipped settings have it) and
// by feh --scale-down. The pictures carry a magenta cross through their middle; the picture counts
// as painted once a row and a column through the middle of the screen both show it. Prints the
// median and each of the runs, in milliseconds.
//
// Usage: DISPLAY=:N startpaint_bench [runs]    (default 5; needs a window manager on that display,
// and feh on the PATH for the comparison). Pin it with taskset: the programs it starts inherit it.
#include "PhotoJpeg.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Width = 6000;
constexpr int Height = 4000;
constexpr int CrossHalfWidth = 150;   // pixels of the picture, each side of the middle
constexpr qint64 GiveUpMs = 10000;

bool isMarker(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) > 200; }

// At least this many marker pixels in a row along the line: the cross, not a stray pixel.
bool showsMarker(const QImage &line)
{
    int run = 0;
    const QImage l = line.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < l.height(); ++y)
        for (int x = 0; x < l.width(); ++x) {
            run = isMarker(l.pixel(x, y)) ? run + 1 : 0;
            if (run >= 8)
                return true;
        }
    return false;
}

// A photograph-like picture with the magenta cross through its middle.
std::vector<unsigned char> markedPhoto()
{
    std::vector<unsigned char> rgb = benchphoto::photoLikePattern(Width, Height, 7);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (std::abs(x - Width / 2) < CrossHalfWidth || std::abs(y - Height / 2) < CrossHalfWidth) {
                unsigned char *p = &rgb[(size_t(y) * Width + x) * 3];
                p[0] = 255, p[1] = 0, p[2] = 255;
            }
    return rgb;
}

// Milliseconds from the start of `program` to the cross on the screen; -1 when it never came.
double startToPainted(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect s = screen->geometry();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    p.start(program, arguments);
    double ms = -1;
    while (clock.elapsed() < GiveUpMs && p.state() != QProcess::NotRunning) {
        const QImage row = screen->grabWindow(0, 0, s.height() / 2, s.width(), 1).toImage();
        const QImage column = screen->grabWindow(0, s.width() / 2, 0, 1, s.height()).toImage();
        if (showsMarker(row) && showsMarker(column)) {
            ms = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(500);
    }
    p.kill();
    p.waitForFinished(3000);
    // The screen is back to the bare root before the next run.
    QThread::msleep(300);
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "startpaint_bench needs an X display (DISPLAY) with a window manager\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir scratch;
    const std::vector<unsigned char> rgb = markedPhoto();
    const QString jpeg = scratch.filePath(QStringLiteral("big.jpg"));
    const QString bitmap = scratch.filePath(QStringLiteral("big.bmp"));
    if (!benchphoto::writeJpeg(jpeg.toStdString(), Width, Height, rgb) ||
        !QImage(rgb.data(), Width, Height, Width * 3, QImage::Format_RGB888).save(bitmap, "BMP")) {
        std::fprintf(stderr, "could not write the pictures\n");
        return 1;
    }
    // A private home: no settings of the user's, the shipped ones.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), scratch.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), scratch.filePath(QStringLiteral("home/.cache")));
    const QString feh = QStandardPaths::findExecutable(QStringLiteral("feh"));

    std::printf("6000 x 4000 photograph opened from the command line, start to painted (ms), %d runs\n", runs);
    std::printf("  %-6s %-9s %8s   runs\n", "", "", "median");
    for (const QString &file : {jpeg, bitmap}) {
        const char *kind = file == jpeg ? "JPEG" : "bitmap";
        struct Viewer {
            const char *name;
            QString program;
            QStringList arguments;
        };
        std::vector<Viewer> viewers = {{"Lumivue", QStringLiteral(LUMIVUE_PROGRAM), {file}}};
        if (!feh.isEmpty())
            viewers.push_back({"feh", feh, {QStringLiteral("--scale-down"), file}});
        std::vector<double> medians;
        for (const Viewer &v : viewers) {
            std::vector<double> times;
            for (int i = 0; i < runs; ++i)
                times.push_back(startToPainted(v.program, v.arguments, env));
            medians.push_back(median(times));
            std::printf("  %-6s %-9s %8.0f  ", kind, v.name, medians.back());
            for (double t : times)
                std::printf(" %.0f", t);
            std::printf("\n");
        }
        if (medians.size() == 2 && medians[1] > 0)
            std::printf("  %-6s Lumivue / feh: %.2f\n", kind, medians[0] / medians[1]);
    }
    if (feh.isEmpty())
        std::printf("  (feh not found: no comparison)\n");
    return 0;
}
