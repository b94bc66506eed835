// The options dialog as a user meets it: what it shows, what OK takes over, and that Cancel
// changes nothing.
#include "AlbumsTestKit.h"

#include "browser/FolderLister.h"
#include "browser/Navigator.h"
#include "core/ColorPalette.h"
#include "TopLevel.h"
#include "core/HelpViewer.h"
#include "core/PanelDispatch.h"
#include "core/SettingsStore.h"
#include "forms/ButtonBar.h"
#include "forms/FrmOption.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "options/OptionRows.h"
#include "options/OptionsDialog.h"
#include "sources/TypeTableState.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// An interval counts half seconds, so 120 make a minute and the remainder is halved into seconds.
TEST(OptionTexts, IntervalsShowMinutesAndHalfSeconds)
{
    // 241 is 2 × 120 + 1, hence 2 minutes and 0.5 seconds; 119 and 120 stand on either side of the
    // minute. An even count shows no decimal, so 6 gives 3, not 3.0.
    const std::pair<int, const char *> cases[] = {
        {1, "0分  0.5秒"}, {6, "0分  3秒"}, {119, "0分  59.5秒"}, {120, "1分  0秒"}, {241, "2分  0.5秒"}, {600, "5分  0秒"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(options::IntervalText(value), QString::fromUtf8(text)) << value;
}

TEST(OptionTexts, KeyNamesFollowTheDropDownsRowsAndUnknownCodesShowAsUndefined)
{
    const auto &rows = options::KeyComboRows();
    // The sum follows the groups of the drop-down, 73 rows in all. The undefined row comes first
    // and ten rows starting at code 48, the digit 0, follow it, which puts A at row 1 + 10 = 11.
    ASSERT_EQ(rows.size(), 1 + 10 + 26 + 7 + 4 + 10 + 10 + 5);
    EXPECT_EQ(rows[0].name, QStringLiteral("[未定義]"));
    EXPECT_EQ(rows[1].code, 48);
    EXPECT_EQ(rows[11].name, QStringLiteral("A"));
    EXPECT_EQ(rows.last().name, QStringLiteral("[NUMPAD =]"));
    EXPECT_EQ(options::KeyName(188), QStringLiteral(","));
    // 112 has no row in the table, so its name falls back to the text of row 0.
    EXPECT_EQ(options::KeyName(112), QStringLiteral("[未定義]"));
    EXPECT_EQ(options::KeyRowText(QStringLiteral("停止"), QStringLiteral("V")), QStringLiteral("停止           \t: V"));
}

// Each test gets a started application of its own and drives the real dialog through open().
// Checks inside the callback see the dialog's widgets; checks after open() see what the closed
// dialog left in the settings.
class Options : public ::testing::Test
{
protected:
    Options()
    {
        kit.start();
        kit.box().putInAppDir(testenv::binDir() + QStringLiteral("/lumivue.hlp"), QStringLiteral("lumivue.hlp"));
    }
    App &app() { return kit.app(); }
    // Opens the dialog, lets `act` work on it, and closes it as `act` did.
    void open(const std::function<void(FrmOption &)> &act)
    {
        // The handler has to be in place before the menu command, because the modal dialog runs
        // inside that call and open() goes on only once it has closed. The callback must therefore
        // close the dialog itself, with OK, Cancel or the close box.
        kit.dialogs().onModal = [&](QDialog &d) {
            ScriptedDialogs::activate(d);
            // The cast is unchecked: it relies on the menu command below opening the options
            // dialog and no other.
            act(static_cast<FrmOption &>(d));
        };
        app().dispatch().menuClicked(QStringLiteral("mnuOption"));
    }
    // Texts come in list order, so an index found in the result can be given straight to
    // setCurrentRow.
    QStringList rows(const QListWidget &list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }
    Kit kit;
};

TEST_F(Options, DuplicateExtensionsShareOneProgramRowAndOkGivesBothTheProgram)
{
    TypeTableState &t = app().types;
    // TypeLast is the index of the last row in use, so raising it first yields the index of the
    // new row.
    const int extra = ++t.TypeLast;
    t.TypeTable[extra] = t.TypeTable[0];   // a second row for the first extension
    const QString ext = t.TypeTable[0].Ext;
    open([&](FrmOption &f) {
        const QStringList texts = rows(*f.LstDir);
        EXPECT_EQ(texts.mid(0, 2), (QStringList{"ｱﾙﾊﾞﾑ保存ﾌｫﾙﾀﾞ", "Gvﾌｫﾙﾀﾞ"}));
        // Two table rows carry this extension, yet the list must offer it once.
        EXPECT_EQ(texts.count(ext + QStringLiteral("\tの外部ﾌﾟﾛｸﾞﾗﾑ")), 1);
        f.LstDir->setCurrentRow(int(texts.indexOf(ext + QStringLiteral("\tの外部ﾌﾟﾛｸﾞﾗﾑ"))));
        // The answer is queued before the click, since the file dialog opened by the click takes
        // it from there.
        kit.dialogs().fileAnswers.enqueue(QStringLiteral("/usr/bin/viewer"));
        f.CmdDir->click();
        EXPECT_EQ(f.TxtFolda->text(), QStringLiteral("/usr/bin/viewer"));
        // The album folder is picked as a folder and comes back with its final '/'.
        f.LstDir->setCurrentRow(0);
        kit.dialogs().fileAnswers.enqueue(kit.path("newalbums"));
        f.CmdDir->click();
        EXPECT_EQ(f.TxtFolda->text(), kit.path("newalbums/"));
        f.CmdOK->click();
    });
    // The one program row writes to every table row with its extension, the copy as well as the
    // first.
    EXPECT_EQ(t.TypeTable[0].ExtProgram, QStringLiteral("/usr/bin/viewer"));
    EXPECT_EQ(t.TypeTable[extra].ExtProgram, QStringLiteral("/usr/bin/viewer"));
    // The field showed the folder with a final '/', but the setting is kept without it.
    EXPECT_EQ(app().cfg.AlbumFolder, kit.path("newalbums"));
    EXPECT_EQ(kit.dialogs().fileRequests.first().title, QStringLiteral("外部プログラム選択"));
}

// A program given to the shown picture's type runs on Ctrl+G at once, without a step first;
// one taken away leaves the command doing nothing.
TEST_F(Options, ThePictureShownTakesTheProgramSetForItsType)
{
    putPictures(kit.path("pics"), {"a.bmp"});
    app().navigator().selectPlace(2);
    app().lister().GetDirList(kit.path("pics/"));
    // The list's state is set by hand so that a.bmp is the current picture before the picture tab
    // opens.
    app().list.ViewKind = 1;
    app().list.CurPict = 0;
    app().panel().SSTabPanel->setTab(1);
    QAction *exec = app().panel().mnu(QStringLiteral("mnuExec"));
    // No program is set for bmp yet, so the command starts disabled; without this check the later
    // enabling would prove nothing.
    ASSERT_FALSE(exec->isEnabled());
    const QString ext = QStringLiteral("bmp");
    const QString program = kit.path("tools/viewer");
    auto setProgram = [&](const QString &path) {
        open([&](FrmOption &f) {
            const QStringList texts = rows(*f.LstDir);
            f.LstDir->setCurrentRow(int(texts.indexOf(ext + QStringLiteral("\tの外部ﾌﾟﾛｸﾞﾗﾑ"))));
            f.TxtFolda->setText(path);
            // setText does not emit textEdited, which Qt keeps for typing, so the signal is sent
            // by hand.
            emit f.TxtFolda->textEdited(path);
            f.CmdOK->click();
        });
    };
    setProgram(program);
    EXPECT_TRUE(exec->isEnabled());
    exec->trigger();   // the program is not there: the command says so, having read it
    // The message names the path just set, which shows that the command used the new program and
    // not merely that it was enabled.
    EXPECT_EQ(kit.dialogs().texts(), QStringList{program + QStringLiteral(" が見つかりません")});

    setProgram(QString());
    EXPECT_FALSE(exec->isEnabled());
}

TEST_F(Options, ANewAlbumFolderChosenOnTheShelfIsOfferedByThePlaceListToo)
{
    QDir().mkpath(kit.path("newalbums"));
    // An empty file is enough: the row expected below is made up of the file's base name and its
    // path.
    writeBytes(kit.path("newalbums/Holiday.lvl"), QByteArray());
    ASSERT_EQ(app().list.ViewKind, 0);
    open([&](FrmOption &f) {
        f.SSTab1->setCurrentIndex(1);
        f.LstDir->setCurrentRow(0);
        kit.dialogs().fileAnswers.enqueue(kit.path("newalbums"));
        f.CmdDir->click();
        f.CmdOK->click();
    });
    Navigator &nav = app().navigator();
    QStringList places;
    // Text and path are joined so that the check below finds both in the same row, not in two
    // different ones.
    for (int row = 0; row < nav.placeCount(); ++row)
        places << nav.placeText(row) + u'|' + nav.placePath(row);
    EXPECT_TRUE(places.contains(QStringLiteral("∬Holiday|") + kit.path("newalbums/Holiday.lvl"))) << places.join(u',').toStdString();
    EXPECT_EQ(nav.currentPlace(), 0);
}

TEST_F(Options, KeyRowsElevenToThirteenTakeANewKeyAndAnUnknownCodeIsKept)
{
    app().keys.CommandKeys[5] = 112;   // a key the drop-down has no row for
    open([&](FrmOption &f) {
        EXPECT_TRUE(f.LstKey->item(5)->text().endsWith(QStringLiteral(": [未定義]")));
        EXPECT_TRUE(f.LstKey->item(11)->text().startsWith(QStringLiteral("ｽｸﾛｰﾙ up")));
        EXPECT_TRUE(f.LstKey->item(12)->text().startsWith(QStringLiteral("ｽｸﾛｰﾙ down")));
        // Each row gets a different letter, 'A' + k: row 11 takes L, row 12 M and row 13 N. A
        // mix-up between rows would therefore show.
        for (int k : {11, 12, 13}) {
            f.LstKey->setCurrentRow(k);
            f.CmbKeyTbl->show();
            f.CmbKeyTbl->setCurrentIndex(f.CmbKeyTbl->findData(int('A') + k));
            // Setting the index from code does not emit activated, the signal a user's pick sends,
            // so it is emitted here.
            emit f.CmbKeyTbl->activated(f.CmbKeyTbl->currentIndex());
        }
        EXPECT_TRUE(f.LstKey->item(13)->text().endsWith(QStringLiteral(": N")));
        f.CmdOK->click();
    });
    EXPECT_EQ(app().keys.CommandKeys[11], 'A' + 11);
    EXPECT_EQ(app().keys.CommandKeys[12], 'A' + 12);
    EXPECT_EQ(app().keys.CommandKeys[13], 'A' + 13);
    // Row 5 was shown as undefined but not edited; OK must keep its code rather than store that of
    // the undefined row.
    EXPECT_EQ(app().keys.CommandKeys[5], 112);
}

TEST_F(Options, TheKeyNamesStandInOneColumnWhateverTheCommandsNames)
{
    // The x where each row's key name begins: the first ink after a gap wider than any blank
    // inside a command's name, as the list is drawn on the screen.
    QList<int> starts;
    open([&](FrmOption &f) {
        f.show();
        f.SSTab1->setCurrentIndex(2);
        f.LstKey->resize(400, 320);
        // With no current row, no selection highlight disturbs the colours compared below.
        f.LstKey->setCurrentRow(-1);
        QCoreApplication::processEvents();
        const QImage shot = f.LstKey->viewport()->grab().toImage();
        for (int row = 0; row < f.LstKey->count(); ++row) {
            const QRect r = f.LstKey->visualItemRect(f.LstKey->item(row));
            // The sample is taken two pixels from the right edge, where the row is expected to be
            // blank.
            const QColor background = shot.pixelColor(shot.width() - 2, r.center().y());
            // A column counts as inked when any pixel of the row's height differs from the
            // background by more than 80 in lightness, which runs from 0 to 255; faint edge
            // smoothing is passed over.
            auto inked = [&](int x) {
                for (int y = r.top(); y <= r.bottom(); ++y)
                    if (std::abs(shot.pixelColor(x, y).lightness() - background.lightness()) > 80)
                        return true;
                return false;
            };
            int start = -1, blank = 0;
            bool seenInk = false;
            for (int x = 0; x < shot.width() && start < 0; ++x) {
                if (inked(x)) {
                    // The left margin does not count, as ink must have been seen first. If a name
                    // ends at x = 60 and 61 to 69 are blank, that is nine columns, and ink at 70
                    // becomes the start.
                    if (seenInk && blank >= 9)
                        start = x;
                    seenInk = true;
                    blank = 0;
                } else {
                    ++blank;
                }
            }
            starts << start;
        }
        f.CmdCancel->click();
    });
    ASSERT_EQ(starts.size(), 14);
    // A row without such a gap yields -1. If all rows did, they would agree with each other, so
    // the first must be a real position.
    ASSERT_GT(starts[0], 0) << "no key name found in the drawn list";
    for (int row = 1; row < starts.size(); ++row)
        EXPECT_NEAR(starts[row], starts[0], 1) << "row " << row;
}

TEST_F(Options, AThumbnailSizeOfItsOwnShowsAsAnExtraRowAndStaysSelected)
{
    app().cfg.PictSize = 90;
    open([&](FrmOption &f) {
        // 90 is none of the seven standard sizes, so it makes an eighth row.
        EXPECT_EQ(f.CmbSize->count(), 8);
        EXPECT_EQ(f.CmbSize->currentText(), QStringLiteral("90 x 90"));
        f.CmdOK->click();
    });
    EXPECT_EQ(app().cfg.PictSize, 90);
}

TEST_F(Options, CancelAndTheCloseBoxChangeNothing)
{
    // Both this and the key table are copies, so they keep the old values whatever the dialog
    // does.
    const SettingsState before = app().cfg;
    const auto keys = app().keys.CommandKeys;
    for (const bool closeBox : {false, true}) {
        open([&](FrmOption &f) {
            f.HSrlTime->setValue(300);
            f.CmbColor->setCurrentIndex(5);
            f.CmbSize->setCurrentIndex(3);
            f.LstDir->setCurrentRow(0);
            f.TxtFolda->setText(QStringLiteral("/elsewhere"));
            // Toggling changes every box whatever its state was, so a switch wrongly taken over
            // would differ from before.
            for (QCheckBox *box : f.findChildren<QCheckBox *>())
                box->toggle();
            f.TxtLowCache->setText(QStringLiteral("77"));
            f.LstKey->setCurrentRow(0);
            f.CmbKeyTbl->show();
            f.CmbKeyTbl->setCurrentIndex(3);
            emit f.CmbKeyTbl->activated(3);
            f.SSTab1->setCurrentIndex(2);
            if (closeBox)
                f.close();
            else
                f.CmdCancel->click();
        });
        const SettingsState &after = app().cfg;
        EXPECT_EQ(after.PlaySpeed, before.PlaySpeed);
        EXPECT_EQ(after.Color, before.Color);
        EXPECT_EQ(after.PictSize, before.PictSize);
        EXPECT_EQ(after.AlbumFolder, before.AlbumFolder);
        EXPECT_EQ(after.EndSave, before.EndSave);
        EXPECT_EQ(after.AutoSearch, before.AutoSearch);
        EXPECT_EQ(after.CacheLow, before.CacheLow);
        EXPECT_EQ(app().keys.CommandKeys, keys);
        EXPECT_EQ(app().playerState.OptionTab, 2);   // the tab that was open is remembered
    }
}

TEST_F(Options, TheThresholdTakesOnlyWholeNumbersFromOneTo9999)
{
    app().cfg.CacheLow = 20;
    open([&](FrmOption &f) {
        const std::pair<const char *, const char *> cases[] = {{"0", "20"}, {"10000", "20"}, {"abc", "20"}, {"9999", "9999"}, {"1", "1"}};
        for (const auto &[typed, shown] : cases) {
            // Each case starts again from 20. Otherwise a refused text would fall back to the
            // value accepted before it, and the expected result would depend on the order of the
            // cases.
            f.TxtLowCache->setText(QStringLiteral("20"));
            f.TxtLowCache->setText(QString::fromLatin1(typed));
            EXPECT_EQ(f.TxtLowCache->text(), QString::fromLatin1(shown)) << typed;
        }
        // The bar writes its value into the text field, and OK then stores it.
        f.VSclCache->setValue(345);
        EXPECT_EQ(f.TxtLowCache->text(), QStringLiteral("345"));
        f.CmdOK->click();
    });
    EXPECT_EQ(app().cfg.CacheLow, 345);
}

TEST_F(Options, OkTakesTheOtherTabsValuesAndTheIntervalLabelFollowsTheBar)
{
    open([&](FrmOption &f) {
        f.HSrlTime->setValue(7);
        EXPECT_EQ(f.LblTime->text(), QStringLiteral("0分  3.5秒"));
        f.CmbColor->setCurrentIndex(4);
        emit f.CmbColor->activated(4);
        // The sample shows the colour at once, before OK; the main panel is checked for it only
        // after the dialog has closed.
        EXPECT_EQ(f.ShpBG->palette().color(QPalette::Window), paletteColor(4));
        f.CmbSize->setCurrentIndex(2);
        f.ChkSearchGet->setChecked(true);
        f.ChkEndSave->setChecked(true);
        f.CmdOK->click();
    });
    EXPECT_EQ(app().cfg.PlaySpeed, 7);
    EXPECT_EQ(app().cfg.Color, 4);
    EXPECT_EQ(app().panel().PicContena->palette().color(QPalette::Window), paletteColor(4));
    // Row 2 of the sizes 60, 80, 100 is 100.
    EXPECT_EQ(app().cfg.PictSize, 100);
    EXPECT_EQ(app().cfg.AutoSearch, 1);
    EXPECT_EQ(app().cfg.EndSave, 1);
}

// Photos on a large screen want cells bigger than 120: the sizes go up to 256, the largest the
// settings keep.
TEST_F(Options, ThumbnailSizesGoUpTo256)
{
    QStringList sizes;
    open([&](FrmOption &f) {
        for (int i = 0; i < f.CmbSize->count(); ++i)
            sizes << f.CmbSize->itemText(i);
        // The row is found by its size, not its position, so the choice holds if rows are added.
        f.CmbSize->setCurrentIndex(f.CmbSize->findData(256));
        f.CmdOK->click();
    });
    EXPECT_EQ(sizes, (QStringList{"60 x 60", "80 x 80", "100 x 100", "120 x 120", "160 x 160", "200 x 200", "256 x 256"}));
    EXPECT_EQ(app().cfg.PictSize, 256);
    EXPECT_EQ(app().grid.CellSize, 256);
    // And it comes back from the store.
    app().settings().SaveRegster();
    SandboxOptions stored;
    // The settings are copied after the save, so the second application starts from what the first
    // one stored.
    stored.settings = kit.box().settings();
    AppSandbox again(std::move(stored));
    EXPECT_EQ(again.start().cfg.PictSize, 256);
}

TEST_F(Options, TheHelpButtonOpensTheTopicOfTheOpenTab)
{
    for (int tab = 0; tab < 4; ++tab) {
        open([&](FrmOption &f) {
            f.SSTab1->setCurrentIndex(tab);
            f.CmdHelp->click();
            f.CmdCancel->click();
        });
        // The dialog is already cancelled here, so the help window must outlive it. The check also
        // guards the pointer used next.
        ASSERT_NE(topLevel<QTextBrowser>("HelpWindow"), nullptr);
        // Tabs 0 to 3 lead to topics 2 to 5.
        EXPECT_EQ(topLevel<QTextBrowser>("HelpWindow")->source().fragment(), HelpViewer::topicAnchor(tab + 2));
    }
}

} // namespace
