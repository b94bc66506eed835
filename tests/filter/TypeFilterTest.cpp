// The file-type filter panel: its rows, flipping them, "全て", OK with the duplicate rule and the
// pattern, Cancel, and the relisting of an open folder.
#include "AlbumsTestKit.h"

#include "browser/FolderLister.h"
#include "browser/ThumbnailGrid.h"
#include "browser/TypeFilter.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "sources/FileTypes.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// The fixture opens a folder with two pictures, a cursor file and an empty album, and the tests
// then work the filter panel on it. Show() fills the rows from the type table, flips change only
// the rows, and Ok() writes rows and pattern back and lists the folder again, while Cancel() drops
// them. The tests therefore compare three places: the marks in the rows, the Selected values in
// the table and the pictures in the list.
class Filter : public ::testing::Test
{
protected:
    Filter()
    {
        putPictures(kit.path("photos"), {"a.bmp", "b.bmp"});
        writeBytes(kit.path("photos/pointer.cur"), readBytes(testenv::fixture("builtin/pointer.cur")));
        writeBytes(kit.path("photos/inside.lvl"), QByteArray());
        kit.start();
        // Ok() lists again only for a folder view, so the kind is set here; the album test changes
        // it to 2 to see the listing left alone.
        app.list.ViewKind = 1;
        app.lister().GetDirList(kit.path("photos/"));
    }

    QListWidget &rows() { return *app.panel().LstSearchPat; }
    // The mark is the first character of a row's text, so a string such as "■■□" shows the state
    // of the rows in order, from top to bottom.
    QString marks()
    {
        QString out;
        for (int i = 0; i < rows().count(); ++i)
            out += rows().item(i)->text().left(1);
        return out;
    }
    // An extension alone does not identify a row, since a plug-in and a viewer may both offer jpg;
    // the kind decides between them. The result is -1 when no row matches.
    int rowOf(const QString &ext, TypeKind kind = TypeKind::Builtin)
    {
        for (int r = 0; r <= app.types.TypeLast; ++r)
            if (app.types.TypeTable[r].Ext == ext && app.types.TypeTable[r].Kind == kind)
                return r;
        return -1;
    }
    QStringList pictures()
    {
        QStringList out;
        for (int i = 0; i < app.list.PictCount; ++i)
            out << app.list.PictList[i].FileName;
        return out;
    }

    Kit kit;
    // Members are initialised in the order of declaration, so kit must stay above the two
    // references taken from it. They are bound before the constructor body starts the App.
    App &app = kit.app();
    TypeFilter &filter = app.typeFilter();
};

} // namespace

TEST_F(Filter, OpeningShowsTheSelectedTypesAndThePatternInPlaceOfTheTabs)
{
    filter.Show();
    FrmPanel &f = app.panel();
    EXPECT_EQ(marks(), "■■■□□□");
    EXPECT_EQ(rows().item(3)->text(), "□ カーソルファイル (*.cur)");
    // A row's data holds -1 for on and 0 for off, the same values as Selected in the type table.
    EXPECT_EQ(rows().item(0)->data(Qt::UserRole).toInt(), -1);
    EXPECT_EQ(rows().item(3)->data(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(f.TxtSearchPat->text(), "*");
    EXPECT_TRUE(f.SSTabPanel->isHidden());
    // The pointers have different widget types, so the list's element type must be spelled out.
    // The check uses isHidden(), which does not depend on the parent window being on screen.
    for (QWidget *w : std::initializer_list<QWidget *>{f.LblName, f.TxtSearchPat, f.LblExt, f.LstSearchPat, f.CmdOK, f.CmdCancel, f.CmdAll})
        EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(f.LblName->text(), "検索ﾊﾟﾀｰﾝ");
    for (int pos = 2; pos <= 22; ++pos)
        EXPECT_FALSE(f.Toolbar->isButtonEnabled(pos)) << pos;
}

TEST_F(Filter, SpaceWithNoRowSelectedFlipsTheFirstRow)
{
    filter.Show();
    rows().setCurrentRow(-1);
    filter.FlipSelectedRow();
    EXPECT_EQ(rows().currentRow(), 0);
    EXPECT_EQ(marks(), "□■■□□□");
    // The first call made row 0 current, so the second one flips that same row back.
    filter.FlipSelectedRow();
    EXPECT_EQ(marks(), "■■■□□□");
}

TEST_F(Filter, OkSwitchesOnATypeAndListsTheOpenFolderAgain)
{
    EXPECT_EQ(pictures(), (QStringList{"a.bmp", "b.bmp"}));
    filter.Show();
    filter.FlipRow(rowOf("cur"));
    filter.Ok();
    EXPECT_EQ(app.types.TypeTable[rowOf("cur")].Selected, -1);
    EXPECT_EQ(pictures(), (QStringList{"a.bmp", "b.bmp", "pointer.cur"}));
    EXPECT_FALSE(app.panel().SSTabPanel->isHidden());
    EXPECT_TRUE(rows().isHidden());
    EXPECT_TRUE(app.panel().Toolbar->isButtonEnabled(4));
    EXPECT_TRUE(kit.dialogs().asked.isEmpty());
}

TEST_F(Filter, ThePatternNarrowsTheListingAndAnEmptyOneIsAStar)
{
    filter.Show();
    app.panel().TxtSearchPat->setText("a*");
    filter.Ok();
    EXPECT_EQ(app.cfg.SearchPat, "a*");
    EXPECT_EQ(pictures(), QStringList{"a.bmp"});
    filter.Show();
    app.panel().TxtSearchPat->clear();
    filter.Ok();
    // The star is stored in the settings, not just assumed while listing.
    EXPECT_EQ(app.cfg.SearchPat, "*");
    EXPECT_EQ(pictures().size(), 2);
}

TEST_F(Filter, WithNoTypeMarkedOnlyAlbumsAndFoldersRemain)
{
    filter.Show();
    // These three rows are the ones switched on at the start, so flipping them leaves none marked.
    for (int r : {0, 1, 2})
        filter.FlipRow(r);
    filter.Ok();
    EXPECT_EQ(app.list.PictCount, 0);
    ASSERT_EQ(app.list.DirCount, 1);
    EXPECT_EQ(app.list.DirList[0].FileName, "inside.lvl");
}

TEST_F(Filter, APlugInAndAViewerRowOfOneExtensionKeepTheEarlierOneWithOneMessage)
{
    // The six built-in rows are 0 to 5, so these become 6 and 7 for the plug-in and 8 and 9 for
    // the viewer. They are appended before Show(), which builds the rows.
    app.fileTypes().AppendRow("jpg", TypeKind::Susie, "□ JPEG (*.jpg)");
    app.fileTypes().AppendRow("gif", TypeKind::Susie, "□ GIF (*.gif)");
    app.fileTypes().AppendRow("jpg", TypeKind::Gv, "□ GV-JPEG");
    app.fileTypes().AppendRow("gif", TypeKind::Gv, "□ GV-GIF");
    filter.Show();
    EXPECT_EQ(marks(), "■■■□□□□□□□");
    for (int r : {6, 7, 8, 9})
        filter.FlipRow(r);
    filter.Ok();
    // Two extensions clash, jpg and gif, yet the message comes once for the whole OK.
    EXPECT_EQ(kit.dialogs().texts(), QStringList{"Susie 32bit Plug-inとGVで表示ファイルが重複しましたのでGV側を削除しました。"});
    EXPECT_EQ(app.types.TypeTable[rowOf("jpg", TypeKind::Susie)].Selected, -1);
    EXPECT_EQ(app.types.TypeTable[rowOf("jpg", TypeKind::Gv)].Selected, 0);
    EXPECT_EQ(app.types.TypeTable[rowOf("gif", TypeKind::Gv)].Selected, 0);
    filter.Show();
    EXPECT_EQ(marks(), "■■■□□□■■□□");
}

TEST_F(Filter, AllMarksEachExtensionOnceOnItsFirstRow)
{
    app.fileTypes().AppendRow("jpg", TypeKind::Susie, "□ JPEG (*.jpg)");
    app.fileTypes().AppendRow("jpg", TypeKind::Gv, "□ GV-JPEG");
    filter.Show();
    filter.SelectAll();
    // Row 6 is the first jpg and gets the mark; row 7 is the second and stays off, so a later OK
    // finds no duplicate to report.
    EXPECT_EQ(marks(), "■■■■■■■□");
    EXPECT_EQ(rows().item(7)->data(Qt::UserRole).toInt(), 0);
}

TEST_F(Filter, CancelKeepsTheTypesAndTheListing)
{
    filter.Show();
    filter.FlipRow(rowOf("cur"));
    filter.FlipRow(0);
    app.panel().TxtSearchPat->setText("zzz");
    filter.Cancel();
    // One flip switched a type on and the other switched one off, so both directions are shown to
    // leave the table untouched.
    EXPECT_EQ(app.types.TypeTable[rowOf("cur")].Selected, 0);
    EXPECT_EQ(app.types.TypeTable[0].Selected, -1);
    EXPECT_EQ(app.cfg.SearchPat, "*");
    EXPECT_EQ(pictures().size(), 2);
    filter.Show();
    EXPECT_EQ(marks(), "■■■□□□");
    EXPECT_EQ(app.panel().TxtSearchPat->text(), "*");
}

TEST_F(Filter, OkWhileAnAlbumIsShownChangesNothingVisible)
{
    app.list.ViewKind = 2;
    const QStringList before = pictures();
    filter.Show();
    filter.FlipRow(rowOf("cur"));
    filter.Ok();
    // The new choice is stored all the same and is there for the next folder that is listed.
    EXPECT_EQ(app.types.TypeTable[rowOf("cur")].Selected, -1);
    EXPECT_EQ(pictures(), before);
}

TEST_F(Filter, ThePanelsButtonsReachItThroughTheWindowsEvents)
{
    filter.Show();
    app.panel().CmdAll->click();
    EXPECT_EQ(marks(), "■■■■■■");
    app.panel().CmdCancel->click();
    EXPECT_TRUE(rows().isHidden());
    app.panel().Toolbar->click(app.panel().Toolbar->position("Prop"));
    EXPECT_FALSE(rows().isHidden());
    rows().setCurrentRow(3);
    // The signal is emitted directly in place of a real double click; only row 3 may change.
    emit rows().itemDoubleClicked(rows().item(3));
    EXPECT_EQ(marks(), "■■■■□□");
    app.panel().CmdOK->click();
    EXPECT_TRUE(rows().isHidden());
    EXPECT_EQ(app.types.TypeTable[3].Selected, -1);
}

TEST_F(Filter, SelectAllWhileThePanelIsOpenEnablesNoLockedButton)
{
    FrmPanel &f = app.panel();
    app.thumbnails().DrawBrowser();
    f.mnu("mnuSearchPat")->trigger();
    f.mnu("mnuAllSelect")->trigger();
    // Without a selected picture the buttons would be off anyway, and the loop below would prove
    // nothing.
    ASSERT_GE(app.list.selCount(), 1);
    for (int pos = 2; pos <= 22; ++pos)
        EXPECT_FALSE(f.Toolbar->isButtonEnabled(pos)) << pos;
    // Closed, the panel hands the buttons back to the selection.
    f.CmdCancel->click();
    EXPECT_TRUE(f.Toolbar->isButtonEnabled(f.Toolbar->position("LeftTurn")));
}
