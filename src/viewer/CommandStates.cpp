/*
 * Works out which menu items and browser toolbar items show and may run, as a list of changes for
 * the window to apply. `CommandContext::of` takes a snapshot of the program, and `commandStates`
 * picks the rules for its tab and view kind, for a layout or for a selection. The rules write into
 * an answer that starts with nothing set, and whatever they don't mention stays unset. Command
 * words reach it through `commands::Table`, which gives the menu name and button keys, while
 * toolbar items are named directly. A later write replaces an earlier one, so rules switch a group
 * off first and then turn on the exceptions.
 */
#include "viewer/CommandStates.h"

#include "albums/CatalogueState.h"
#include "core/App.h"
#include "viewer/Commands.h"

#include <initializer_list>

namespace lv {

namespace {

// Positions count from 1 and the answer's array from 0: "Spacer" at 1 gives 0, "dub" at 23 gives
// 22. Positions must therefore stay unique and within 1 to `Count`. An unknown word gives -1,
// which `item` ignores.
int indexOf(std::string_view itemWord)
{
    for (const browserbar::Item &i : browserbar::Items)
        if (i.word == itemWord)
            return i.position - 1;
    return -1;
}

const commands::Command *commandOf(std::string_view word)
{
    for (const commands::Command &c : commands::Table)
        if (c.word == word)
            return &c;
    return nullptr;
}

// The edit menu's items go off wherever nothing to edit is marked.
constexpr std::string_view EditCommands[] = {"Turn", "Copy", "Paste", "Delete", "Insert", "ToFront", "ToEnd", "CopyFiles", "RunProgram"};

// Touches the menu only; a rule that wants the buttons off as well has to call `enableButtons`
// itself.
void disableEditMenus(CommandStates &s)
{
    for (std::string_view word : EditCommands)
        s.enableMenu(word, false);
}

void show(CommandStates &s, std::initializer_list<std::string_view> itemWords, bool enabled)
{
    for (std::string_view w : itemWords)
        s.item(w, true, enabled);
}

void layoutBrowser(const CommandContext &c, CommandStates &s)
{
    // Hides everything first, so that buttons of the view shown before don't linger; the switch
    // then brings back what this view kind has. Edit buttons come back disabled, because the
    // selection rules decide about them.
    for (const browserbar::Item &i : browserbar::Items)
        s.item(i.word, false, false);
    bool fullScreen = true;
    switch (c.viewKind) {
    case 0:
        show(s, {"Spacer", "Prop", "pict"}, true);
        show(s, {"BarAfterPict", "Delete"}, false);
        fullScreen = false;
        break;
    case 1:
        show(s, {"Spacer", "upFolder", "BarAfterUp", "Prop", "FullScreen", "pict", "BarAfterPict", "GetDir", "BarAfterGetDir"}, true);
        show(s, {"LeftTurn", "RightTurn", "Copy", "Delete", "dub"}, false);
        break;
    default:
        show(s, {"Spacer", "upFolder", "BarAfterUp", "FullScreen", "pict", "BarAfterPict"}, true);
        show(s, {"LeftTurn", "RightTurn", "Copy", "Paset", "Delete", "Insert", "Front", "Next"}, false);
        break;
    }
    // Has to follow the switch, which enables "pict" for every view kind. The button stays visible
    // but can't be pressed; the shelf (view kind 0) is exempt.
    if (c.viewKind != 0 && c.fewColours)
        s.item("pict", std::nullopt, false);
    s.enableMenu("FullScreen", fullScreen);
    disableEditMenus(s);
}

void layoutTree(CommandStates &s)
{
    // The folder buttons go; the file types and the search buttons show.
    const int first = browserbar::at("selected"), last = browserbar::at("find");
    // Hides positions 2 to 17 and 23, leaving 18 to 22 for the `show` call below. The spacer is
    // left out of the answer, and the enabled state of the hidden items is not touched. "Prop" and
    // "BarAfterPict" fall in the hidden range, so they must be shown after this loop.
    for (const browserbar::Item &i : browserbar::Items)
        if (i.position != browserbar::at("Spacer") && (i.position < first || i.position > last))
            s.item(i.word, false, std::nullopt);
    s.item("Prop", true, std::nullopt);
    s.item("BarAfterPict", true, std::nullopt);
    show(s, {"selected", "UnderDir", "BarAfterSearch", "get", "find"}, true);
}

void selectionInFolder(const CommandContext &c, CommandStates &s)
{
    s.enableMenu("MakeAlbum", true);
    s.enableMenu("TypeFilter", true);
    // Both tests are needed: with nothing marked the anchor is 0, which counts as a picture in a
    // folder that has no subfolders.
    const bool picture = c.marked && c.anchorIsPicture;
    if (picture) {
        for (std::string_view word : {"Turn", "Copy", "Delete", "CopyFiles"})
            s.enableMenu(word, true);
    } else {
        disableEditMenus(s);
    }
    for (std::string_view word : {"Turn", "Copy", "Delete", "CopyFiles"})
        s.enableButtons(word, picture);
    // Depends on the list and not on the marks. It writes the menu item again, so the menu and the
    // "GetDir" button both end up following `hasPictures`.
    s.enable("MakeAlbum", c.hasPictures);
}

void selectionInAlbum(const CommandContext &c, CommandStates &s)
{
    s.enableMenu("MakeAlbum", false);
    s.enableMenu("TypeFilter", false);
    constexpr std::string_view Edits[] = {"Turn", "Copy", "Delete", "Insert", "ToFront", "ToEnd"};
    if (!c.marked) {
        // Everything goes off before the empty-album case below, which turns "Insert" and perhaps
        // "Paste" on again; the other way round, an empty album would offer neither.
        disableEditMenus(s);
        s.item("BarAfterGetDir", std::nullopt, false);
        for (std::string_view word : Edits)
            s.enableButtons(word, false);
        s.enableButtons("Paste", false);
        // An empty album can still be filled.
        if (!c.hasPictures) {
            s.enable("Insert", true);
            if (c.canPaste)
                s.enable("Paste", true);
        }
    } else {
        s.item("BarAfterGetDir", std::nullopt, true);
        for (std::string_view word : Edits)
            s.enable(word, true);
        // Paste depends on the copy buffer as well as on the mark, so it is kept out of `Edits`.
        s.enable("Paste", c.canPaste);
    }
}

void selectionOnTheBrowserTab(const CommandContext &c, CommandStates &s)
{
    switch (c.viewKind) {
    case 0: {
        s.enableMenu("MakeAlbum", false);
        s.enableMenu("TypeFilter", true);
        // On the shelf, deleting a marked album is the one edit allowed, so "Delete" is switched
        // on again after the whole group goes off.
        disableEditMenus(s);
        const bool album = c.marked && c.anchorIsAlbum;
        if (album)
            s.enableMenu("Delete", true);
        s.enableButtons("Delete", album);
        break;
    }
    case 1: selectionInFolder(c, s); break;
    default: selectionInAlbum(c, s); break;
    }
}

} // namespace

CommandContext CommandContext::of(const App &app)
{
    const ListState &l = app.list;
    CommandContext c;
    c.tab = app.window.Tab;
    c.viewKind = l.ViewKind;
    c.marked = l.selCount() >= 1;
    // Marks are read from index 1, so the last one sits at `selCount()`: with three marks the
    // anchor is `SelList[3]`. Without marks the anchor falls back to 0, a valid cell number, so
    // the anchor flags mean something only together with `marked`.
    const int anchor = c.marked ? l.SelList[l.selCount()] : 0;
    c.anchorIsPicture = anchor >= l.DirCount;
    const auto &rows = app.cat.LstTitleList;
    // The bounds are checked before the row is read, since the anchor may lie outside the title
    // list, for instance when that list is empty.
    c.anchorIsAlbum = anchor >= 0 && anchor < rows.size() && rows[anchor].code >= CodeSavedAlbum;
    c.hasPictures = l.PictCount > 0;
    c.canPaste = app.playerState.CopyCount >= 1;
    c.fewColours = app.core.ScreenColors <= 256;
    return c;
}

void CommandStates::enable(std::string_view word, bool enabled)
{
    enableMenu(word, enabled);
    enableButtons(word, enabled);
}

void CommandStates::enableMenu(std::string_view word, bool enabled)
{
    // A word the table lacks, or a command without a menu item, is passed over silently. The map's
    // key is the table's own text, which lives as long as the program, and not the caller's
    // `word`.
    if (const commands::Command *c = commandOf(word); c && !c->menu.empty())
        menus[c->menu] = enabled;
}

void CommandStates::enableButtons(std::string_view word, bool enabled)
{
    // Changes the enabled state only, as visibility belongs to the layout. "Turn" reaches both
    // "LeftTurn" and "RightTurn"; most commands fill one slot, and the empty one is skipped.
    if (const commands::Command *c = commandOf(word))
        for (std::string_view key : c->buttons)
            if (!key.empty())
                item(key, std::nullopt, enabled);
}

// `nullopt` keeps what an earlier rule wrote for that half, so visibility and enabling can be set
// by separate calls.
void CommandStates::item(std::string_view itemWord, std::optional<bool> visible, std::optional<bool> enabled)
{
    const int i = indexOf(itemWord);
    if (i < 0)
        return;
    if (visible)
        items[i].visible = visible;
    if (enabled)
        items[i].enabled = enabled;
}

CommandStates commandStates(const CommandContext &c, CommandRefresh refresh)
{
    CommandStates s;
    // A layout answer returns here without any selection rule applied; the state that follows the
    // marks needs a second call with `Selection`.
    if (refresh == CommandRefresh::Layout) {
        switch (c.tab) {
        case tab::Browser: layoutBrowser(c, s); break;
        case tab::Picture: s.enableMenu("FullScreen", c.viewKind != 0); break;
        case tab::Tree: layoutTree(s); break;
        default: break;
        }
        return s;
    }
    switch (c.tab) {
    case tab::Picture:
        // "Turn" and "Copy" must come after the group is switched off, or they would be off too.
        disableEditMenus(s);
        s.enableMenu("Turn", true);
        s.enableMenu("Copy", true);
        s.enableMenu("MakeAlbum", false);
        s.enableMenu("TypeFilter", false);
        break;
    case tab::Tree:
        s.enableMenu("MakeAlbum", true);
        s.enableMenu("TypeFilter", true);
        disableEditMenus(s);
        break;
    default: selectionOnTheBrowserTab(c, s); break;
    }
    return s;
}

} // namespace lv
