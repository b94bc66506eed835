// The place list's rows and its chosen row are the Navigator's decisions: over the fake main
// window they hold without any combo box, and over the program's window the combo shows the same
// rows and the same chosen row after every change.
#include "AppSandbox.h"

#include "albums/CatalogueState.h"
#include "browser/Navigator.h"
#include "forms/FrmPanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

struct Step {
    const char *what;
    std::function<void(Navigator &)> change;
    int chosen;   // the chosen row after it
};

const std::vector<Step> &steps()
{
    static const std::vector<Step> all = {
        {"the first row of an empty list is chosen", [](Navigator &n) { n.addPlace("A", PlaceDrive, "/a/"); }, 0},
        {"rows after it leave the choice", [](Navigator &n) { n.addPlace("B", PlaceDrive, "/b/"); n.addPlace("C", PlaceDrive, "/c/"); }, 0},
        {"a row chosen by the program", [](Navigator &n) { n.choosePlace(2); }, 2},
        {"a row put before the chosen one moves it down", [](Navigator &n) { n.insertPlace(1, "X", PlaceFolder, "/x/"); }, 3},
        {"a row put after it leaves it", [](Navigator &n) { n.insertPlace(4, "Y", PlaceFolder, "/y/"); }, 3},
        {"a row taken before it moves it up", [](Navigator &n) { n.removePlace(0); }, 2},
        {"the chosen row taken hands the choice to the row in its place", [](Navigator &n) { n.removePlace(2); }, 2},
        {"the chosen last row taken hands it to the row before", [](Navigator &n) { n.removePlace(2); }, 1},
        {"a row beyond the list chooses none", [](Navigator &n) { n.choosePlace(7); }, -1},
        {"with none chosen a new row leaves none chosen", [](Navigator &n) { n.insertPlace(0, "Z", PlaceDrive, "/z/"); }, -1},
        {"the list filled afresh has no row chosen", [](Navigator &n) { n.FillPlaceList(); }, -1},
        {"the computer row chosen", [](Navigator &n) { n.choosePlace(0); }, 0},
        {"the only row taken leaves none", [](Navigator &n) {
             while (n.placeCount() > 1)
                 n.removePlace(n.placeCount() - 1);
             n.removePlace(0);
         }, -1},
    };
    return all;
}

class PlaceRowsOnWindows : public ::testing::TestWithParam<bool>
{
protected:
    PlaceRowsOnWindows() : box(options(GetParam())), app(box.openWindow())
    {
        // The program's own changes, as while it fills the list: no Click runs.
        app.busy.ListBusy = true;
        app.cat.LstTitleList = {{" /", 1}, {"/albums/a.lvl", CodeSavedAlbum}};
    }
    static SandboxOptions options(bool fake)
    {
        SandboxOptions o;
        o.fakeWindow = fake;
        return o;
    }
    // The rows and the chosen row as the window shows them.
    void expectShown()
    {
        const QVector<CodedRow> &rows = app.cat.PlaceRows;
        ASSERT_EQ(app.cat.LstListFile.size(), rows.size());
        if (GetParam()) {
            const FakePlacesWindow &w = box.fakeWindow().places();
            ASSERT_EQ(w.rows.size(), rows.size());
            for (int i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(w.rows[i].text, rows[i].text) << i;
                EXPECT_EQ(w.rows[i].code, rows[i].code) << i;
            }
        } else {
            const QComboBox &combo = *app.panel().CmbCDList;
            ASSERT_EQ(combo.count(), rows.size());
            for (int i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(combo.itemText(i), rows[i].text) << i;
                EXPECT_EQ(combo.itemData(i).toInt(), rows[i].code) << i;
            }
            EXPECT_EQ(combo.currentIndex(), app.cat.PlaceIndex);
        }
    }

    AppSandbox box;
    App &app;
};

} // namespace

TEST_P(PlaceRowsOnWindows, EveryChangeKeepsTheChosenRowAsTheListWouldAndTheWindowShowsIt)
{
    Navigator &nav = app.navigator();
    for (const Step &s : steps()) {
        SCOPED_TRACE(s.what);
        s.change(nav);
        EXPECT_EQ(nav.currentPlace(), s.chosen);
        expectShown();
    }
}

TEST_P(PlaceRowsOnWindows, FillingOffersTheComputerTheDrivesAndTheAlbums)
{
    Navigator &nav = app.navigator();
    nav.FillPlaceList();
    ASSERT_EQ(nav.placeCount(), 3);
    EXPECT_EQ(app.cat.PlaceRows[0], (CodedRow{"ﾏｲｺﾝﾋﾟｭｰﾀ", PlaceComputer}));
    EXPECT_EQ(app.cat.PlaceRows[1], (CodedRow{"  /", PlaceDrive}));
    EXPECT_EQ(app.cat.PlaceRows[2], (CodedRow{"∬a", PlaceAlbum}));
    EXPECT_EQ(nav.placePath(2), "/albums/a.lvl");
    EXPECT_TRUE(nav.TitleCheck("a"));
    EXPECT_EQ(nav.UniqueTitle("a"), "a(1)");
    expectShown();
}

INSTANTIATE_TEST_SUITE_P(Windows, PlaceRowsOnWindows, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Fake" : "Program"; });

// A place chosen while the grid draws waits for the drawing to return: the drawing is asked to
// stop, and the row chosen last opens once the grid is idle again.
TEST(PlaceChoiceOnFakeWindow, AChoiceWhileTheGridDrawsOpensOnceTheDrawingHasReturned)
{
    AppSandbox box(overFakeWindow());
    App &app = box.openWindow();
    Navigator &nav = app.navigator();
    app.cat.LstTitleList = {{" /", 1}, {"/albums/a.lvl", CodeSavedAlbum}};
    {
        ListBusyHold hold(app.busy);
        nav.FillPlaceList();
        nav.choosePlace(0);
    }
    app.busy.ListBusy = false;
    app.list.ViewKind = int(ViewKindCode::Folder);
    app.grid.GridBusy = true;

    nav.PlaceListChosen();
    EXPECT_TRUE(app.grid.StopAsked);
    QCoreApplication::processEvents();
    EXPECT_EQ(app.list.ViewKind, int(ViewKindCode::Folder));   // nothing opened under the drawing

    app.grid.GridBusy = false;
    app.grid.StopAsked = false;
    QCoreApplication::processEvents();
    EXPECT_EQ(app.list.ViewKind, int(ViewKindCode::Shelf));
    EXPECT_EQ(nav.currentPlace(), 0);
    EXPECT_EQ(box.fakeWindow().places().shownRow, 0);
    EXPECT_EQ(box.fakeWindow().places().rows.size(), 3);
    EXPECT_FALSE(app.busy.ListBusy);
}
