// Reading and writing the settings: defaults, window placement corrections, recovery, the type selection.
#include "AppSandbox.h"

#include "core/SettingsStore.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "sources/FileTypes.h"
#include "viewer/KeyBindings.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// The map is taken by value and moved into the options, so a test can hand in a literal list or
// another sandbox's saved settings without disturbing the store they came from.
SandboxOptions withSettings(QMap<QString, QString> s)
{
    SandboxOptions o;
    o.settings = std::move(s);
    return o;
}

// Placement is stored in twips, 15 to a pixel: a screen 1366 pixels wide gives 20490. Tests call
// this in the arguments that build the sandbox, so a QGuiApplication with a screen must exist
// before the sandbox does.
double screenWidthTw() { return QGuiApplication::primaryScreen()->geometry().width() * 15.0; }
double screenHeightTw() { return QGuiApplication::primaryScreen()->geometry().height() * 15.0; }

// TypeLast is the index of the last row, not a count, hence the <= in the loop. The names come out
// in table order, whatever order the selection was given in.
QStringList selectedRows(App &app)
{
    QStringList out;
    for (int r = 0; r <= app.types.TypeLast; ++r)
        if (app.types.TypeTable[r].Selected)
            out << app.types.TypeTable[r].Ext;
    return out;
}

} // namespace

// With nothing stored, reading must still give a usable state without asking anything. This is the
// baseline for the other tests: a 780, 1995, 6915 or 4005 there means that the default was taken.
TEST(GetRegster, EmptyStoreGivesTheDefaultsWithTheMinimumSizes)
{
    AppSandbox box;
    App &app = box.start();
    FrmPanel &f = app.panel();
    EXPECT_EQ(f.LeftTw(), 780);
    EXPECT_EQ(f.TopTw(), 1995);   // 2000 twips land on whole pixels of 15 twips
    // 6915 and 4005 twips are exactly 461 and 267 pixels, so they can be compared without a
    // tolerance.
    EXPECT_EQ(f.WidthTw(), 6915);
    EXPECT_EQ(f.HeightTw(), 4005);
    EXPECT_EQ(selectedRows(app), (QStringList{"bmp", "wmf", "ico"}));
    EXPECT_TRUE(f.Toolbar->value(f.Toolbar->position("pict")));
    EXPECT_EQ(app.grid.CellSize, 100);
    EXPECT_EQ(app.cfg.AutoBrowser, 1);
    EXPECT_EQ(app.cfg.AutoSearch, 1);
    EXPECT_EQ(app.cfg.AutoStart, 1);
    EXPECT_EQ(app.cfg.AutoAlbum, 0);
    EXPECT_EQ(app.cfg.CacheFolder, 0);
    EXPECT_EQ(app.cfg.CacheAlbum, 1);
    EXPECT_EQ(app.cfg.CacheLow, 1);
    EXPECT_EQ(app.cfg.SearchPat, "*");
    EXPECT_FLOAT_EQ(app.cfg.PlaySpeed, 6);
    EXPECT_EQ(app.cfg.AlbumFolder, box.appDir());
    EXPECT_EQ(app.keys.CommandKeys[8], 78);  // N plays forward
    EXPECT_TRUE(box.dialogs().asked.isEmpty());
}

// The left edge is corrected with the stored width, before the width itself is. On a 1366 pixel
// screen, Left 20990 with Width 7500 becomes 20490 - 7500 = 12990, and then the width becomes
// 20490 / 2 = 10245.
TEST(GetRegster, LeftBeyondTheRightEdgeMovesTheWindowBack)
{
    AppSandbox box(withSettings({{"Left", QString::number(screenWidthTw() + 500)}, {"Width", "7500"}}));
    App &app = box.start();
    EXPECT_EQ(app.panel().LeftTw(), screenWidthTw() - 7500);
    // Its right edge now meets the screen's, which the width rule takes as too wide.
    EXPECT_EQ(app.panel().WidthTw(), std::max(6915.0, screenWidthTw() / 2));
}

TEST(GetRegster, TooWideWindowGetsHalfTheScreenButNotLessThanTheMinimum)
{
    // Left 0 keeps the left edge rule out of play. A width equal to the screen's already counts as
    // too wide.
    AppSandbox box(withSettings({{"Left", "0"}, {"Width", QString::number(int(screenWidthTw()))}}));
    App &app = box.start();
    // Half a screen need not fall on a whole pixel, so one pixel of 15 twips is allowed either
    // way.
    EXPECT_NEAR(app.panel().WidthTw(), std::max(6915.0, screenWidthTw() / 2), 15);
}

// The height stays as stored; the top alone moves. On a screen 768 pixels high, 11520 twips, a Top
// of 11420 becomes 5760.
TEST(GetRegster, TopNearTheBottomMovesToHalfTheScreen)
{
    AppSandbox box(withSettings({{"Top", QString::number(screenHeightTw() - 100)}, {"Height", "5000"}}));
    App &app = box.start();
    EXPECT_NEAR(app.panel().TopTw(), screenHeightTw() / 2, 15);
    EXPECT_NEAR(app.panel().HeightTw(), 5000, 15);
}

// One placement key with a value that cannot be read, and the error number the message must then
// show.
struct PlacementFailure {
    const char *key;
    const char *value;
    int error;
};

class PlacementThatCannotBeRead : public ::testing::TestWithParam<PlacementFailure>
{
};

// A bad Top, Left or Width costs one message and that key's value, no more. The keys stored beside
// it must still arrive, which shows that reading went on after the error.
TEST_P(PlacementThatCannotBeRead, IsSaidThenTakenAtItsDefaultAndTheRestIsRead)
{
    const PlacementFailure &c = GetParam();
    QMap<QString, QString> stored{{"Left", "1500"}, {"PictSize", "80"}, {"SearchPat", "a*"}};
    // QMap holds one value per key, so in the Left case this replaces the 1500 above; in the other
    // cases 1500 stays and must be read.
    stored.insert(c.key, c.value);
    AppSandbox box(withSettings(stored));
    App &app = box.start();
    ASSERT_EQ(box.dialogs().asked.size(), 1);
    EXPECT_EQ(box.dialogs().asked[0].text,
              QString("ﾌﾟﾛｼｰｼﾞｬGetRegsterでｴﾗｰが発生しました。ｴﾗｰ番号:%1 ｴﾗｰ行:0").arg(c.error));
    EXPECT_EQ(box.dialogs().asked[0].buttons, MsgButtons::Ok);
    FrmPanel &f = app.panel();
    EXPECT_EQ(f.TopTw(), 1995);
    EXPECT_EQ(f.LeftTw(), QString(c.key) == "Left" ? 780 : 1500);
    EXPECT_EQ(f.WidthTw(), 6915);
    EXPECT_EQ(f.HeightTw(), 4005);
    EXPECT_EQ(app.cfg.PictSize, 80);
    EXPECT_EQ(app.cfg.SearchPat, "a*");
    EXPECT_EQ(app.grid.CellSize, 80);
    EXPECT_EQ(selectedRows(app), (QStringList{"bmp", "wmf", "ico"}));
    // A failed read must not leave ResizeEnabled switched off.
    EXPECT_TRUE(app.busy.ResizeEnabled);
}

// An empty string is an error here, unlike a missing key, which gives the default without a
// message.
INSTANTIATE_TEST_SUITE_P(Keys, PlacementThatCannotBeRead, ::testing::Values(
    PlacementFailure{"Top", "abc", 13},
    PlacementFailure{"Left", "", 13},
    PlacementFailure{"Width", "3000000000", 6}));   // beyond a 32-bit value

// Screens wider than 4369 pixels: half their width is more twips than 16 bits hold.
TEST(GetRegster, WideScreensStartWithTheSettingsRead)
{
    for (const QSize screen : {QSize(5120, 2880), QSize(7680, 4320)}) {
        // 5120 pixels are 76800 twips and half of that is 38400; 7680 pixels give 57600. Both
        // halves lie above 32767, so the limit decides the width and not the screen.
        const double screenW = screen.width() * 15.0;
        SandboxOptions o = withSettings({{"Left", "0"}, {"Width", QString::number(qint64(screenW))}, {"Top", "0"},
                                          {"Height", QString::number(screen.height() * 15)}, {"PictSize", "120"}});
        o.screenSize = screen;
        AppSandbox box(std::move(o));
        App &app = box.start();
        EXPECT_TRUE(box.dialogs().asked.isEmpty()) << screen.width();
        // PictSize differs from its default of 100, so 120 proves that reading got past the
        // placement.
        EXPECT_EQ(app.cfg.PictSize, 120) << screen.width();
        EXPECT_EQ(selectedRows(app), (QStringList{"bmp", "wmf", "ico"})) << screen.width();
        // Half the screen, kept within what the store's 16-bit Width holds; saved as placed.
        EXPECT_NEAR(app.panel().WidthTw(), 32767, 15) << screen.width();
        app.settings().SaveRegster();
        for (const char *key : {"Width", "Height"}) {
            bool written = false;
            const double saved = box.settings().value(key).toDouble(&written);
            EXPECT_TRUE(written) << key << " " << screen.width();   // a missing key would read as 0
            EXPECT_GT(saved, 0) << key << " " << screen.width();
            EXPECT_LE(saved, 32767) << key << " " << screen.width();
        }
        // What was saved has to be readable in its turn: a second start from the same keys must
        // not raise a message.
        AppSandbox again(withSettings(box.settings()));
        again.start();
        EXPECT_TRUE(again.dialogs().asked.isEmpty()) << screen.width();
    }
}

// An unreadable Height takes another path than the other three placement keys: no message appears,
// and the width ends at 5745, neither the stored 8000 nor the minimum of 6915.
TEST(GetRegster, HeightThatIsNoNumberRecoversTheWidthAndGoesOn)
{
    AppSandbox box(withSettings({{"Height", "tall"}, {"Width", "8000"}, {"PictSize", "80"}}));
    App &app = box.start();
    EXPECT_TRUE(box.dialogs().asked.isEmpty());
    EXPECT_EQ(app.panel().WidthTw(), 5745);
    EXPECT_EQ(app.cfg.PictSize, 80);
}

TEST(GetRegster, ColourOutsideThePaletteGivesBlackAndTheRestIsRead)
{
    AppSandbox box(withSettings({{"Color", "99"}, {"CacheLow", "0"}, {"PictSize", "5"}, {"Pict", "0"}}));
    App &app = box.start();
    EXPECT_EQ(app.panel().PicContena->palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(app.cfg.CacheLow, 1);
    EXPECT_EQ(app.cfg.PictSize, 100);
    // With Pict at 0 the cell size is 60 and does not follow PictSize, which was corrected to 100.
    EXPECT_EQ(app.grid.CellSize, 60);
    EXPECT_FALSE(app.panel().Toolbar->value(app.panel().Toolbar->position("pict")));
}

// A hand-edited size far above the offered ones is corrected as one of 10 or less is; the
// bounds themselves are kept.
TEST(GetRegster, PictSizeOutsideItsRangeGivesTheDefault)
{
    // The accepted range is 11 to 256, and a value outside it becomes 100 rather than the nearest
    // bound: 257 gives 100, not 256. Pict is stored as 1 because the cell size follows PictSize in
    // that state.
    const struct {
        const char *stored;
        int taken;
    } cases[] = {{"10", 100}, {"11", 11}, {"256", 256}, {"257", 100}, {"32767", 100}, {"-5", 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        AppSandbox box(withSettings({{"PictSize", c.stored}, {"Pict", "1"}}));
        App &app = box.start();
        EXPECT_EQ(app.cfg.PictSize, c.taken);
        EXPECT_EQ(app.grid.CellSize, c.taken);
    }
}

// Size 2 is the number SaveRegster writes for FitMode::Frame. In that mode the magnification menu
// is disabled.
TEST(GetRegster, FitModeAndRepeatComeFromTheirKeys)
{
    AppSandbox box(withSettings({{"Size", "2"}, {"Repeat", "1"}, {"Color", "9"}}));
    App &app = box.start();
    EXPECT_TRUE(app.panel().mnu("mnuSizeHold")->isChecked());
    EXPECT_FALSE(app.panel().mnu("mnuMag")->isEnabled());
    EXPECT_TRUE(app.playerState.Repeat);
    EXPECT_TRUE(app.panel().mnu("mnuRepeat")->isChecked());
    EXPECT_EQ(app.panel().PicContena->palette().color(QPalette::Window), QColor(0, 0, 255));
}

// A null typeExt or type leaves that key out of the store, which is not the same as storing an
// empty text.
struct TypeSelectionCase {
    const char *typeExt;
    const char *type;
    QStringList selected;
};

class TypeSelection : public ::testing::TestWithParam<TypeSelectionCase>
{
};

// The selection walks down the table with the words, so a word naming a row above one already
// found is dropped: " dib bmp" selects dib alone.
TEST_P(TypeSelection, SelectsTheWordsFoundInTableOrder)
{
    const TypeSelectionCase &c = GetParam();
    QMap<QString, QString> s;
    if (c.typeExt)
        s.insert("TypeExt", c.typeExt);
    if (c.type)
        s.insert("Type", c.type);
    AppSandbox box(withSettings(s));
    App &app = box.start();
    EXPECT_EQ(selectedRows(app), c.selected);
}

// The first case has no TypeExt, so Type is used in its place. A text whose words match no row
// selects nothing; it does not bring back the default bmp, wmf and ico.
INSTANTIATE_TEST_SUITE_P(Words, TypeSelection, ::testing::Values(
    TypeSelectionCase{nullptr, "bmp", {"bmp"}},
    TypeSelectionCase{" bmp cur dib", nullptr, {"bmp", "cur", "dib"}},
    TypeSelectionCase{" dib bmp", nullptr, {"dib"}},            // bmp comes before dib in the table
    TypeSelectionCase{" wmf SUSIE-wmf", nullptr, {"wmf"}},      // no Susie row for wmf
    TypeSelectionCase{" nothing", nullptr, {}}));

TEST(SetTypeSelection, PrefixedWordsLookOnlyForTheirKind)
{
    AppSandbox box;
    App &app = box.start();
    // The built-in rows take 0 to 5 and this sandbox has no archive library, so the three added
    // rows become 6, 7 and 8.
    app.fileTypes().AppendRow("jpg", TypeKind::Susie, "□ SUSIE 32bit Plug-in JPEG (*.jpg)");
    app.fileTypes().AppendRow("jpg", TypeKind::Gv, "□ GV-JPEG");
    app.fileTypes().AppendRow("mag", TypeKind::Gv, "□ GV-MAG");
    // Two rows carry jpg. The GV- prefix must pass over the Susie one at 6 and select 7. A
    // selected row holds -1, an unselected one 0.
    app.settings().SetTypeSelection(" bmp GV-jpg GV-mag");
    EXPECT_EQ(app.types.TypeTable[0].Selected, -1);
    EXPECT_EQ(app.types.TypeTable[6].Selected, 0);   // the Susie jpg row
    EXPECT_EQ(app.types.TypeTable[7].Selected, -1);  // the GV jpg row
    EXPECT_EQ(app.types.TypeTable[8].Selected, -1);
}

TEST(SaveRegster, WritesWhatGetRegsterReadsBack)
{
    AppSandbox box(withSettings({{"Speed", "3.5"}, {"TypeExt", " bmp cur"}, {"Key4", "39"}, {"CacheFolder", "1"}, {"ErsName", "1"}}));
    App &app = box.start();
    // Row 1 is wmf, and its program is stored under a key made from the row's extension, TYPE-wmf.
    app.types.TypeTable[1].ExtProgram = "/usr/bin/inkscape";
    app.settings().SaveRegster();
    const auto &s = box.settings();
    EXPECT_EQ(s.value("Type"), " bmp cur");
    EXPECT_EQ(s.value("TypeExt"), " bmp cur");
    EXPECT_EQ(s.value("Speed"), "3.5");
    EXPECT_EQ(s.value("Key4"), "39");
    EXPECT_EQ(s.value("Size"), "3");
    EXPECT_EQ(s.value("Pict"), "1");
    EXPECT_EQ(s.value("WindowState"), "0");
    EXPECT_EQ(s.value("TYPE-wmf"), "/usr/bin/inkscape");
    EXPECT_EQ(s.value("Left"), "780");

    // The second sandbox gets the saved keys and nothing else, so a value that SaveRegster left
    // out would show up here as its default.
    AppSandbox again(withSettings(s));
    App &app2 = again.start();
    EXPECT_EQ(selectedRows(app2), (QStringList{"bmp", "cur"}));
    EXPECT_FLOAT_EQ(app2.cfg.PlaySpeed, 3.5f);
    EXPECT_EQ(app2.keys.CommandKeys[4], 39);
    EXPECT_EQ(app2.types.TypeTable[1].ExtProgram, "/usr/bin/inkscape");
    EXPECT_EQ(app2.cfg.CacheFolder, 1);
    EXPECT_EQ(app2.cfg.ErsName, 1);
    EXPECT_EQ(app2.panel().LeftTw(), app.panel().LeftTw());
}

// Repeat is written as the program holds it, whatever a menu's check mark says.
TEST(SaveRegster, RepeatIsWrittenFromThePlayersState)
{
    // The store starts with the opposite value, so a save that left Repeat alone would fail.
    for (const bool on : {true, false}) {
        AppSandbox box(withSettings({{"Repeat", on ? "0" : "1"}}));
        App &app = box.start();
        app.playerState.Repeat = on;
        app.settings().SaveRegster();
        EXPECT_EQ(box.settings().value("Repeat"), on ? "1" : "0");
    }
}

// The fit and the thumbnails are written as the program holds them; the thumbnails follow
// the "pict" button however it moves.
TEST(SaveRegster, FitAndThumbnailsAreWrittenFromState)
{
    AppSandbox box;
    App &app = box.start();
    const struct {
        FitMode fit;
        bool pictDown;
        const char *size, *pict;
    } cases[] = {{FitMode::BigOnly, true, "1", "1"}, {FitMode::Frame, false, "2", "0"}, {FitMode::None, true, "3", "1"}};
    ButtonBar &bar = *app.panel().Toolbar;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        app.view.Fit = c.fit;
        // Moving the button from code must update Thumbnails as a click does; both ways are
        // tested, since the save reads the state and not the button.
        bar.setValue(bar.position("pict"), c.pictDown);
        EXPECT_EQ(app.window.Thumbnails, c.pictDown);
        app.settings().SaveRegster();
        EXPECT_EQ(box.settings().value("Size"), c.size);
        EXPECT_EQ(box.settings().value("Pict"), c.pict);
    }
    // The last case left the button down, so the click releases it and Thumbnails must become
    // false.
    bar.click(bar.position("pict"));
    EXPECT_EQ(app.window.Thumbnails, !cases[2].pictDown);
}

// The store starts empty, so a missing Left or Width proves that the save did not write it.
TEST(SaveRegster, MaximisedWindowWritesOnlyItsState)
{
    AppSandbox box;
    App &app = box.start();
    app.panel().setWindowStateVb(2);
    app.settings().SaveRegster();
    EXPECT_EQ(box.settings().value("WindowState"), "2");
    EXPECT_FALSE(box.settings().contains("Left"));
    EXPECT_FALSE(box.settings().contains("Width"));
}

// Nothing was changed beforehand: the default pattern turning up in an empty store shows that the
// menu ran the save.
TEST(SaveRegster, TheSetupMenuSaves)
{
    AppSandbox box;
    App &app = box.start();
    app.panel().mnu("mnuSetup")->trigger();
    EXPECT_EQ(box.settings().value("SearchPat"), "*");
}

// Numbers from a store written by hand or by another program are held to what the options
// offer before anything counts with them (3e38 half seconds once reached the player's
// float-to-int conversion), and a window above or left of the screen keeps its title bar on it.
TEST(GetRegster, WildNumbersAreHeldToWhatTheOptionsOffer)
{
    // Speed is held to 1 to 600 and CacheLow to 1 to 9999, here by taking the nearest bound. 3e38
    // still fits a float, so it is a readable number and has to be caught by the range. The last
    // case lies inside both ranges and stays unchanged.
    const struct {
        const char *speed, *cacheLow;
        float playSpeed;
        int cacheLowRead;
    } cases[] = {
        {"3e38", "12000", 600, 9999}, {"-3e38", "-5", 1, 1}, {"0.25", "0", 1, 1}, {"601", "9999", 600, 9999}, {"12", "40", 12, 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.speed);
        AppSandbox box(withSettings({{"Speed", c.speed}, {"CacheLow", c.cacheLow}}));
        App &app = box.start();
        EXPECT_FLOAT_EQ(app.cfg.PlaySpeed, c.playSpeed);
        EXPECT_EQ(app.cfg.CacheLow, c.cacheLowRead);
    }
}

TEST(GetRegster, AWindowAboveOrLeftOfTheScreenKeepsItsTitleBarOnIt)
{
    // Far off, less than one pixel off, and exactly ten pixels off the screen.
    for (const char *where : {"-30000", "-1", "-150"}) {
        SCOPED_TRACE(where);
        AppSandbox box(withSettings({{"Left", where}, {"Top", where}}));
        App &app = box.start();
        // The available area leaves out system panels, so the title bar must not end up beneath
        // one at the top.
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_GE(app.panel().LeftTw(), free.left() * 15.0);
        EXPECT_GE(app.panel().TopTw(), free.top() * 15.0);
        EXPECT_LT(app.panel().TopTw(), free.top() * 15.0 + 15);
    }
}

// Over a window without widgets: the place, the marks and the colour go to the window's parts,
// and what is written comes from the frame and the program's state.
TEST(SettingsOverFakeWindow, ReadIntoTheWindowsPartsAndWrittenFromFrameAndState)
{
    SandboxOptions o = withSettings({{"Left", "1500"}, {"Top", "900"}, {"Width", "9000"}, {"Height", "6000"},
                                     {"WindowState", "0"}, {"Size", "2"}, {"Repeat", "1"}, {"Color", "9"}, {"Pict", "1"}});
    o.fakeWindow = true;
    AppSandbox box(std::move(o));
    App &app = box.openWindow();
    FakeMainWindow &w = box.fakeWindow();
    // The type rows and key tables are filled before GetRegster, because a selection can only mark
    // rows that already exist.
    app.fileTypes().FillBuiltinRows();
    keys::FillKeyTables(app.keys);
    app.settings().GetRegster();
    EXPECT_EQ(w.frame().placeTw, QRectF(1500, 900, 9000, 6000));
    EXPECT_FALSE(w.commands().menuEnabled("mnuMag"));
    EXPECT_TRUE(w.commands().menuChecked("mnuRepeat"));
    EXPECT_EQ(w.viewer().background, QColor(0, 0, 255));
    EXPECT_TRUE(app.window.Thumbnails);
    EXPECT_TRUE(w.commands().buttonPressed(Toolbar::Browser, "pict"));

    // What the menus and buttons show does not decide what is written.
    w.frame().placeTw = QRectF(3000, 1200, 8000, 5000);
    app.playerState.Repeat = false;
    w.commands().setMenuChecked("mnuRepeat", true);
    app.window.Thumbnails = false;
    app.settings().SaveRegster();
    // A reference to the sandbox's store, so the second save below shows through it as well.
    const QMap<QString, QString> &s = box.settings();
    EXPECT_EQ(QStringList({s["Left"], s["Top"], s["Width"], s["Height"]}), QStringList({"3000", "1200", "8000", "5000"}));
    EXPECT_EQ(s["Repeat"], "0");
    EXPECT_EQ(s["Pict"], "0");
    w.frame().state = 2;
    // The first save wrote Left. It is removed so that its absence after the second save shows
    // that state 2 skips the placement.
    box.settings().remove("Left");
    app.settings().SaveRegster();
    EXPECT_EQ(s["WindowState"], "2");
    EXPECT_FALSE(s.contains("Left"));
}
