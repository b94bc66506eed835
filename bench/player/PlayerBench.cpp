// The player through a folder of 4000 x 3000 JPEGs, with the event loop running as in the program:
// Cue and Rev (0.1 s a picture) and Fwd at the shortest send time (0.5 s), in the window and full
// screen, at 100 % and fitted to the frame (the read-ahead then prepares a JPEG at the size shown),
// each with the read-ahead off (every picture decoded when its step comes: before) and on (after),
// in the same run. Prints the pictures shown per second against the nominal rate, the median and
// longest time between two pictures, the steps that came late (more than half a period after the
// one before) and the peak resident memory of each show; then how long Next and a click on
// Next in full screen take to show and paint their picture while the show stands, both ways.
// Repeat is on, so a show runs round the list.
//
// Usage: player_bench [pictures] [seconds a run] [rows] [on]    (defaults 40 and 4)
// `rows`: only the shows whose name holds this text ("fitted"); `on`: only with the read-ahead on,
// so that a fresh process measures the memory of one kind of show alone.
// With DISPLAY set the window and the full-screen view are on that X display (as under Xvfb),
// otherwise offscreen.
#include "BenchApp.h"
#include "PhotoJpeg.h"

#include "browser/FolderLister.h"
#include "browser/ListState.h"
#include "forms/FrmPanel.h"
#include "forms/FrmScrnPanel.h"
#include "forms/PanelScreenWindow.h"
#include "forms/StretchView.h"
#include "forms/TabPanel.h"
#include "viewer/FullScreen.h"
#include "viewer/KeyDispatch.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureReadAhead.h"
#include "viewer/Player.h"
#include "viewer/WindowLayout.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <cstdlib>

using namespace lv;
using namespace lv::bench;

namespace {

constexpr int Width = 4000;
constexpr int Height = 3000;

struct ShowFigures {
    double perSecond = 0;   // from the first picture shown to the last
    double firstMs = 0;     // from the command to the first step's picture
    double medianMs = 0;
    double longestMs = 0;
    int late = 0;
    int shown = 0;
    double peakMb = 0;      // the process's peak resident memory during the show
    double startMb = 0;     // and what was resident as it started
};

// The peak resident memory is set back to what is resident now, so that each show has its own.
void resetPeakMemory()
{
    if (std::FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// A figure of /proc/self/status in megabytes: "VmHWM:" the peak, "VmRSS:" now.
double statusMb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Lets the event loop run for a while, as a user looking at the picture would.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class PlayerRun
{
public:
    explicit PlayerRun(App &app) : app_(app)
    {
        // Every picture shown by a step is seen right after the tick that made it.
        QObject::connect(&app.player().timer(), &QTimer::timeout, [this] {
            if (!counting_ || app_.list.CurPict == last_)
                return;
            last_ = app_.list.CurPict;
            times_.append(clock_.nsecsElapsed());
        });
    }

    void setFullScreen(bool on)
    {
        if (on && !app_.view.FullScreenOn)
            app_.keyDispatch().RunCommand(QStringLiteral("FullScreen"));
        else if (!on && app_.view.FullScreenOn)
            app_.keyDispatch().RunScreenCommand(QStringLiteral("Exit"));
        idle(300);
    }

    void command(const QString &word)
    {
        if (app_.view.FullScreenOn)
            app_.keyDispatch().RunScreenCommand(word);
        else
            app_.keyDispatch().RunCommand(word);
    }

    // Shows `from` standing, then plays `mode` for `seconds`.
    ShowFigures play(const QString &mode, int from, double seconds, double nominalMs)
    {
        app_.list.CurPict = from;
        app_.player().ShowCurrent();
        idle(400);
        times_.clear();
        last_ = from;
        resetPeakMemory();
        const double startMb = statusMb("VmRSS:");
        clock_.start();
        counting_ = true;
        command(mode);
        idle(int(seconds * 1000));
        counting_ = false;
        command(QStringLiteral("Stop"));
        idle(200);

        ShowFigures f;
        f.peakMb = statusMb("VmHWM:");
        f.startMb = startMb;
        f.shown = int(times_.size());
        if (f.shown > 1)
            f.perSecond = (f.shown - 1) / (millis(times_.back() - times_.front()) / 1000);
        if (f.shown > 0)
            f.firstMs = millis(times_.front());
        QList<double> periods;
        for (qsizetype i = 1; i < times_.size(); ++i)
            periods.append(millis(times_[i] - times_[i - 1]));
        f.medianMs = median(periods);
        for (const double p : periods) {
            f.longestMs = std::max(f.longestMs, p);
            if (p > nominalMs * 1.5)
                ++f.late;
        }
        return f;
    }

    // Milliseconds from the step to its picture on the screen (median), stepping forward from a
    // standing picture: Next, or in full screen a click on the picture.
    double stepNext(int from, int steps)
    {
        QList<double> ms;
        for (int i = 0; i < steps; ++i) {
            app_.list.CurPict = from + i;
            app_.player().ShowCurrent();
            idle(400);
            QElapsedTimer t;
            t.start();
            if (app_.view.FullScreenOn)
                app_.fullScreen().ScreenNext();
            else
                app_.keyDispatch().RunCommand(QStringLiteral("Next"));
            // Painted, as the next pass of the event loop would.
            (app_.view.FullScreenOn ? screenForm().ImgStretch : app_.panel().ImgStretch)->repaint();
            ms.append(millis(t.nsecsElapsed()));
        }
        return median(ms);
    }

private:
    FrmScrnPanel &screenForm() { return *dynamic_cast<PanelScreenWindow &>(*app_.fullScreen().window()).form(); }

    App &app_;
    QElapsedTimer clock_;
    QList<qint64> times_;
    int last_ = -1;
    bool counting_ = false;
};

void printRow(const char *what, double nominalPerSecond, const ShowFigures &before, const ShowFigures &after)
{
    const auto cell = [](const ShowFigures &f) {
        char text[96];
        std::snprintf(text, sizeof text, "%5.2f/s %4.0f %4.0f %4.0f ms %3d %4.0f/%4.0f MB", f.perSecond, f.firstMs, f.medianMs,
                      f.longestMs, f.late, f.peakMb, f.startMb);
        return std::string(text);
    };
    std::printf("  %-23s %5.2f/s   %s   %s\n", what, nominalPerSecond, cell(before).c_str(), cell(after).c_str());
}

} // namespace

int main(int argc, char **argv)
{
    const bool display = std::getenv("DISPLAY") != nullptr;
    qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    QApplication qtApp(argc, argv);
    const int pictures = argc > 1 ? std::max(8, std::atoi(argv[1])) : 40;
    const double seconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 4;
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const bool onlyOn = argc > 4 && std::strcmp(argv[4], "on") == 0;
    const auto wanted = [&only](const char *what) { return QString::fromLatin1(what).contains(only); };

    QTemporaryDir scratch;
    for (int i = 0; i < pictures; ++i) {
        const std::string path = QStringLiteral("%1/p%2.jpg").arg(scratch.path()).arg(i, 3, 10, QLatin1Char('0')).toStdString();
        if (!benchphoto::writeJpeg(path, Width, Height, benchphoto::photoLikePattern(Width, Height, i))) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
    }

    BenchApp bench({{QStringLiteral("IFJPEG.SPI")}, nullptr, true, display});
    App &app = bench.app();
    FrmPanel &f = app.panel();
    f.resize(1280, 900);
    if (display) {
        f.show();
        idle(300);
    }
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
    app.playerState.Repeat = true;
    app.cfg.PlaySpeed = 1;

    PlayerRun run(app);
    PictureReadAhead &readAhead = app.display().readAhead();
    struct Row {
        const char *what;
        const char *mode;
        bool fullScreen;
        bool fitted;   // fitted to the frame, else at 100 %
        double nominalMs;
    };
    const Row rows[] = {
        {"Cue, window", "Cue", false, false, 100},       {"Rev, window", "Rev", false, false, 100},
        {"Cue, window, fitted", "Cue", false, true, 100}, {"Cue, full screen", "Cue", true, false, 100},
        {"Rev, full screen", "Rev", true, false, 100},    {"Cue, full scr., fitted", "Cue", true, true, 100},
        {"Fwd 0.5 s, window", "Fwd", false, false, 500},
    };
    std::vector<ShowFigures> before, after;
    for (const bool on : {false, true}) {
        readAhead.setEnabled(on);
        for (const Row &r : rows) {
            if (!wanted(r.what) || (onlyOn && !on)) {
                (on ? after : before).push_back(ShowFigures{});
                continue;
            }
            app.view.Fit = r.fitted ? FitMode::Frame : FitMode::None;
            run.setFullScreen(r.fullScreen);
            const int from = r.mode[0] == 'R' ? pictures - 1 : 0;
            (on ? after : before).push_back(run.play(QString::fromLatin1(r.mode), from, seconds, r.nominalMs));
        }
    }
    const struct {
        const char *what;
        bool fullScreen;
        bool fitted;
    } steps[] = {{"Next, window", false, false},
                 {"Next, window, fitted", false, true},
                 {"Next click, full scr.", true, false},
                 {"Next click, f.s. fitted", true, true}};
    std::vector<double> nextBefore, nextAfter;
    for (const auto &st : steps) {
        app.view.Fit = st.fitted ? FitMode::Frame : FitMode::None;
        run.setFullScreen(st.fullScreen);
        readAhead.setEnabled(false);
        nextBefore.push_back(run.stepNext(pictures / 2, 5));
        readAhead.setEnabled(true);
        nextAfter.push_back(run.stepNext(pictures / 2, 5));
    }
    run.setFullScreen(false);
    app.view.Fit = FitMode::None;

    std::printf("%d JPEGs of %d x %d, %.0f s a show, %s (window 1280 x 900), Repeat on\n", pictures, Width, Height, seconds,
                display ? "on the X display" : "offscreen");
    std::printf("  %-23s %-8s   %-44s   %-44s\n", "", "nominal", "read-ahead off (before)", "read-ahead on (after)");
    std::printf("  %-23s %-8s   %-44s   %-44s\n", "", "", "shown  first median longest late peak/start", "shown  first median longest late peak/start");
    for (size_t i = 0; i < std::size(rows); ++i)
        if (wanted(rows[i].what))
            printRow(rows[i].what, 1000 / rows[i].nominalMs, before[i], after[i]);
    for (size_t i = 0; i < std::size(steps); ++i)
        std::printf("  %-23s         %5.0f ms                                     %5.0f ms\n", steps[i].what, nextBefore[i], nextAfter[i]);
    std::printf("  shown: pictures a second from the first picture of the show to its last; first: from the\n"
                "  command to the first step's picture; late: more than 1.5 periods after the picture before;\n"
                "  peak/start: the process's peak resident memory during the show / resident as it began;\n"
                "  Next: from the step to its picture painted, standing, median of 5\n");
    if (!bench.messages().isEmpty())
        std::printf("messages: %s\n", qPrintable(bench.messages().join(QStringLiteral(" | "))));
    return 0;
}
