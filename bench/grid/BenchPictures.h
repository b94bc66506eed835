#pragma once
// The benchmark's folder: large JPEG pictures that compress and decode like photographs.
#include <string>

namespace gridbench {

// Writes `count` pictures of width x height into `folder` (a few distinct ones, copied round
// robin so that making them does not take longer than measuring them).
bool makePictures(const std::string &folder, int count, int width, int height);

// Reads every file of the folder once, so that the measured runs find them in the page cache.
void warmPageCache(const std::string &folder);

} // namespace gridbench
