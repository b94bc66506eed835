/*
 * Offers two ways to judge a picture. colourAt checks one known spot and explains a mismatch,
 * while count tallies the pixels of an area that meet a condition, for text and hatching whose
 * exact pixels vary. isDark, isWhite and near supply such conditions.
 */
#pragma once
// Pixel comparisons with a tolerance, for pictures drawn or scaled by Qt.
#include <QColor>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace pixels {

// The tolerance applies to red, green and blue separately, and alpha is not compared. A spot
// outside the image is a failure, so a picture of the wrong size cannot pass.
inline ::testing::AssertionResult colourAt(const QImage &image, int x, int y, QColor expected, int tolerance = 8)
{
    if (!image.valid(x, y))
        return ::testing::AssertionFailure() << "(" << x << "," << y << ") outside " << image.width() << "x" << image.height();
    const QColor actual = image.pixelColor(x, y);
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << actual.name().toStdString() << ", expected "
                                         << expected.name().toStdString();
}

inline int count(const QImage &image, const QRect &area, const std::function<bool(QColor)> &matches)
{
    int n = 0;
    // Clipping keeps pixelColor within the image. An area wholly outside gives an empty rectangle
    // and a count of 0.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += matches(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// Judges the sum of the channels, so pure red or blue (255 of a limit of 300) counts as dark too.
inline bool isDark(QColor c) { return c.red() + c.green() + c.blue() < 3 * 100; }
inline bool isWhite(QColor c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245; }
inline std::function<bool(QColor)> near(QColor expected, int tolerance = 40)
{
    // Captures by value, since the returned function outlives the arguments.
    return [=](QColor c) {
        return std::abs(c.red() - expected.red()) <= tolerance && std::abs(c.green() - expected.green()) <= tolerance
            && std::abs(c.blue() - expected.blue()) <= tolerance;
    };
}

} // namespace pixels
