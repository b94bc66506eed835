#include "browser/GridWheel.h"

#include <algorithm>
#include <cmath>

namespace lv::gridwheel {

namespace {
constexpr int NotchAngle = 120;
constexpr int LinesPerRow = 5;
} // namespace

int linePixels(int cellHeight) { return std::max(1, cellHeight / LinesPerRow); }

int valueAfter(int value, int pixels, int hidden, int maximum)
{
    if (hidden <= 0 || maximum <= 0)
        return value;
    const double moved = double(pixels) * maximum / hidden;
    // At least one step of the bar, so that a notch over a very tall surface still moves it.
    const int step = int(std::lround(moved)) != 0 ? int(std::lround(moved)) : (pixels > 0 ? 1 : pixels < 0 ? -1 : 0);
    return std::clamp(value + step, 0, maximum);
}

int valueAfterTurn(int value, int maximum, int angle, int linePixels, int wheelLines, int hidden)
{
    const int pixels = -int(std::lround(double(angle) / NotchAngle * wheelLines * linePixels));
    return valueAfter(value, pixels, hidden, maximum);
}

} // namespace lv::gridwheel
