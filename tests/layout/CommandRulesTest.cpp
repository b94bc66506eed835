// The rules that decide which commands show and may run, asked without a window: the browser
// toolbar a tab and view lay out, then what the selection enables on it.
#include "viewer/CommandStates.h"

#include <gtest/gtest.h>
#include <vector>

using namespace lv;

namespace {

// The toolbar's 23 items after laying out and then the selection: '-' hidden, 'd' shown disabled,
// 'e' shown enabled.
// The window keeps what an answer leaves out: `before` is what was shown last.
std::string shownAfter(const CommandContext &c, const std::optional<CommandContext> &before)
{
    // An optional that no pass answers stays unset, and reads below as not visible or not enabled.
    std::array<ItemShown, browserbar::Count> items{};
    // An earlier context goes through both of its passes first, so that whatever c leaves
    // unanswered keeps that context's result. Layout runs before Selection because a later answer
    // for an item overwrites an earlier one.
    for (const CommandContext &shown : before ? std::vector{*before, c} : std::vector{c})
        for (CommandRefresh refresh : {CommandRefresh::Layout, CommandRefresh::Selection}) {
            const CommandStates s = commandStates(shown, refresh);
            for (int i = 0; i < browserbar::Count; ++i) {
                // Tests whether there is an answer, not what it says: an optional holding false is
                // copied too, and hides an item shown before.
                if (s.items[i].visible)
                    items[i].visible = s.items[i].visible;
                if (s.items[i].enabled)
                    items[i].enabled = s.items[i].enabled;
            }
        }
    std::string text;
    for (const ItemShown &i : items)
        text += !i.visible.value_or(false) ? '-' : i.enabled.value_or(false) ? 'e' : 'd';
    return text;
}

// Joins the menu answers of both passes, the selection's winning where both name a menu. A menu
// that neither names is absent, and at() throws for it. The keys are views, so the names behind
// them must outlive the map.
std::map<std::string_view, bool> menusAfter(const CommandContext &c)
{
    std::map<std::string_view, bool> menus = commandStates(c, CommandRefresh::Layout).menus;
    for (const auto &[name, on] : commandStates(c, CommandRefresh::Selection).menus)
        menus[name] = on;
    return menus;
}

struct RuleCase {
    const char *what;
    CommandContext context;
    // Toolbar position n is character n - 1.
    const char *items;
    std::optional<CommandContext> before = std::nullopt;
};

// Rows are easiest to read in pairs. Without pictures a folder differs from one with pictures at
// position 8 alone, and few colours turn off position 6. Marking a picture turns 10, 11, 12, 14
// and 23 from 'd' to 'e'. In an empty album with something copied, 13 and 15 are enabled; once the
// album has entries, both wait for a mark. On the tree tab position 4 keeps what the view before
// left: 'e' after the folder, 'd' after the album.
const RuleCase Cases[] = {
    {"the shelf", {.tab = 0, .viewKind = 0}, "e--e-ed------d---------"},
    {"an album marked on the shelf", {.tab = 0, .viewKind = 0, .marked = true, .anchorIsAlbum = true}, "e--e-ed------e---------"},
    {"a folder of pictures", {.tab = 0, .viewKind = 1, .hasPictures = true}, "eeeeeeeeeddd-d--------d"},
    {"a folder without pictures", {.tab = 0, .viewKind = 1}, "eeeeeeededdd-d--------d"},
    {"a picture marked in a folder", {.tab = 0, .viewKind = 1, .marked = true, .anchorIsPicture = true, .hasPictures = true},
     "eeeeeeeeeeee-e--------e"},
    {"a folder on few colours", {.tab = 0, .viewKind = 1, .hasPictures = true, .fewColours = true}, "eeeeedeeeddd-d--------d"},
    {"an album, nothing marked", {.tab = 0, .viewKind = 2, .hasPictures = true, .canPaste = true}, "eee-eee--dddddddd------"},
    {"an empty album, something copied", {.tab = 0, .viewKind = 2, .canPaste = true}, "eee-eee--dddededd------"},
    {"an album entry marked, nothing copied", {.tab = 0, .viewKind = 2, .marked = true, .anchorIsPicture = true, .hasPictures = true},
     "eee-eee--eeedeeee------"},
    {"the tree tab after a folder of pictures", {.tab = 2, .viewKind = 1}, "e--e--e----------eeeee-",
     CommandContext{.tab = 0, .viewKind = 1, .hasPictures = true}},
    {"the tree tab after an album", {.tab = 2, .viewKind = 2}, "e--d--e----------eeeee-", CommandContext{.tab = 0, .viewKind = 2}},
};

class Rules : public ::testing::TestWithParam<RuleCase> {};

} // namespace

// Compares the whole string, so an item that should be hidden is checked as strictly as one that
// should be enabled.
TEST_P(Rules, LayOutAndEnableTheBrowserToolbarAsRecorded)
{
    const RuleCase &c = GetParam();
    EXPECT_EQ(shownAfter(c.context, c.before), c.items) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, Rules, ::testing::ValuesIn(Cases));

// Asks for menus by name from the joined passes; the picture tab refuses mnuDel even with a
// picture marked, while an album marked on the shelf allows it.
TEST(Rules, MenusFollowTheTabAndTheSelection)
{
    const auto picture = menusAfter({.tab = 1, .viewKind = 1, .marked = true, .anchorIsPicture = true, .hasPictures = true});
    EXPECT_TRUE(picture.at("mnuRoteto") && picture.at("mnuCopy") && picture.at("mnuFullScreen"));
    EXPECT_FALSE(picture.at("mnuDel") || picture.at("mnuAlbum") || picture.at("mnuSearchPat") || picture.at("mnuExec"));

    const auto shelf = menusAfter({.tab = 0, .viewKind = 0, .marked = true, .anchorIsAlbum = true});
    EXPECT_TRUE(shelf.at("mnuDel") && shelf.at("mnuSearchPat"));
    EXPECT_FALSE(shelf.at("mnuFullScreen") || shelf.at("mnuAlbum") || shelf.at("mnuCopy"));

    const auto emptyAlbum = menusAfter({.tab = 0, .viewKind = 2, .canPaste = true});
    EXPECT_TRUE(emptyAlbum.at("mnuInsert") && emptyAlbum.at("mnuPaset"));
    EXPECT_FALSE(emptyAlbum.at("mnuDel") || emptyAlbum.at("mnuBack"));

    const auto tree = menusAfter({.tab = 2, .viewKind = 2});
    EXPECT_TRUE(tree.at("mnuAlbum") && tree.at("mnuSearchPat"));
    EXPECT_FALSE(tree.at("mnuRoteto") || tree.at("mnuExec"));
}

// The optionals themselves must be unset: an explicit false would fail here too, since it would
// overwrite the state that shownAfter carries over from the earlier context.
TEST(Rules, ThePictureTabLeavesTheBrowserToolbarAsItWas)
{
    for (CommandRefresh refresh : {CommandRefresh::Layout, CommandRefresh::Selection})
        for (const ItemShown &i : commandStates({.tab = 1, .viewKind = 2, .marked = true}, refresh).items)
            EXPECT_FALSE(i.visible || i.enabled);
}
