#pragma once
// Pictures for the benchmarks: made here, never committed, and alike enough to photographs that
// they compress and decode as photographs do (flat colour or pure noise would not).
#include <string>
#include <vector>

namespace benchphoto {

// RGB bytes of smooth shading, soft edges and fine grain; `seed` moves the pattern.
std::vector<unsigned char> photoLikePattern(int width, int height, int seed = 0);

// Writes RGB bytes as a baseline JPEG of quality 90; false when the file cannot be written.
bool writeJpeg(const std::string &path, int width, int height, const std::vector<unsigned char> &rgb);

} // namespace benchphoto
