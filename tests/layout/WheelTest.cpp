// The mouse wheel over the grid or the picture moves their scroll bars, and with them what the
// viewport shows; with no bar showing it moves nothing.
#include "AlbumsTestKit.h"

#include "forms/FrmPanel.h"
#include "forms/StretchView.h"
#include "forms/SurfaceWidget.h"
#include "forms/TabPanel.h"
#include "viewer/PictureDisplay.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// One notch towards the user: three lines of the desktop's wheel setting down.
void turnWheel(QWidget *over, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWheelEvent e(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                  modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &e);
}

QStringList pictureNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("p%1.bmp").arg(i, 4, 10, QLatin1Char('0'));
    return names;
}

class Wheel : public ::testing::Test
{
protected:
    App &start(const QStringList &arguments, QSize inner)
    {
        App &app = kit.start(arguments);
        FrmPanel &f = app.panel();
        f.show();
        f.resize(inner + (f.size() - f.inner()->size()));
        QApplication::processEvents();
        return app;
    }
    ~Wheel() override { kit.app().panel().hide(); }

    Kit kit;
};

} // namespace

TEST_F(Wheel, ScrollsTheGridDownAndBackUp)
{
    QStringList names;
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'));
    putPictures(kit.path("photos"), names);
    App &app = start({kit.path("photos/")}, QSize(500, 400));
    FrmPanel &f = app.panel();
    ASSERT_FALSE(f.VScrlBrowser->isHidden());

    // A line is a fifth of a 100-pixel row: two notches of three lines are 120 pixels.
    turnWheel(f.PicBrowser, 2);
    EXPECT_NEAR(f.PicBrowser->y(), -120, 1);
    turnWheel(f.PicBrowser, -5);
    EXPECT_EQ(f.VScrlBrowser->value(), 0);
    EXPECT_EQ(f.PicBrowser->y(), 0);
}

TEST(WheelNotch, ScrollsTheSameWayHoweverBigTheFolder)
{
    for (const int count : {40, 1200}) {
        Kit kit;
        putPictures(kit.path("photos"), pictureNames(count));
        App &app = kit.start({kit.path("photos/")});
        FrmPanel &f = app.panel();
        f.show();
        f.resize(QSize(500, 400) + (f.size() - f.inner()->size()));
        QApplication::processEvents();
        ASSERT_FALSE(f.VScrlBrowser->isHidden()) << count;
        turnWheel(f.PicBrowser, 1);
        // As near as the bar's 1000 steps over the hidden part of the surface can come.
        const int step = (f.PicBrowser->height() - f.PicBrowserContena->height()) / 1000 + 1;
        EXPECT_NEAR(f.PicBrowser->y(), -60, step) << count << " pictures";
        f.hide();
    }
}

TEST_F(Wheel, ShiftAndTheWheelScrollSideways)
{
    putPictures(kit.path("photos"), pictureNames(3));
    // Narrower than a cell: one column, wider than the viewport.
    App &app = start({kit.path("photos/")}, QSize(60, 600));
    FrmPanel &f = app.panel();
    ASSERT_FALSE(f.HScrlBrowser->isHidden());
    turnWheel(f.PicBrowser, 1, Qt::ShiftModifier);
    EXPECT_LT(f.PicBrowser->x(), 0);
    EXPECT_GT(f.HScrlBrowser->value(), 0);
    EXPECT_EQ(f.PicBrowser->y(), 0);
}

TEST_F(Wheel, LeavesAGridThatFitsAlone)
{
    putPictures(kit.path("photos"), {"a.bmp"});
    App &app = start({kit.path("photos/")}, QSize(500, 400));
    FrmPanel &f = app.panel();
    ASSERT_TRUE(f.VScrlBrowser->isHidden());
    ASSERT_TRUE(f.HScrlBrowser->isHidden());
    turnWheel(f.PicBrowser, 2);
    EXPECT_EQ(f.PicBrowser->pos(), QPoint(0, 0));
    EXPECT_EQ(f.VScrlBrowser->value(), 0);
}

TEST_F(Wheel, ScrollsAPictureTallerThanItsViewport)
{
    App &app = start({}, QSize(500, 400));
    FrmPanel &f = app.panel();
    const QString path = kit.path("tall.bmp");
    QImage picture(300, 2000, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(path, "BMP"));
    f.SSTabPanel->setTab(1);
    app.display().PDisplay(path);
    ASSERT_FALSE(f.VScrlPict->isHidden());
    ASSERT_EQ(f.ImgStretch->y(), 0);

    turnWheel(f.ImgStretch, 1);
    EXPECT_EQ(f.VScrlPict->value(), 30);
    EXPECT_LT(f.ImgStretch->y(), 0);
}
