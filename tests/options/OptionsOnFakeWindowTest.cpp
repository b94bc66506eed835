// The options dialog's decisions over the fake main window: what it shows of the settings,
// what its events change, and what OK and Cancel leave, with no widget made.
#include "AppSandbox.h"

#include "options/OptionsDialog.h"
#include "viewer/KeyBindings.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

class OptionsOnFakeWindow : public ::testing::Test
{
protected:
    OptionsOnFakeWindow() : box(overFakeWindow()), app(box.start()) {}
    FakeOptionsWindow &window() { return box.fakeWindow().options(); }
    void open(std::function<void(OptionsDialog &, FakeOptionsForm &)> act)
    {
        window().act = std::move(act);
        app.options().mnuOption();
    }

    AppSandbox box;
    App &app;
};

} // namespace

TEST_F(OptionsOnFakeWindow, OkAppliesWhatTheEventsChangedAndCancelNothing)
{
    app.cfg.CacheLow = 40;
    app.cfg.AutoStart = 0;
    app.playerState.OptionTab = 2;
    const int oldKey = app.keys.CommandKeys[3];
    // The dialog opens on the page it showed last.
    auto edit = [this](OptionsDialog &d, FakeOptionsForm &f) {
        EXPECT_TRUE(f.centred);
        EXPECT_EQ(f.page(), app.playerState.OptionTab);
        EXPECT_EQ(f.cacheText(), QStringLiteral("40"));
        // A threshold that is no whole number from 1 to 9999 is put back at once.
        f.setCacheText(QStringLiteral("12x"));
        d.CacheTextChanged(f);
        EXPECT_EQ(f.cacheText(), QStringLiteral("40"));
        f.setCacheText(QStringLiteral("75"));
        d.CacheTextChanged(f);
        EXPECT_EQ(f.cacheValue(), 75);
        f.setSwitch(OptionSwitch::Start, true);
        // Key row 3 takes the last key name of the drop-down; a right press only hides it.
        f.keyRow_ = 3;
        d.KeyListPressed(f, Qt::LeftButton, 40);
        ASSERT_TRUE(f.keyChooserShown());
        f.chosenKey = int(f.keyNames.size()) - 1;
        d.KeyChosen(f);
        d.KeyListPressed(f, Qt::RightButton, 40);
        EXPECT_FALSE(f.keyChooserShown());
        f.setPage(1);
    };

    open([&](OptionsDialog &d, FakeOptionsForm &f) { edit(d, f); });   // the close box
    EXPECT_EQ(app.cfg.CacheLow, 40);
    EXPECT_EQ(app.cfg.AutoStart, 0);
    EXPECT_EQ(app.keys.CommandKeys[3], oldKey);
    EXPECT_EQ(app.playerState.OptionTab, 1);

    open([&](OptionsDialog &d, FakeOptionsForm &f) {
        edit(d, f);
        d.Ok(f);
        EXPECT_TRUE(f.closed && f.accepted);
    });
    EXPECT_EQ(app.cfg.CacheLow, 75);
    EXPECT_EQ(app.cfg.AutoStart, 1);
    EXPECT_EQ(app.keys.CommandKeys[3], window().form.keyNames.last().second);
    EXPECT_EQ(window().form.keyRows[3].first.right(window().form.keyNames.last().first.size()), window().form.keyNames.last().first);
}
