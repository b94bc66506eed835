// The folder listing on a folder of 10,000 pictures of several types in mixed case, with
// sub-folders, albums, other files and a few LZH archives, made by the benchmark itself.
//
// Prints the median of warm runs (the folder in the page cache) of GetDirList with its sort,
// beside a plain QDir listing of the same folder in the same run (the floor), the sort alone,
// and the file-system calls per directory entry between two markers, counted with strace.
//
// Usage: listing_bench [runs]        (strace from PATH for the call count)
#include "BenchApp.h"

#include "browser/FolderLister.h"
#include "core/App.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

using namespace lv;
using namespace lv::bench;

namespace {

constexpr int Pictures = 10000;
const char *const BeginMark = "/lumivue-bench-listing-begin";
const char *const EndMark = "/lumivue-bench-listing-end";

struct Folder {
    QTemporaryDir dir;
    int entries = 0;
    QString path() const { return dir.path() + u'/'; }
};

void touch(const QString &path, const QByteArray &content = "BM")
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

// 10,000 pictures over the six built-in types in three spellings, other files, folders,
// albums and archives.
void makeFolder(Folder &folder)
{
    const char *const extensions[] = {"bmp", "BMP", "Wmf", "ico", "CUR", "rle", "dib", "bmp", "Bmp", "wmf"};
    const char *const stems[] = {"IMG_%1", "photo %1", "Scan-%1", "dsc%1", "Été %1"};
    for (int i = 0; i < Pictures; ++i) {
        const QString stem = QString::fromUtf8(stems[i % 5]).arg(i, 5, 10, QChar(u'0'));
        touch(folder.path() + stem + u'.' + QLatin1String(extensions[i % 10]));
    }
    for (int i = 0; i < 300; ++i)
        touch(folder.path() + QStringLiteral("notes%1.txt").arg(i));
    for (int i = 0; i < 20; ++i)
        QDir().mkpath(folder.path() + QStringLiteral("Folder %1").arg(i));
    for (int i = 0; i < 5; ++i)
        touch(folder.path() + QStringLiteral("Album%1.lvl").arg(i), "x\r\n");
    const char *const archives[] = {"lh5.lzh", "names.lzh", "subfolder.lzh", "level1.lzh", "lh0.lzh"};
    for (const char *a : archives)
        QFile::copy(QStringLiteral(LUMIVUE_FIXTURES_DIR "/lzh/") + QLatin1String(a), folder.path() + QStringLiteral("Arc ") + QLatin1String(a));
    folder.entries = int(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size());
}

void selectEverything(App &app)
{
    for (int row = 0; row <= app.types.TypeLast; ++row)
        app.types.TypeTable[row].Selected = -1;
    app.cfg.SearchPat = QStringLiteral("*");
}

// The child under strace: one warm listing, then one between the markers.
int tracedListing(const QString &folder)
{
    BenchApp bench({{QStringLiteral("unlha32.so")}});
    App &app = bench.app();
    selectEverything(app);
    app.lister().GetDirList(folder);
    ::access(BeginMark, F_OK);
    app.lister().GetDirList(folder);
    ::access(EndMark, F_OK);
    return app.list.PictCount > 0 ? 0 : 1;
}

// File-system calls between the markers, or -1 without strace.
int countCalls(const QString &folder)
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        return -1;
    QTemporaryDir scratch;
    const QString log = scratch.path() + QStringLiteral("/trace.txt");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), log, QStringLiteral("-e"),
                         QStringLiteral("trace=%file,%desc,%stat"), QCoreApplication::applicationFilePath(),
                         QStringLiteral("--traced"), folder});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return -1;
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int calls = 0;
    bool inside = false;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.contains(QLatin1String(BeginMark))) {
            inside = true;
            continue;
        }
        if (line.contains(QLatin1String(EndMark)))
            break;
        // A call interrupted by another thread's shows twice: count its start only.
        if (inside && !line.contains(QLatin1String("resumed>")))
            ++calls;
    }
    return calls;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    const QStringList args = qtApp.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--traced"))
        return tracedListing(args[2]);
    const int runs = args.size() > 1 ? std::max(5, args[1].toInt()) : 7;

    Folder folder;
    makeFolder(folder);
    BenchApp bench({{QStringLiteral("unlha32.so")}});
    App &app = bench.app();
    selectEverything(app);

    // Warm: the folder is read once before anything is timed.
    app.lister().GetDirList(folder.path());
    QDir(folder.path()).entryList();

    QList<double> listing, floor, unsortedFloor, sortOnly;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        app.lister().GetDirList(folder.path());
        listing.append(millis(t.nsecsElapsed()));

        t.restart();
        const QStringList plain = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                                QDir::Name | QDir::IgnoreCase);
        floor.append(millis(t.nsecsElapsed()));
        if (plain.size() != folder.entries)
            std::fprintf(stderr, "QDir saw %lld entries, expected %d\n", qlonglong(plain.size()), folder.entries);

        t.restart();
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        unsortedFloor.append(millis(t.nsecsElapsed()));

        t.restart();
        app.lister().SortList();
        sortOnly.append(millis(t.nsecsElapsed()));
    }

    const double m = median(listing), f = median(floor);
    std::printf("folder: %d entries (%d pictures, %d folders and albums, %d archive members listed)\n", folder.entries,
                app.list.PictCount, app.list.DirCount, app.list.PictCount - Pictures);
    std::printf("GetDirList with its sort, median of %d warm runs: %.1f ms (target < 150 ms)\n", runs, m);
    std::printf("QDir entryList of the same folder, name order ignoring case (the floor): %.1f ms\n", f);
    std::printf("  the same unsorted: %.1f ms\n", median(unsortedFloor));
    std::printf("GetDirList / floor: %.2f x (target <= 3 x)\n", f > 0 ? m / f : 0.0);
    std::printf("SortList alone on the listed folder: %.1f ms\n", median(sortOnly));
    const int calls = countCalls(folder.path());
    if (calls < 0)
        std::printf("file-system calls: strace not found or failed\n");
    else
        std::printf("file-system calls of one GetDirList (strace, between markers): %d, %.3f per directory entry (target <= 2)\n",
                    calls, double(calls) / folder.entries);
    if (!bench.messages().isEmpty())
        std::printf("messages: %s\n", qPrintable(bench.messages().join(QStringLiteral(" | "))));
    return 0;
}
