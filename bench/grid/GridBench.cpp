// The thumbnail grid over a folder of large JPEG pictures, against the tools a user would reach
// for on the same folder in the same run.
//
// Makes N pictures of 4000 x 3000 in a temporary folder (never kept), reads them once so that
// every run finds them in the page cache, then times, each in a process of its own:
//   djpeg -scale 1/4 of every file    the decoder's floor (libjpeg-turbo, output discarded), one
//                                     file at a time and then on every core at once (xargs -P)
//   vipsthumbnail --size 107          a thumbnailer of 107-pixel thumbnails, on every core
//   the grid, cold, one worker        listing, no cache pair, one thread decoding ahead
//   the grid, cold                    the same with the program's workers; writes the pair
//   the grid, warm                    listing, the cache pair read, nothing decoded
// and prints wall times, peak memory, and the longest time the grid left the event loop unrun;
// then the cold grid and parallel djpeg again, each pinned to two cores and to all of them.
//
// Usage: grid_bench [pictures [turns]]      (default 300 pictures, 3 turns of the pinned runs)
#include "BenchPictures.h"
#include "ChildRun.h"
#include "GridRun.h"
#include "PinnedRuns.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Figures {
    double ms = 0, gap = 0;
    int pictures = 0, cached = 0, pair = 0;
};

Figures parse(const std::string &line)
{
    Figures f;
    std::sscanf(line.c_str(), "ms=%lf gap=%lf pictures=%d cached=%d pair=%d", &f.ms, &f.gap, &f.pictures, &f.cached, &f.pair);
    return f;
}

void row(const char *what, const gridbench::ChildResult &r, int pictures, double ms = -1)
{
    const double total = ms >= 0 ? ms : r.seconds * 1000;
    if (!r.ok)
        std::printf("  %-34s failed\n", what);
    else
        std::printf("  %-34s %9.0f ms %8.2f ms/picture %8.1f MiB peak\n", what, total, total / pictures, r.peakKiB / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0 && std::strcmp(argv[2], "stop") == 0)
        return gridbench::runStop(argv[3], 1000);
    if (argc == 5 && std::strcmp(argv[1], "--run") == 0 && std::strcmp(argv[2], "picture") == 0)
        return gridbench::runGrid(argv[3], true, -1, false, argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0)
        return gridbench::runGrid(argv[3], std::strncmp(argv[2], "warm", 4) != 0, std::strcmp(argv[2], "serial") == 0 ? 1 : -1,
                                  std::strcmp(argv[2], "warm-display") == 0);
    if (argc == 4 && std::strcmp(argv[1], "--make") == 0)
        return gridbench::makePictures(argv[2], std::atoi(argv[3]), 4000, 3000) ? 0 : 1;

    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int turns = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/grid-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string root = pattern;
    const std::string pictures = root + "/pictures";
    const std::string thumbs = root + "/vips";
    fs::create_directory(pictures);
    fs::create_directory(thumbs);
    std::printf("making %d pictures of 4000 x 3000 in %s ...\n", count, pictures.c_str());
    std::fflush(stdout);
    // In a process of its own: a child's peak memory starts from what its parent held when it
    // was started, so the parent stays small.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    if (!gridbench::runChild({self, "--make", pictures, std::to_string(count)}, true).ok) {
        std::fprintf(stderr, "could not write the pictures\n");
        fs::remove_all(root);
        return 1;
    }
    gridbench::warmPageCache(pictures);

    const gridbench::ChildResult floor = gridbench::runChild(
        {"sh", "-c", "for f in \"$0\"/*.jpg; do djpeg -scale 1/4 \"$f\" > /dev/null || exit 1; done", pictures});
    const gridbench::ChildResult parallelFloor = gridbench::runChild(
        {"sh", "-c", "ls \"$0\"/*.jpg | xargs -P \"$(nproc)\" -I{} sh -c 'djpeg -scale 1/4 \"{}\" > /dev/null'", pictures});
    // vipsthumbnail on every core at once: one process per core, each with its share of the files.
    const gridbench::ChildResult vipsRun = gridbench::runChild(
        {"sh", "-c", "ls \"$0\"/*.jpg | xargs -P \"$(nproc)\" -n 8 vipsthumbnail --size 107 -o \"$1/%s.jpg\"", pictures, thumbs});
    const gridbench::ChildResult serial = gridbench::runChild({self, "--run", "serial", pictures}, true);
    const gridbench::ChildResult cold = gridbench::runChild({self, "--run", "cold", pictures}, true);
    std::string first;
    for (const auto &e : fs::directory_iterator(pictures))
        if (e.path().extension() == ".jpg" && (first.empty() || e.path().string() < first))
            first = e.path().string();
    const gridbench::ChildResult named = gridbench::runChild({self, "--run", "picture", pictures, first}, true);
    const gridbench::ChildResult warm = gridbench::runChild({self, "--run", "warm", pictures}, true);
    // The same warm drawing in a window on the X display (run the bench under xvfb-run or with
    // DISPLAY set), where the paints of the surface and the progress bar cost what users wait for;
    // the window is shown and settled before the drawing is timed.
    const bool display = std::getenv("DISPLAY") != nullptr;
    const gridbench::ChildResult warmShown =
        display ? gridbench::runChild({self, "--run", "warm-display", pictures}, true) : gridbench::ChildResult{};
    const gridbench::ChildResult stopped = gridbench::runChild({self, "--run", "stop", pictures}, true);
    double stopMs = -1;
    int busyAfter = -1;
    std::sscanf(stopped.output.c_str(), "stop=%lf busy=%d", &stopMs, &busyAfter);
    const Figures c = parse(cold.output), w = parse(warm.output), one = parse(serial.output), shown = parse(warmShown.output),
                  p = parse(named.output);

    std::printf("\n%d JPEG pictures of 4000 x 3000, in the page cache:\n", count);
    row("djpeg -scale 1/4, one at a time", floor, count);
    row("djpeg -scale 1/4, every core", parallelFloor, count);
    row("vipsthumbnail --size 107, every core", vipsRun, count);
    row("grid, cold, one worker", serial, count, one.ms);
    row("grid, cold (decode, write cache)", cold, count, c.ms);
    row("grid, cold, one picture named", named, count, p.ms);
    row("grid, warm (from the cache pair)", warm, count, w.ms);
    if (display)
        row("grid, warm, window on the display", warmShown, count, shown.ms);
    if (cold.ok && warm.ok) {
        std::printf("\n  cold / parallel djpeg   %6.2f   (target 1.2 or less)\n",
                    parallelFloor.ok ? c.ms / (parallelFloor.seconds * 1000) : 0.0);
        std::printf("  one worker / cold       %6.2f\n", c.ms > 0 ? one.ms / c.ms : 0.0);
        std::printf("  warm / cold             %6.2f %% (target under 5 %%)\n", 100.0 * w.ms / c.ms);
        std::printf("  longest event-loop gap  %6.1f ms cold, %.1f ms warm (target under 50 ms)\n", c.gap, w.gap);
        if (display && warmShown.ok)
            std::printf("  warm on the display     %6.0f ms (target under 150 ms), gap %.1f ms\n", shown.ms, shown.gap);
        std::printf("  picture named / folder  %6.2f   (target 1.2 or less; pair written: %s)\n", c.ms > 0 ? p.ms / c.ms : 0.0,
                    p.pair ? "yes" : "no");
        std::printf("  stop during a cold drawing, after 9 quick redraws: returned in %.1f ms (target 100), %d workers busy 200 ms later (target 0)\n",
                    stopMs, busyAfter);
        std::printf("  peak memory, cold       %6.1f MiB (target under 400 MiB)\n", cold.peakKiB / 1024.0);
        std::printf("  cold: %d pictures, %d in the sheet, pair written: %s; warm: %d from the sheet\n", c.pictures, c.cached,
                    c.pair ? "yes" : "no", w.cached);
        std::printf("  (grid times are from the listing to the end of the drawing; peak memory is the whole process)\n");
    }
    gridbench::comparePinned(self, pictures, count, turns);
    fs::remove_all(root);
    return cold.ok && warm.ok ? 0 : 1;
}
