// The turn buttons' own drawings: the left turn reads anticlockwise, the right turn clockwise.
// Each leaves open the lower quarter on the side of its head.
#include "forms/ButtonIcons.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace lv;

namespace {

// How much ink lies in the lower rows of the icon, left or right of its middle.
int lowerInk(const QImage &icon, bool leftHalf)
{
    int ink = 0;
    for (int y = 14; y < icon.height(); ++y)
        for (int x = leftHalf ? 0 : icon.width() / 2; x < (leftHalf ? icon.width() / 2 : icon.width()); ++x)
            ink += qAlpha(icon.pixel(x, y));
    return ink;
}

} // namespace

TEST(ButtonIcons, TurnArrowsRunTheWayTheyTurn)
{
    const struct { int image; const char *theme; bool left; } turns[] = {
        {20, "object-rotate-left", true},
        {21, "object-rotate-right", false},
    };
    for (const auto &t : turns) {
        if (QIcon::hasThemeIcon(QLatin1String(t.theme)))
            GTEST_SKIP() << "the desktop's icon theme draws " << t.theme;
        const QImage icon = mainButtonIcon(t.image).pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
        const int openSide = lowerInk(icon, t.left);
        const int closedSide = lowerInk(icon, !t.left);
        EXPECT_LT(openSide * 4, closedSide) << t.theme;
    }
}
