// Takes a picture of the whole X screen into a PNG file and checks that each given colour
// covers at least a number of pixels; waits (up to 15 s) for the program to paint them.
//   e2e_screen_check OUT.png MIN_PIXELS RRGGBB [RRGGBB ...]
#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdio>

namespace {

QList<int> countColours(const QImage &image, const QList<QRgb> &colours)
{
    QList<int> counts(colours.size(), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            for (qsizetype i = 0; i < colours.size(); ++i)
                counts[i] += qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == colours[i] ? 1 : 0;
    }
    return counts;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: e2e_screen_check OUT.png MIN_PIXELS RRGGBB...\n");
        return 2;
    }
    const int minimum = args[2].toInt();
    QList<QRgb> colours;
    for (const QString &c : args.mid(3))
        colours.append(QColor(u'#' + c).rgb() | 0xff000000u);

    QElapsedTimer clock;
    clock.start();
    QImage shot;
    QList<int> counts;
    for (;;) {
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        counts = countColours(shot, colours);
        const bool enough = std::all_of(counts.cbegin(), counts.cend(), [minimum](int n) { return n >= minimum; });
        if (enough || clock.elapsed() > 15000)
            break;
        QThread::msleep(200);
    }
    shot.save(args[1]);
    bool ok = !shot.isNull();
    for (qsizetype i = 0; i < colours.size(); ++i) {
        std::printf("%s: %d pixels\n", qPrintable(args[3 + i]), counts[i]);
        ok = ok && counts[i] >= minimum;
    }
    return ok ? 0 : 1;
}
