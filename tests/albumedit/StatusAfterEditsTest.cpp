// The status line after the edits and turns that change a picture's place or shape, and for a
// message shown in place of a picture: every figure it gives is the picture's as it is now.
#include "EditFixture.h"

#include "browser/StatusLine.h"
#include "forms/FrmPanel.h"
#include "forms/StatusPanel.h"
#include "forms/StretchView.h"
#include "forms/TabPanel.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureRotation.h"
#include "viewer/SizeCommands.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

class StatusAfterEdits : public EditFixture
{
protected:
    // Three pictures 60 wide and 40 high.
    QString wideFolder()
    {
        const QString f = folder();
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
            writeBitmap(f + QLatin1String(name), 60, 40, Qt::red);
        return f;
    }
    QString panel(int n) { return app->panel().StatusBar->panelText(n); }
};

} // namespace

TEST_F(StatusAfterEdits, ThePlaceAndTheSizeFollowMovesAndTurnMarks)
{
    openFolder(wideFolder());
    select({2});
    editor().MoveEntryToFront();
    EXPECT_EQ(panel(1), QStringLiteral("c.bmp [2/3]"));
    editor().MoveEntryToEnd();
    EXPECT_EQ(panel(1), QStringLiteral("c.bmp [3/3]"));

    // A turn mark, the same one again (nothing changes), the other one (the mark comes off):
    // each change is a quarter turn.
    select({0});
    const std::pair<const char *, const char *> turns[] = {{"L", "40 x 60"}, {"L", "40 x 60"}, {"R", "60 x 40"}};
    for (const auto &[direction, size] : turns) {
        editor().MarkRotation(QLatin1String(direction));
        EXPECT_EQ(app->list.PictList[0].SizeText, QLatin1String(size)) << direction;
        EXPECT_TRUE(panel(2).startsWith(QLatin1String(size))) << panel(2).toStdString();
    }
}

TEST_F(StatusAfterEdits, APictureTurnedOnThePictureTabShowsItsTurnedSize)
{
    openFolder(wideFolder());
    app->list.CurPict = 1;
    app->panel().SSTabPanel->setTab(1);
    ASSERT_TRUE(panel(2).startsWith(QLatin1String("60 x 40"))) << panel(2).toStdString();
    app->rotation().RotatePicture(QStringLiteral("R"));
    EXPECT_TRUE(panel(2).startsWith(QLatin1String("40 x 60"))) << panel(2).toStdString();
    EXPECT_EQ(panel(1), QStringLiteral("b.bmp[2/3]"));
}

// A message in place of a picture is read at its own size whatever the zoom, and tells no size.
TEST_F(StatusAfterEdits, AMessageShownInPlaceOfAPictureHasNoSizeAndIsNeverScaled)
{
    const QString f = wideFolder();
    writeText(f + "d.bmp", "not a bitmap at all");
    openFolder(f);
    ASSERT_EQ(app->list.PictCount, 4);
    EXPECT_TRUE(app->list.PictList[3].SizeText.isEmpty()) << app->list.PictList[3].SizeText.toStdString();

    app->panel().SSTabPanel->setTab(1);
    app->panel().mnu(QStringLiteral("mnuMag50"))->trigger();
    app->list.CurPict = 3;
    app->display().PDisplay(app->list.PictList[3]);
    const QImage message = app->buffer.ImgBak;
    ASSERT_FALSE(message.isNull());
    EXPECT_EQ(app->panel().ImgStretch->size(), message.size());
    EXPECT_EQ(app->view.ShownScale, 1);
    EXPECT_EQ(panel(2), QStringLiteral(" [100%]"));
    EXPECT_TRUE(app->list.PictList[3].SizeText.isEmpty());
    // Zooming it by a click leaves it as it is; a real picture then takes the zoom again.
    app->sizeCommands().ClickZoom(Qt::LeftButton, 2, 2);
    EXPECT_EQ(app->panel().ImgStretch->size(), message.size());
    app->list.CurPict = 0;
    app->display().PDisplay(app->list.PictList[0]);
    EXPECT_EQ(app->view.ShownScale, 0.5);
}
