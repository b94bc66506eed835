// The browser toolbar's buttons after TooBarDisp and UpdateCommands, for every tab, view kind,
// selection, list and copy buffer: each button shown and enabled exactly as recorded here.
#include "AlbumsTestKit.h"
#include "ButtonStates.h"

#include "albums/AlbumCatalogue.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "viewer/BrowserToolbarItems.h"
#include "viewer/WindowLayout.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// The selections tried: none, cell 1 (a folder in a folder, a drive on the shelf) and cell 2
// (a picture in a folder, an album on the shelf, an entry in an album).
const QVector<int> Selections[] = {{}, {1}, {2}};

// Per case: the tab, the view kind, the selection (index into Selections), the pictures in the
// list and the entries in the copy buffer, then the toolbar's positions 1 to 23. On the picture
// tab the browser toolbar is hidden and keeps the states of the case before.
const char *const Recorded[] = {
    "00000 d--e-ed------d---------",
    "00001 d--e-ed------d---------",
    "00030 d--e-ed------d---------",
    "00031 d--e-ed------d---------",
    "00100 d--e-ed------d---------",
    "00101 d--e-ed------d---------",
    "00130 d--e-ed------d---------",
    "00131 d--e-ed------d---------",
    "00200 d--e-ed------e---------",
    "00201 d--e-ed------e---------",
    "00230 d--e-ed------e---------",
    "00231 d--e-ed------e---------",
    "01000 deeeeeededdd-d--------d",
    "01001 deeeeeededdd-d--------d",
    "01030 deeeeeeeeddd-d--------d",
    "01031 deeeeeeeeddd-d--------d",
    "01100 deeeeeededdd-d--------d",
    "01101 deeeeeededdd-d--------d",
    "01130 deeeeeeeeddd-d--------d",
    "01131 deeeeeeeeddd-d--------d",
    "01200 deeeeeedeeee-e--------e",
    "01201 deeeeeedeeee-e--------e",
    "01230 deeeeeeeeeee-e--------e",
    "01231 deeeeeeeeeee-e--------e",
    "02000 dee-eee--dddddedd------",
    "02001 dee-eee--dddededd------",
    "02030 dee-eee--dddddddd------",
    "02031 dee-eee--dddddddd------",
    "02100 dee-eee--eeedeeee------",
    "02101 dee-eee--eeeeeeee------",
    "02130 dee-eee--eeedeeee------",
    "02131 dee-eee--eeeeeeee------",
    "02200 dee-eee--eeedeeee------",
    "02201 dee-eee--eeeeeeee------",
    "02230 dee-eee--eeedeeee------",
    "02231 dee-eee--eeeeeeee------",
    "10000 dee-eee--eeeeeeee------",
    "10001 dee-eee--eeeeeeee------",
    "10030 dee-eee--eeeeeeee------",
    "10031 dee-eee--eeeeeeee------",
    "10100 dee-eee--eeeeeeee------",
    "10101 dee-eee--eeeeeeee------",
    "10130 dee-eee--eeeeeeee------",
    "10131 dee-eee--eeeeeeee------",
    "10200 dee-eee--eeeeeeee------",
    "10201 dee-eee--eeeeeeee------",
    "10230 dee-eee--eeeeeeee------",
    "10231 dee-eee--eeeeeeee------",
    "11000 dee-eee--eeeeeeee------",
    "11001 dee-eee--eeeeeeee------",
    "11030 dee-eee--eeeeeeee------",
    "11031 dee-eee--eeeeeeee------",
    "11100 dee-eee--eeeeeeee------",
    "11101 dee-eee--eeeeeeee------",
    "11130 dee-eee--eeeeeeee------",
    "11131 dee-eee--eeeeeeee------",
    "11200 dee-eee--eeeeeeee------",
    "11201 dee-eee--eeeeeeee------",
    "11230 dee-eee--eeeeeeee------",
    "11231 dee-eee--eeeeeeee------",
    "12000 dee-eee--eeeeeeee------",
    "12001 dee-eee--eeeeeeee------",
    "12030 dee-eee--eeeeeeee------",
    "12031 dee-eee--eeeeeeee------",
    "12100 dee-eee--eeeeeeee------",
    "12101 dee-eee--eeeeeeee------",
    "12130 dee-eee--eeeeeeee------",
    "12131 dee-eee--eeeeeeee------",
    "12200 dee-eee--eeeeeeee------",
    "12201 dee-eee--eeeeeeee------",
    "12230 dee-eee--eeeeeeee------",
    "12231 dee-eee--eeeeeeee------",
    "20000 d--d--e----------eeeee-",
    "20001 d--d--e----------eeeee-",
    "20030 d--d--e----------eeeee-",
    "20031 d--d--e----------eeeee-",
    "20100 d--d--e----------eeeee-",
    "20101 d--d--e----------eeeee-",
    "20130 d--d--e----------eeeee-",
    "20131 d--d--e----------eeeee-",
    "20200 d--d--e----------eeeee-",
    "20201 d--d--e----------eeeee-",
    "20230 d--d--e----------eeeee-",
    "20231 d--d--e----------eeeee-",
    "21000 d--d--e----------eeeee-",
    "21001 d--d--e----------eeeee-",
    "21030 d--d--e----------eeeee-",
    "21031 d--d--e----------eeeee-",
    "21100 d--d--e----------eeeee-",
    "21101 d--d--e----------eeeee-",
    "21130 d--d--e----------eeeee-",
    "21131 d--d--e----------eeeee-",
    "21200 d--d--e----------eeeee-",
    "21201 d--d--e----------eeeee-",
    "21230 d--d--e----------eeeee-",
    "21231 d--d--e----------eeeee-",
    "22000 d--d--e----------eeeee-",
    "22001 d--d--e----------eeeee-",
    "22030 d--d--e----------eeeee-",
    "22031 d--d--e----------eeeee-",
    "22100 d--d--e----------eeeee-",
    "22101 d--d--e----------eeeee-",
    "22130 d--d--e----------eeeee-",
    "22131 d--d--e----------eeeee-",
    "22200 d--d--e----------eeeee-",
    "22201 d--d--e----------eeeee-",
    "22230 d--d--e----------eeeee-",
    "22231 d--d--e----------eeeee-",
};

} // namespace

// Runs 3 tabs x 3 view kinds x 3 selections x 2 picture counts x 2 copy counts, 108 cases, through
// one window. The window is not reset between cases, so a row can depend on the rows before it:
// all 36 picture tab rows repeat the buttons of 02231, the last browser tab case.
TEST(ToolbarSweep, EveryTabViewAndSelectionShowsAndEnablesTheRecordedButtons)
{
    Kit kit;
    App &app = kit.start();
    // Has to exist before the titles are listed, or cell 2 of the shelf would not be the album
    // that the 002 rows count on.
    writeBytes(kit.albumFolder() + "/a.lvl", QByteArray());
    app.catalogue().GetTitleList();   // drives "/", the USB drive, then the album at row 2
    FrmPanel &f = app.panel();
    // Gathers every line before comparing, so that one wrong row does not stop the sweep.
    QStringList lines;
    // The nesting order is the order of Recorded, with the copy count changing fastest. Putting
    // another tab before the picture tab would change what its rows inherit, not just where they
    // stand.
    for (int tab = 0; tab < 3; ++tab)
        for (int kind = 0; kind < 3; ++kind)
            for (int sel = 0; sel < 3; ++sel)
                for (int picts : {0, 3})
                    for (int copies : {0, 1}) {
                        f.SSTabPanel->setTab(tab);
                        ListState &l = app.list;
                        l.ViewKind = kind;
                        // Only a folder listing gets folders, two of them, which makes cell 1 a
                        // folder and cell 2 the first picture. With no pictures cell 2 lies past
                        // the end of the list, yet row 01200 still expects positions 10, 11, 12,
                        // 14 and 23 enabled; only position 8 follows the picture count.
                        l.DirCount = kind == 1 ? 2 : 0;
                        l.PictCount = picts;
                        // The count goes in front of the cells: selection 2 gives {1, 2}, and no
                        // selection gives {0}.
                        l.SelList = QVector<int>{int(Selections[sel].size())} + Selections[sel];
                        // Matters only in an album, at position 13: 02200 has 'd' there and 02201
                        // has 'e'. With pictures but no selection, 02030 and 02031 are alike, both
                        // disabled.
                        app.playerState.CopyCount = copies;
                        // Lays out the bar for the tab and view first; UpdateCommands then sets
                        // what the selection allows on it.
                        app.layout().TooBarDisp();
                        app.layout().UpdateCommands();
                        // The five digits name the case in a failure message and tie each line to
                        // its row: 01230 is the browser tab, a folder, selection 2, three
                        // pictures, nothing copied. A hidden button reads '-' whether it is
                        // enabled or not, so its enabled state is not compared.
                        lines << QStringLiteral("%1%2%3%4%5 ").arg(tab).arg(kind).arg(sel).arg(picts).arg(copies) +
                                     buttonStates(*f.Toolbar);
                    }
    // Must stop the test on a mismatch, because the loop below indexes Recorded by line number and
    // would run past its end if there were more lines than rows.
    ASSERT_EQ(lines.size(), int(std::size(Recorded)));
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], QLatin1String(Recorded[i]));
}

// Holds the item table against the bar the window really builds, so that moving or inserting a
// button in one without the other fails here.
TEST(ToolbarSweep, TheItemTableNamesEachItemOfTheBarWhereItIs)
{
    Kit kit;
    App &app = kit.start();
    const ButtonBar &bar = *app.panel().Toolbar;
    // The counts are compared first, since matching every table entry would not reveal an extra
    // item on the bar.
    ASSERT_EQ(bar.count(), browserbar::Count);
    for (const browserbar::Item &item : browserbar::Items) {
        // The length is passed explicitly, so the word need not end in a null character.
        const QString word = QString::fromLatin1(item.word.data(), qsizetype(item.word.size()));
        SCOPED_TRACE(word.toStdString());
        // Spacers and separators are checked by the kind of item at their position. Every other
        // word is looked up on the bar and must be found at the position the table gives, so two
        // swapped buttons fail.
        if (word == u"Spacer")
            EXPECT_EQ(bar.kind(item.position), ButtonKind::Spacer);
        else if (word.startsWith(u"BarAfter"))
            EXPECT_EQ(bar.kind(item.position), ButtonKind::Separator);
        else
            EXPECT_EQ(bar.position(word), item.position);
    }
}
