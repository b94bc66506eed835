#pragma once
// Runs a program to its end and measures it from outside: wall time and peak memory.
#include <string>
#include <vector>

namespace gridbench {

struct ChildResult {
    bool ok = false;
    double seconds = 0;
    long peakKiB = 0;      // the child's largest resident set
    std::string output;    // what it wrote on its standard output
};

// argv[0] is looked up in PATH. Standard error goes to /dev/null unless `keepErrors`.
ChildResult runChild(const std::vector<std::string> &argv, bool keepErrors = false);

} // namespace gridbench
