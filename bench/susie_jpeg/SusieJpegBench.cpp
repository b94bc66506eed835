// IFJPEG.SPI's decode speed against libjpeg-turbo's own djpeg on the same 4000 x 3000 file.
//
// Makes the pictures itself in a temporary folder, times GetPicture and GetPreview over 20 decodes
// in this process, then djpeg (full and -scale 1/4, default DCT, output to /dev/null) 20 times
// each; djpeg's start-up, measured on a 1 x 1 file, is taken off its medians.
//
// Usage: susie_jpeg_bench [runs]   (djpeg from PATH, or from $LUMIVUE_DJPEG; set
// LUMIVUE_BENCH_KEEP to keep the generated pictures)
#include "PhotoJpeg.h"
#include "platform/SusiePluginApi.h"

#include <cstdio>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Compares two ways to decode one photo and prints the ratio of their medians. main writes a large
// and a one-pixel JPEG, then sends each measurement through timeRuns and summarise: decodeOnce
// calls the plug-in entries inside the process, while runProgram starts djpeg as a child and waits
// for it. Times stay in seconds until printing. The shared ok flag carries a failed run back to
// main, which prints no timings unless all stages succeeded.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Summary {
    double mean;
    double median;
};

// Takes its own copy because it sorts. An even count averages the two middle values: 1, 2, 3 and
// 10 ms give (2 + 3) / 2 = 2.5 ms, while the mean is 4 ms.
Summary summarise(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    const std::size_t n = seconds.size();
    const double median = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
    return {std::accumulate(seconds.begin(), seconds.end(), 0.0) / double(n), median};
}

// Seconds per call of work, after one untimed warm-up call.
std::vector<double> timeRuns(int runs, const std::function<bool()> &work, bool &ok)
{
    // Overwrites the caller's flag, so a caller must look at ok after one batch before it starts
    // the next. The loop below stops at the first failed run.
    ok = work();
    std::vector<double> seconds;
    for (int i = 0; i < runs && ok; ++i) {
        const auto start = Clock::now();
        ok = work();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return seconds;
}

// Both pointers start as null, so std::free does nothing for one the entry leaves unset. The frees
// fall inside the timed call.
bool decodeOnce(SusieGetPictureFunction entry, const std::string &path)
{
    void *info = nullptr;
    void *bits = nullptr;
    const int result = entry(path.c_str(), 0, SUSIE_INPUT_FILE, &info, &bits, nullptr, 0);
    std::free(info);
    std::free(bits);
    return result == SUSIE_SUCCESS;
}

bool runProgram(std::vector<std::string> arguments)
{
    std::vector<char *> argv;
    // The pointers lead into the strings of arguments, this function's own copy, which must stay
    // unchanged until the child has been spawned.
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A child ended by a signal or with a non-zero status counts as failure. Waiting here makes
    // the timing cover the program's whole life.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void printRow(const char *what, const Summary &s)
{
    std::printf("  %-38s mean %8.2f ms   median %8.2f ms\n", what, s.mean * 1e3, s.median * 1e3);
}

}

int main(int argc, char **argv)
{
    // Text that is no number reads as 0 and becomes 1 run, as does -3.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const char *djpegFromEnvironment = std::getenv("LUMIVUE_DJPEG");
    const std::string djpeg = djpegFromEnvironment && *djpegFromEnvironment ? djpegFromEnvironment : "djpeg";

    std::string folderTemplate = (std::filesystem::temp_directory_path() / "susie_jpeg_bench.XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string names the folder only after this
    // call.
    if (!mkdtemp(folderTemplate.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = folderTemplate;
    const std::string big = (folder / "photo_4000x3000.jpg").string();
    const std::string tiny = (folder / "dot_1x1.jpg").string();
    const int width = 4000, height = 3000;
    if (!benchphoto::writeJpeg(big, width, height, benchphoto::photoLikePattern(width, height)) ||
        !benchphoto::writeJpeg(tiny, 1, 1, {128, 128, 128})) {
        std::fprintf(stderr, "could not write the test pictures in %s\n", folder.c_str());
        return 1;
    }
    std::printf("Picture: %d x %d, quality 90, 4:2:0, %ju bytes; %d runs each\n", width, height,
                std::uintmax_t(std::filesystem::file_size(big)), runs);

    bool ok = true;
    const Summary full = summarise(timeRuns(runs, [&] { return decodeOnce(GetPicture, big); }, ok));
    // Skipped after a failed full decode, since timeRuns would overwrite ok and could hide the
    // failure.
    const Summary preview = ok ? summarise(timeRuns(runs, [&] { return decodeOnce(GetPreview, big); }, ok)) : Summary{};
    if (!ok) {
        std::fprintf(stderr, "IFJPEG could not decode %s\n", big.c_str());
        return 1;
    }

    const auto djpegRuns = [&](std::vector<std::string> options, const std::string &file) {
        std::vector<std::string> arguments{djpeg};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.insert(arguments.end(), {"-outfile", "/dev/null", file});
        return summarise(timeRuns(runs, [&] { return runProgram(arguments); }, ok));
    };
    const Summary startUp = djpegRuns({}, tiny);
    const Summary djpegFull = ok ? djpegRuns({}, big) : Summary{};
    const Summary djpegQuarter = ok ? djpegRuns({"-scale", "1/4"}, big) : Summary{};
    // Comes after the last djpeg run, which still reads the files, and before the check of ok, so
    // a failed djpeg run also clears the folder.
    if (std::getenv("LUMIVUE_BENCH_KEEP"))
        std::printf("Pictures kept in %s\n", folder.c_str());
    else
        std::filesystem::remove_all(folder);
    if (!ok) {
        std::fprintf(stderr, "could not run %s (install libjpeg-turbo-progs or set LUMIVUE_DJPEG)\n", djpeg.c_str());
        return 1;
    }

    const double djpegFullNet = djpegFull.median - startUp.median;
    const double djpegQuarterNet = djpegQuarter.median - startUp.median;
    std::printf("IFJPEG.SPI, in process:\n");
    printRow("GetPicture (full size)", full);
    printRow("GetPreview (1/4 by DCT scaling)", preview);
    std::printf("djpeg -outfile /dev/null (default DCT):\n");
    printRow("1 x 1 file (start-up)", startUp);
    printRow("full size", djpegFull);
    printRow("-scale 1/4", djpegQuarter);
    std::printf("  net of start-up: full %.2f ms, 1/4 %.2f ms\n", djpegFullNet * 1e3, djpegQuarterNet * 1e3);
    std::printf("Ratio ours / djpeg (medians, target <= 1.20):\n");
    // With medians of 60 ms here, 55 ms for djpeg and 5 ms for start-up, the net is 50 ms and the
    // ratio 1.200.
    std::printf("  full size  %.3f\n", full.median / djpegFullNet);
    std::printf("  1/4 scale  %.3f\n", preview.median / djpegQuarterNet);
    return 0;
}
