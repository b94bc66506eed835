/*
 * Each turn runs djpeg over the folder's pictures and then the bench's own cold grid as child
 * processes, both under taskset with the same core list. The grid's time is read from what its
 * child prints, djpeg's from the seconds its whole command took. The medians of the turns that
 * worked become one printed line per set of cores.
 */
#include "PinnedRuns.h"

#include "ChildRun.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace gridbench {

namespace {

// The cores this process may run on, in order.
std::vector<int> allowedCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    // On failure the list stays empty, and comparePinned then prints nothing.
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set))
            cores.push_back(c);
    return cores;
}

std::string coreList(const std::vector<int> &cores)
{
    std::string list;
    for (int c : cores)
        list += (list.empty() ? "" : ",") + std::to_string(c);
    return list;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count takes the mean of the middle two: 10, 20, 40 and 80 give 30.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The grid's own figure: from the listing to the end of the drawing.
double gridMs(const ChildResult &r)
{
    // Stays -1 when the child failed or its output does not begin with "ms=" and a number, which
    // the caller's test for 0 or more leaves out.
    double ms = -1;
    if (r.ok)
        std::sscanf(r.output.c_str(), "ms=%lf", &ms);
    return ms;
}

void compareOn(const std::vector<int> &cores, const std::string &self, const std::string &pictures, int count, int repeats)
{
    const std::string list = coreList(cores);
    std::vector<double> djpeg, grid;
    for (int i = 0; i < repeats; ++i) {
        // nproc answers the pinned count, so xargs starts one djpeg per pinned core.
        const ChildResult floor = runChild({"taskset", "-c", list, "sh", "-c",
                                            "ls \"$0\"/*.jpg | xargs -P \"$(nproc)\" -I{} sh -c 'djpeg -scale 1/4 \"{}\" > /dev/null'",
                                            pictures});
        const ChildResult cold = runChild({"taskset", "-c", list, self, "--run", "cold", pictures}, true);
        if (floor.ok)
            djpeg.push_back(floor.seconds * 1000);
        if (const double ms = gridMs(cold); ms >= 0)
            grid.push_back(ms);
    }
    // Failed runs were left out above, so a median may rest on fewer than `repeats` values; with
    // none on either side there is no ratio to print.
    if (djpeg.empty() || grid.empty()) {
        std::printf("  on %2zu cores (%s): failed\n", cores.size(), list.c_str());
        return;
    }
    const double d = median(djpeg), g = median(grid);
    std::printf("  on %2zu cores: djpeg -scale 1/4 %7.0f ms, grid cold %7.0f ms (%.2f ms/picture), grid / djpeg %5.2f (target 1.2 or less)\n",
                cores.size(), d, g, g / count, g / d);
}

} // namespace

void comparePinned(const std::string &self, const std::string &pictures, int count, int repeats)
{
    const std::vector<int> cores = allowedCores();
    if (cores.empty())
        return;
    std::printf("\nthe cold grid against djpeg on the same cores (taskset), median of %d turns:\n", repeats);
    // With one or two cores the full set below already covers this.
    if (cores.size() > 2)
        compareOn({cores[0], cores[1]}, self, pictures, count, repeats);
    compareOn(cores, self, pictures, count, repeats);
}

} // namespace gridbench
