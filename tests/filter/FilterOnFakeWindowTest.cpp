// The file-type filter panel's decisions over the fake main window: its rows and marks, the
// buttons it holds, the row a key flips and what OK writes back, with no widget made.
#include "AppSandbox.h"

#include "browser/TypeFilter.h"
#include "sources/FileTypes.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

const QString HeldRun = QStringLiteral("Browser/upFolder-find");

class FilterOnFakeWindow : public ::testing::Test
{
protected:
    FilterOnFakeWindow() : box(overFakeWindow()), app(box.openWindow())
    {
        app.fileTypes().FillBuiltinRows();
        for (int row = 0; row <= app.types.TypeLast; ++row)
            app.types.TypeTable[row].Selected = row < 2 ? -1 : 0;
        app.cfg.SearchPat = QStringLiteral("*");
    }
    FakePlacesWindow &places() { return box.fakeWindow().places(); }
    // The first character of every row as the panel shows it, and whether the rows are on.
    QString marks()
    {
        QString out;
        for (int i = 0; i < places().filterTexts.size(); ++i) {
            out += places().filterTexts[i].left(1);
            EXPECT_EQ(places().filterOn[i], places().filterTexts[i].startsWith(u'■')) << i;
        }
        return out;
    }

    AppSandbox box;
    App &app;
    TypeFilter &filter = app.typeFilter();
};

} // namespace

TEST_F(FilterOnFakeWindow, OpeningShowsTheTypesAndHoldsTheButtonsUntilItCloses)
{
    ASSERT_EQ(app.types.TypeLast, 5);
    filter.Show();
    EXPECT_TRUE(filter.isShown());
    EXPECT_TRUE(places().filterShown);
    EXPECT_EQ(marks(), "■■□□□□");
    EXPECT_EQ(places().filterTexts[0].mid(1), app.types.LstSearchPat[0].mid(1));
    EXPECT_EQ(places().filterText, "*");
    EXPECT_TRUE(box.fakeWindow().commands().held.value(HeldRun));
    filter.Cancel();
    EXPECT_FALSE(filter.isShown());
    EXPECT_FALSE(places().filterShown);
    EXPECT_FALSE(box.fakeWindow().commands().held.value(HeldRun, true));
    EXPECT_EQ(app.types.TypeTable[2].Selected, 0);
}

TEST_F(FilterOnFakeWindow, AKeyWithNoRowStoodOnFlipsTheFirstAndOkWritesTheRowsAndThePattern)
{
    filter.Show();
    places().filterRow = -1;
    filter.FlipSelectedRow();
    EXPECT_EQ(places().filterRow, 0);
    EXPECT_EQ(marks(), "□■□□□□");
    places().filterRow = 3;
    filter.FlipSelectedRow();
    EXPECT_EQ(marks(), "□■□■□□");
    places().filterText = QStringLiteral("b*");
    filter.Ok();
    EXPECT_EQ(app.types.TypeTable[0].Selected, 0);
    EXPECT_EQ(app.types.TypeTable[1].Selected, -1);
    EXPECT_EQ(app.types.TypeTable[3].Selected, -1);
    EXPECT_EQ(app.cfg.SearchPat, "b*");
    EXPECT_FALSE(places().filterShown);
    // Opened again, the rows are those the type table now holds.
    filter.Show();
    EXPECT_EQ(marks(), "□■□■□□");
    EXPECT_EQ(places().filterText, "b*");
}
