// Showing a 24-megapixel bitmap (6000 x 4000, 24 bits) on the picture tab, then changing the
// zoom five times. Prints how often the file was read and decoded, the time of the first show
// and of each zoom change (each with one paint of the viewport), and the memory: the peak and
// the resident size after every step, which must not grow with the zoom.
//
// Usage: display_bench
#include "BenchApp.h"

#include "core/PanelDispatch.h"
#include "forms/FrmPanel.h"
#include "forms/StretchView.h"
#include "forms/TabPanel.h"
#include "viewer/PictureDisplay.h"
#include "viewer/WindowLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace lv;
using namespace lv::bench;

namespace {

// At three bytes a pixel these sizes give 72,000,000 bytes of pixels, so the file is 72,000,054
// bytes with its header.
constexpr int Width = 6000;
constexpr int Height = 4000;

// Counts whole-file reads of one path: each is one decode of the picture.
class CountingFileSystem : public FileSystem
{
public:
    // The overrides count before they forward, so a read that fails counts too. The path is
    // compared as an exact string, so it must be spelled as the caller of PDisplay spells it.
    QByteArray readFile(const QString &path, qint64 limit = -1) const override
    {
        if (path == watched)
            ++reads;
        return FileSystem::readFile(path, limit);
    }
    QByteArray readStamped(const QString &path, qint64 limit, FileStamp &stamp) const override
    {
        if (path == watched)
            ++reads;
        return FileSystem::readStamped(path, limit, stamp);
    }
    void readPositioned(const QString &path, qint64 limit, const std::function<void(const PositionedFile &)> &use) const override
    {
        if (path == watched)
            ++reads;
        FileSystem::readPositioned(path, limit, use);
    }
    QString watched;
    // Mutable because the read functions are const.
    mutable int reads = 0;
};

// Callers name T to fix the field's size: put<quint16> appends 2 bytes, where a plain int literal
// would append 4 and shift every later field.
template <typename T> void put(QByteArray &out, T v)
{
    const T le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char *>(&le), sizeof le);
}

// A 24-bit bitmap written row by row, so that the benchmark never holds the picture itself.
bool writeBitmap(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Bitmap rows are padded to a multiple of 4 bytes. A width of 5 would give (15 + 3) & ~3 = 16;
    // 6000 gives 18000, which needs no padding.
    const quint32 stride = (Width * 3 + 3) & ~3u;
    QByteArray header;
    // Little-endian order turns this value into the bytes 'B', 'M'. The pixels start at 54, after
    // the 14-byte file header and the 40-byte info header.
    put<quint16>(header, 0x4D42);
    put<quint32>(header, 54 + stride * Height);
    put<quint32>(header, 0);
    put<quint32>(header, 54);
    put<quint32>(header, 40);
    put<qint32>(header, Width);
    // A positive height means that rows are stored bottom up, so y = 0 below is the lowest row of
    // the picture.
    put<qint32>(header, Height);
    put<quint16>(header, 1);
    put<quint16>(header, 24);
    // The last 24 bytes of the info header: zero stands for no compression and no palette.
    for (int i = 0; i < 6; ++i)
        put<quint32>(header, 0);
    f.write(header);
    QByteArray row(stride, '\0');
    for (int y = 0; y < Height; ++y) {
        // Bytes go blue, green, red. The first two are ramps that stay in range, as x = 5999 gives
        // 254; the third changes from pixel to pixel.
        for (int x = 0; x < Width; ++x) {
            row[x * 3] = char(x * 255 / Width);
            row[x * 3 + 1] = char(y * 255 / Height);
            row[x * 3 + 2] = char((x ^ y) & 0xFF);
        }
        if (f.write(row) != row.size())
            return false;
    }
    return true;
}

// The second field of statm is the resident size in pages: 25600 pages of 4096 bytes are 100 MB.
// An unreadable file gives 0.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

// Linux reports ru_maxrss in KiB. It is a high-water mark that never falls, so single steps are
// followed with residentMb instead.
double peakMb()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QTemporaryDir scratch;
    const QString path = scratch.path() + QStringLiteral("/big.bmp");
    if (!writeBitmap(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    auto fs = std::make_unique<CountingFileSystem>();
    // Ownership moves into the App below; this pointer stays usable for reading the count while
    // bench lives.
    CountingFileSystem *counting = fs.get();
    counting->watched = path;

    BenchApp bench({{}, std::move(fs)});
    App &app = bench.app();
    FrmPanel &f = app.panel();
    f.resize(1280, 900);
    app.layout().LayoutMain();
    f.SSTabPanel->setTab(1);
    app.layout().LayoutTabs();
    // Taken once the window is laid out, so that its memory is not charged to the picture.
    const double baseline = residentMb();

    QElapsedTimer t;
    t.start();
    app.display().PDisplay(path);
    const double shown = millis(t.nsecsElapsed());
    t.restart();
    // grab() renders the widget at once, without a visible window or a pass of the event loop, so
    // the clock covers the paint itself.
    f.PicContena->grab();
    const double painted = millis(t.nsecsElapsed());
    std::printf("%d x %d bitmap, %.0f MB on disk\n", Width, Height, double(QFile(path).size()) / (1024 * 1024));
    std::printf("first show: %.1f ms (load, decode and layout), first paint of the viewport %.1f ms; resident %.0f MB\n", shown,
                painted, residentMb());

    // The order goes up to 400% and then down, so memory kept from a large zoom shows in the later
    // lines. Drawn whole at 400%, the picture would be 24000 x 16000 pixels, about 1.5 GB at 4
    // bytes each.
    const std::pair<const char *, const char *> zooms[] = {
        {"mnuMag50", "50%"}, {"mnuMag200", "200%"}, {"mnuMag400", "400%"}, {"mnuMag25", "25%"}, {"mnuMag100", "100%"}};
    for (const auto &[item, caption] : zooms) {
        t.restart();
        app.dispatch().menuClicked(QLatin1String(item));
        const double layout = millis(t.nsecsElapsed());
        t.restart();
        f.PicContena->grab();
        const double paint = millis(t.nsecsElapsed());
        std::printf("zoom %-4s: %.2f ms layout, %.1f ms paint, surface %d x %d px, resident %.0f MB\n", caption, layout, paint,
                    f.ImgStretch->width(), f.ImgStretch->height(), residentMb());
    }
    // Covers the first show and all the zooms together, so a zoom that read the file again would
    // raise it.
    std::printf("file read and decoded %d time(s)\n", counting->reads);
    std::printf("memory: resident before the first show %.0f MB, peak %.0f MB (the file's bytes and the decoded picture "
                "at once during the decode)\n",
                baseline, peakMb());
    if (!bench.messages().isEmpty())
        std::printf("messages: %s\n", qPrintable(bench.messages().join(QStringLiteral(" | "))));
    return 0;
}
