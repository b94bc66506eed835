#pragma once
// What both fuzz targets of the built-in loader need before the first input.

namespace fuzzing {

// A QGuiApplication on the offscreen platform, with the font database already loaded,
// so fonts and the painter work and their one-time set-up is not taken for a leak.
void ensureGuiApp();

} // namespace fuzzing
