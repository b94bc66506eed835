/*
 * Fills a folder with JPEG files by encoding up to four different pictures and copying them in
 * turn, and reads a folder through to load the page cache.
 */
#include "BenchPictures.h"

#include "PhotoJpeg.h"

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace gridbench {

namespace {

constexpr int DistinctPictures = 4;

} // namespace

bool makePictures(const std::string &folder, int count, int width, int height)
{
    namespace fs = std::filesystem;
    std::vector<std::string> originals;
    for (int k = 0; k < std::min(count, DistinctPictures); ++k) {
        // The .part ending keeps the originals out of the *.jpg patterns in the benchmark's
        // commands.
        const std::string path = folder + "/original" + std::to_string(k) + ".part";
        if (!benchphoto::writeJpeg(path, width, height, benchphoto::photoLikePattern(width, height, k)))
            return false;
        originals.push_back(path);
    }
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/pic%04d.jpg", i + 1);
        std::error_code err;
        // With four originals, i = 5 copies originals[1] to pic0006.jpg; a count of 0 skips the
        // loop, so the modulo never divides by zero.
        fs::copy_file(originals[std::size_t(i) % originals.size()], folder + name, fs::copy_options::overwrite_existing, err);
        if (err)
            return false;
    }
    for (const std::string &o : originals)
        fs::remove(o);
    return true;
}

void warmPageCache(const std::string &folder)
{
    std::vector<char> buffer(1 << 20);
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The last, shorter block makes read() fail while gcount() is still above 0, so the loop
        // goes round once more and then ends.
        while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0) {
        }
    }
}

} // namespace gridbench
