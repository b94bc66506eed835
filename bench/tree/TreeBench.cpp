// The folder tree of the "Search" tab over a folder of 100,000 files made by the benchmark:
// 1,000 folders in two levels, each with 60 pictures and 40 other files, and a link back up.
//
// Prints the median of warm builds (BuildTree forced, the folders in the page cache), the nodes
// the tree holds, and the time of one pass over the same folders with QDirIterator (the floor).
//
// Usage: tree_bench [runs]
#include "BenchApp.h"

#include "browser/FolderTree.h"
#include "browser/Navigator.h"
#include "core/App.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <unistd.h>

using namespace lv;
using namespace lv::bench;

namespace {

void touch(const QString &path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("BM");
}

int makeTree(const QString &root)
{
    int files = 0;
    for (int a = 0; a < 10; ++a) {
        for (int b = 0; b < 100; ++b) {
            const QString folder = root + QStringLiteral("/dir%1/sub%2/").arg(a).arg(b);
            QDir().mkpath(folder);
            for (int i = 0; i < 60; ++i, ++files)
                touch(folder + QStringLiteral("IMG_%1.%2").arg(i, 4, 10, QChar(u'0')).arg(i % 3 ? QStringLiteral("bmp") : QStringLiteral("ICO")));
            for (int i = 0; i < 40; ++i, ++files)
                touch(folder + QStringLiteral("notes%1.txt").arg(i));
        }
    }
    ::symlink(QFile::encodeName(root).constData(), QFile::encodeName(root + QStringLiteral("/dir0/up")).constData());
    return files;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const int files = makeTree(dir.path());

    BenchApp bench({});
    App &app = bench.app();
    Navigator &nav = app.navigator();
    {
        ListBusyHold hold(app.busy);
        nav.addPlace(QStringLiteral(" tree"), PlaceFolder, dir.path() + u'/');
        app.panel().CmbCDList->setCurrentIndex(nav.placeCount() - 1);
    }
    app.panel().SSTabPanel->setTab(2);   // the first build, which warms the page cache

    QList<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        app.folderTree().BuildTree(-1);
        times << millis(t.nsecsElapsed());
    }
    int nodes = 0;
    for (QTreeWidgetItemIterator it(app.panel().TVDirList); *it; ++it)
        ++nodes;

    QElapsedTimer t;
    t.start();
    int seen = 0;
    for (QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++seen;
    const double floor = millis(t.nsecsElapsed());

    std::printf("files %d, tree nodes %d\n", files, nodes);
    std::printf("BuildTree (median of %d warm runs): %.1f ms\n", runs, median(times));
    std::printf("QDirIterator over the same folders: %.1f ms (%d entries)\n", floor, seen);
    return 0;
}
