/*
 * One generated picture is written as PPM and as PNG, and each format's encoder makes its test
 * file from one of them. A round then times three ways of reading that file in turn:
 * gv::decodeFile in this process, the caller's throughGv, and the format's tool as a child
 * process. The medians become one line with two ratios against the tool. A format whose programs
 * are missing, whose file cannot be encoded or whose picture comes back at the wrong size gets a
 * message instead, and the loop goes on to the next.
 */
#include "FormatRatios.h"

#include "BenchApp.h"
#include "PhotoJpeg.h"
#include "PictureDecoder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace gvbench {

namespace {

constexpr int Width = 6000, Height = 4000;

struct Format {
    const char *name;
    const char *ext;
    QStringList encode;   // the encoder and its arguments; IN and OUT stand for the files
    QStringList decode;   // the format's own tool, decoding without writing where it can
};

// Works on its own copy of the list, so the format's placeholders are still there for the next
// round.
QStringList filled(QStringList args, const QString &in, const QString &out)
{
    for (QString &a : args)
        a.replace(QStringLiteral("IN"), in).replace(QStringLiteral("OUT"), out);
    return args;
}

bool run(const QStringList &command)
{
    QProcess p;
    p.start(command.first(), command.mid(1));
    // False if the program does not start, runs past ten minutes (600000 ms), crashes or exits
    // with a code other than 0.
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

void printFormatRatios(const QString &folder, int rounds, const std::function<QSize(const QString &)> &throughGv)
{
    const QDir dir(folder);
    const QString source = dir.filePath(QStringLiteral("photo.ppm"));
    const std::vector<unsigned char> rgb = benchphoto::photoLikePattern(Width, Height);
    // The image only borrows the bytes of rgb, which must outlive it; a row is 6000 * 3 = 18000
    // bytes.
    const QImage photo(rgb.data(), Width, Height, Width * 3, QImage::Format_RGB888);
    photo.save(source, "PPM");
    // heif-enc reads PNG and JPEG only.
    const QString sourcePng = dir.filePath(QStringLiteral("source.png"));
    photo.save(sourcePng, "PNG", 90);
    const QString devNull = QStringLiteral("/dev/null");
    const Format formats[] = {
        {"JPEG XL", "jxl", {"cjxl", "IN", "OUT", "-q", "90", "-e", "3"}, {"djxl", "IN"}},
        {"WebP", "webp", {"cwebp", "-quiet", "-q", "90", "IN", "-o", "OUT"}, {"dwebp", "-quiet", "IN"}},
        {"AVIF", "avif", {"heif-enc", "-A", "-q", "60", "-p", "chroma=422", "-p", "speed=9", "IN", "-o", "OUT"},
         {"heif-convert", "--quiet", "IN", dir.filePath(QStringLiteral("out.y4m"))}},
        {"PNG", "png", {"vips", "copy", "IN", "OUT"}, {"vips", "copy", "IN", dir.filePath(QStringLiteral("out.v"))}},
    };
    std::printf("24 MP (%d x %d) through GV's decoders against each format's own tool, medians of %d\n", Width,
                Height, rounds);
    for (const Format &f : formats) {
        if (QStandardPaths::findExecutable(f.encode.first()).isEmpty() ||
            QStandardPaths::findExecutable(f.decode.first()).isEmpty()) {
            std::printf("  %-8s %s or %s not installed\n", f.name, qPrintable(f.encode.first()), qPrintable(f.decode.first()));
            continue;
        }
        const QString file = dir.filePath(QStringLiteral("photo.") + QLatin1String(f.ext));
        // Encoding happens once, outside the timed rounds, so all of them read the same file.
        if (!run(filled(f.encode, QLatin1String(f.ext) == u"avif" ? sourcePng : source, file))) {
            std::printf("  %-8s could not be written\n", f.name);
            continue;
        }
        QList<double> ours, road, theirs;
        QElapsedTimer t;
        for (int i = 0; i < rounds; ++i) {
            t.start();
            const QImage picture = gv::decodeFile(file);
            ours << lv::bench::millis(t.nsecsElapsed());
            // A null image fails this test too; emptying ours, even after good rounds, is the sign
            // that drops the format after the loop.
            if (picture.size() != QSize(Width, Height)) {
                std::printf("  %-8s GV gave no picture\n", f.name);
                ours.clear();
                break;
            }
            t.restart();
            const QSize came = throughGv(file);
            road << lv::bench::millis(t.nsecsElapsed());
            if (came != QSize(Width, Height)) {
                std::printf("  %-8s nothing came back through GV\n", f.name);
                ours.clear();
                break;
            }
            t.restart();
            // Timed from the launch of the process to its end, so the tool's start-up counts in
            // its figure.
            run(filled(f.decode, file, devNull));
            theirs << lv::bench::millis(t.nsecsElapsed());
        }
        if (ours.isEmpty())
            continue;
        const double a = lv::bench::median(ours), r = lv::bench::median(road), b = lv::bench::median(theirs);
        // Below 1 GV is the faster: 100 ms in the decoder and 120 ms through GV against 80 ms for
        // the tool give 1.25 x and 1.50 x.
        std::printf("  %-8s decoder %7.1f ms  through GV %7.1f ms  %-12s %7.1f ms  %.2f x, through GV %.2f x"
                    " (target at most 1.25 x)\n",
                    f.name, a, r, qPrintable(f.decode.first()), b, a / b, r / b);
    }
}

} // namespace gvbench
