// The thumbnail grid over a folder on a network share: the folder is seen through delayfs (a
// FUSE passthrough that answers every call after a delay and carries reads at a capped rate),
// and each drawing runs in a process of its own, as grid_bench runs it: the listing, the cache
// pair read, every cell drawn.
//
// For 300 and 2,000 JPEG pictures of 4000 x 3000 and a delay of 2 ms and 20 ms per call (and 300
// on a share that keeps no attributes, where every look at a file is a call), prints
// the median over the turns of the cold drawing (no cache pair: every picture read and decoded,
// the pair written) and of the warm one (from the pair), with the longest time the event loop
// went unrun (the window frozen) from the start to the last cell.
//
// Usage: share_bench [turns [rate MB/s]]    (default 3 turns, 50 MB/s); needs /dev/fuse and
// fusermount3 (scripts/deps.sh --bench). Pin it with taskset: its children inherit the cores.
#include "BenchApp.h"
#include "BenchPictures.h"
#include "ChildRun.h"
#include "GridRun.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// The distinct pictures on the disk; every name of the folders is a link to one of them.
constexpr int DistinctPictures = 4;

struct Drawing {
    double ms = 0, gap = 0;
    int pictures = 0, cached = 0;
};

// The folder `backing` seen through delayfs at `mountPoint` while it lives.
class Share
{
public:
    Share(const std::string &delayfs, const std::string &backing, const std::string &mountPoint, double delayMs, double rate,
          bool keepsAttributes)
        : mountPoint_(mountPoint)
    {
        struct stat outside {};
        ::stat(mountPoint.c_str(), &outside);
        const std::string delay = std::to_string(delayMs), mbps = std::to_string(rate);
        std::vector<std::string> args{delayfs, backing, mountPoint, delay, mbps, keepsAttributes ? "1" : "0"};
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, delayfs.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
            return;
        }
        // Mounted once the mount point is another device.
        for (int i = 0; i < 500; ++i) {
            struct stat inside {};
            if (::stat(mountPoint.c_str(), &inside) == 0 && inside.st_dev != outside.st_dev) {
                mounted_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~Share()
    {
        if (pid_ <= 0)
            return;
        gridbench::runChild({"fusermount3", "-u", mountPoint_});
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    bool mounted() const { return mounted_; }

private:
    std::string mountPoint_;
    pid_t pid_ = -1;
    bool mounted_ = false;
};

Drawing drawn(const std::string &self, const std::string &folder, bool cold)
{
    const gridbench::ChildResult r = gridbench::runChild({self, "--run", cold ? "cold" : "warm", folder}, true);
    Drawing d;
    if (!r.ok || std::sscanf(r.output.c_str(), "ms=%lf gap=%lf pictures=%d cached=%d", &d.ms, &d.gap, &d.pictures, &d.cached) != 4)
        d.ms = -1;
    return d;
}

// `count` pictures named as in a camera's folder, hard links to the few distinct ones made (the
// share reads each name as a file of its own; the disk holds only those).
bool linkPictures(const std::string &originals, const std::string &folder, int count)
{
    std::vector<fs::path> made;
    for (const auto &e : fs::directory_iterator(originals))
        made.push_back(e.path());
    if (made.empty())
        return false;
    fs::create_directory(folder);
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/pic%04d.jpg", i + 1);
        std::error_code err;
        fs::create_hard_link(made[std::size_t(i) % made.size()], folder + name, err);
        if (err)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0)
        return gridbench::runGrid(argv[3], std::strcmp(argv[2], "cold") == 0);

    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const double rate = argc > 2 ? std::atof(argv[2]) : 50;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string delayfs = (fs::path(self).parent_path() / "delayfs").string();
    if (!fs::exists(delayfs) || ::access("/dev/fuse", R_OK | W_OK) != 0) {
        std::fprintf(stderr, "no FUSE here: delayfs was not built (libfuse3-dev) or /dev/fuse cannot be opened\n");
        return 2;
    }
    char pattern[] = "/tmp/share-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string root = pattern;
    const std::string originals = root + "/originals", backing = root + "/share", mountPoint = root + "/mnt";
    fs::create_directory(originals);
    fs::create_directory(backing);
    fs::create_directory(mountPoint);
    const int counts[] = {300, 2000};
    std::printf("making the pictures of 4000 x 3000 in %s ...\n", backing.c_str());
    std::fflush(stdout);
    bool made = gridbench::runChild({fs::path(self).parent_path() / "grid_bench", "--make", originals, std::to_string(DistinctPictures)}, true).ok;
    for (const int count : counts)
        made = made && linkPictures(originals, backing + "/p" + std::to_string(count), count);
    if (!made) {
        std::fprintf(stderr, "could not write the pictures (grid_bench is needed beside share_bench)\n");
        fs::remove_all(root);
        return 1;
    }
    gridbench::warmPageCache(originals);
    std::uintmax_t pictureBytes = 0;
    for (const auto &e : fs::directory_iterator(originals))
        pictureBytes += e.file_size();
    std::printf("pictures of %.1f MB on average; reads capped at %.0f MB/s; %d turns, medians shown\n",
                pictureBytes / 1e6 / DistinctPictures, rate, turns);

    struct Target {
        int count;
        double delay;
        double coldS, warmS;   // the targets in seconds, 0 for none
        bool keepsAttributes = true;
    };
    const Target runs[] = {{300, 2, 0, 0}, {300, 20, 12, 0}, {2000, 2, 0, 0}, {2000, 20, 25, 1}, {300, 20, 0, 0, false}};
    bool ok = true;
    std::printf("\n  %-30s %10s %10s %10s %10s  %s\n", "", "cold s", "freeze ms", "warm s", "freeze ms", "");
    for (const Target &t : runs) {
        QList<double> cold, coldGap, warm, warmGap;
        Drawing last;
        {
            const Share share(delayfs, backing, mountPoint, t.delay, rate, t.keepsAttributes);
            if (!share.mounted()) {
                std::fprintf(stderr, "delayfs did not mount on %s\n", mountPoint.c_str());
                ok = false;
                break;
            }
            const std::string folder = mountPoint + "/p" + std::to_string(t.count);
            for (int turn = 0; turn < turns; ++turn) {
                const Drawing c = drawn(self, folder, true);
                const Drawing w = drawn(self, folder, false);
                if (c.ms < 0 || w.ms < 0) {
                    ok = false;
                    continue;
                }
                cold << c.ms / 1000;
                coldGap << c.gap;
                warm << w.ms / 1000;
                warmGap << w.gap;
                last = w;
            }
        }
        char label[64];
        std::snprintf(label, sizeof label, "%d pictures, %g ms%s", t.count, t.delay, t.keepsAttributes ? "" : ", no attrs");
        if (cold.isEmpty()) {
            std::printf("  %-30s failed\n", label);
            continue;
        }
        // What the capped line alone needs to carry every picture once.
        const double linkS = double(t.count) * double(pictureBytes) / DistinctPictures / (rate * 1e6);
        std::string targets = "freeze 100 ms";
        if (t.coldS > 0)
            targets += ", cold " + std::to_string(int(t.coldS)) + " s";
        if (t.warmS > 0)
            targets += ", warm " + std::to_string(int(t.warmS)) + " s";
        std::printf("  %-30s %10.2f %10.1f %10.2f %10.1f  reads alone %.1f s%s%s%s\n", label, lv::bench::median(cold),
                    lv::bench::median(coldGap), lv::bench::median(warm), lv::bench::median(warmGap), linkS,
                    t.delay == 20 && t.keepsAttributes ? "; targets " : "", t.delay == 20 && t.keepsAttributes ? targets.c_str() : "",
                    last.cached == last.pictures ? "" : "  (not every picture came from the pair)");
        std::fflush(stdout);
    }
    std::printf("\n  (from the listing to the last cell; a freeze is the longest time the event loop went unrun;\n"
                "   the load average was %s)\n",
                [] {
                    static char load[64] = "?";
                    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
                        if (!std::fgets(load, sizeof load, f))
                            std::strcpy(load, "?");
                        std::fclose(f);
                        load[std::strcspn(load, "\n")] = 0;
                    }
                    return load;
                }());
    fs::remove_all(root);
    return ok ? 0 : 1;
}
