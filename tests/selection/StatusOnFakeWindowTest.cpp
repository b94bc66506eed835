// The status line's texts decided from the list and the catalogue alone, read back from the fake
// main window: no FrmPanel is made.
#include "AppSandbox.h"

#include "browser/ListState.h"
#include "browser/StatusLine.h"
#include "core/ProgramState.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// One call of ShowStatus and what the window must show after it. With simple set, texts holds a
// single string, otherwise one for each of the three panels.
struct Shown {
    int index, mode;
    bool simple;
    QStringList texts;   // the simple text, or the three panels
    bool saveEnabled;
};

class StatusOnFakeWindow : public ::testing::Test
{
protected:
    StatusOnFakeWindow() : box(overFakeWindow()), app(box.openWindow()) { app.window.Tab = tab::Browser; }

    // Fills the slot at PictCount, which has to exist already, as no room is made in PictList
    // here. SelList is resized after the count has grown, so that the new cell is included.
    void addPicture(const QString &folder, const QString &name, const QString &size)
    {
        ListState &l = app.list;
        PictEntry &e = l.PictList[l.PictCount++];
        e.Folder = folder;
        e.FileName = name;
        e.SizeText = size;
        l.SelList.resize(l.cellCount() + 2);
    }

    // The rows run in order on the same window, so each call also has to undo what the one before
    // it showed, such as the change from panels to the simple text.
    void expectShown(const std::vector<Shown> &rows)
    {
        FakeMainWindow &w = box.fakeWindow();
        for (const Shown &s : rows) {
            SCOPED_TRACE(testing::Message() << "index " << s.index << " mode " << s.mode);
            app.status().ShowStatus(s.index, s.mode);
            EXPECT_TRUE(w.status().statusBarShown());
            EXPECT_EQ(w.status().isSimple(), s.simple);
            EXPECT_EQ(s.simple ? QStringList{w.status().simpleText} : w.status().panelTexts(), s.texts);
            EXPECT_EQ(w.commands().menuEnabled(QStringLiteral("mnuNewSave")), s.saveEnabled);
        }
    }

    // Has to stay declared before app: members are initialised in this order, and app refers to
    // what box opens.
    AppSandbox box;
    App &app;
};

} // namespace

TEST_F(StatusOnFakeWindow, Folder)
{
    app.list.ViewKind = int(ViewKindCode::Folder);
    app.list.DirList[app.list.DirCount++] = DirEntry{"/p/", "sub", 0};
    addPicture("/p/", "a.bmp", "640 x 480");
    addPicture("/p/", "b.jpg", "");
    // The folder is cell 0, so cell 1 is picture 1 of 2. A picture without a size leaves its panel
    // empty, and the summary counts the two pictures but not the folder.
    expectShown({
        {0, StatusDescribe, false, {"sub", "ﾌｫﾙﾀﾞ", "/p/"}, true},
        {1, StatusDescribe, false, {"a.bmp [1/2]", "640 x 480", "/p/"}, true},
        {2, StatusDescribe, false, {"b.jpg [2/2]", "", "/p/"}, true},
        {0, StatusSummary, true, {"2個のﾋﾟｸﾁｬｰﾌｧｲﾙがあります。"}, true},
    });
}

TEST_F(StatusOnFakeWindow, AlbumOfPicturesFromSeveralFolders)
{
    app.list.ViewKind = int(ViewKindCode::Album);
    addPicture("/trip/day1/", "sea.jpg", "800 x 600");
    addPicture("/trip/day2/", "hill.jpg", "600 x 800");
    // The third panel follows each picture's own folder, so it changes from one cell to the next.
    expectShown({
        {0, StatusDescribe, false, {"sea.jpg [1/2]", "800 x 600", "/trip/day1/"}, true},
        {1, StatusDescribe, false, {"hill.jpg [2/2]", "600 x 800", "/trip/day2/"}, true},
    });
    // Only the count is cleared and the entries stay in the table, yet the summary reports no
    // pictures and saving is turned off.
    app.list.PictCount = 0;
    expectShown({{0, StatusSummary, true, {"表示できるﾋﾟｸﾁｬｰﾌｧｲﾙがありません。"}, false}});
}

TEST_F(StatusOnFakeWindow, ShelfOfDrivesAndAlbums)
{
    app.list.ViewKind = int(ViewKindCode::Shelf);
    app.cat.LstTitleList = {{"/ root", 3}, {"/home/u/albums/trip.lvl", 10}};
    app.cat.DriveCount = 1;
    // An album's path is split at its last slash into name and folder, while a drive shows its
    // title and no folder. Saving is enabled only for a described album. For the summary the index
    // matters too: 0 names the drives alone, 1 adds the albums.
    expectShown({
        {0, StatusDescribe, false, {"/ root", "HDD", ""}, false},
        {1, StatusDescribe, false, {"trip.lvl", "ｱﾙﾊﾞﾑ", "/home/u/albums/"}, true},
        {0, StatusSummary, true, {"1台のﾄﾞﾗｲﾌﾞがあります。"}, false},
        {1, StatusSummary, true, {"1台のﾄﾞﾗｲﾌﾞと 1冊のｱﾙﾊﾞﾑがあります。"}, false},
    });
}

// Code that still reaches the form's widgets cannot run quietly over the fake.
TEST(StatusOnFakeWindowDeathTest, AskingForTheFormEndsTheProgram)
{
    // In this style the child process starts the test program anew and runs this test up to the
    // fatal call, instead of going on from a bare fork, which is unreliable once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AppSandbox box(overFakeWindow());
    App &app = box.openWindow();
    EXPECT_FALSE(app.hasPanel());
    // The call ends only the child; the parent checks that it died and that its error output
    // contains this text.
    EXPECT_DEATH(app.panel(), "no FrmPanel");
}
