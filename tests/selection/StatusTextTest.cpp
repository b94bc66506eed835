// Every text of the status bar, by tab, view and mode, and the progress bar in its place.
#include "BrowserFixture.h"

#include "browser/StatusLine.h"
#include "forms/StatusPanel.h"

#include <QAction>
#include <QProgressBar>

using namespace lv;
using namespace lv::test;

namespace {

class StatusText : public BrowserFixture
{
protected:
    // Cell 0 is the folder and cells 1 to 3 are the pictures. They differ in what is known of
    // them: a.bmp has size and colours, b.jpg a size only, c.bmp neither.
    void SetUp() override
    {
        BrowserFixture::SetUp();
        pics = folder();
        addDir(pics, QStringLiteral("sub"));
        PictEntry &a = addPicture(pics, QStringLiteral("a.bmp"));
        a.SizeText = QStringLiteral("640 x 480");
        a.ColorBits = 8;
        PictEntry &b = addPicture(pics, QStringLiteral("b.jpg"), 7);
        b.SizeText = QStringLiteral("4000 x 3000");
        addPicture(pics, QStringLiteral("c.bmp"));
    }
    // What index means depends on the tab and mode: a cell on the browser tab, a picture on the
    // picture tab, the bar's value in progress mode.
    void show(int index, int mode) { app->status().ShowStatus(index, mode); }
    StatusPanel &bar() { return *app->panel().StatusBar; }
    QStringList panels() { return {bar().panelText(1), bar().panelText(2), bar().panelText(3)}; }
    // ShowStatus also switches this menu item, so the tests check it beside the texts.
    bool saveEnabled() { return app->panel().mnu(QStringLiteral("mnuNewSave"))->isEnabled(); }
    QString pics;
};

} // namespace

// A folder shows its name, the word for a folder and the path it lies in. A picture shows its
// place among the pictures, so cell 1 is [1/3], and 8 bits are written as 256 colours.
TEST_F(StatusText, DescribingCellsOfAFolder)
{
    show(0, StatusDescribe);
    EXPECT_FALSE(bar().isSimple());
    EXPECT_EQ(panels(), (QStringList{"sub", "ﾌｫﾙﾀﾞ", pics}));
    EXPECT_TRUE(saveEnabled());
    show(1, StatusDescribe);
    EXPECT_EQ(panels(), (QStringList{"a.bmp [1/3]", "640 x 480 x 256", pics}));
    show(2, StatusDescribe);
    EXPECT_EQ(panels(), (QStringList{"b.jpg [2/3]", "4000 x 3000", pics}));
    // A picture without size and colours has an empty second panel; colours alone stand alone.
    show(3, StatusDescribe);
    EXPECT_EQ(panels(), (QStringList{"c.bmp [3/3]", "", pics}));
    // Without a size the colour word stands without the " x " before it.
    app->list.PictList[2].ColorBits = 24;
    show(3, StatusDescribe);
    EXPECT_EQ(bar().panelText(2), QStringLiteral("16M"));
}

// 1, 4 and 8 bits give the number of colours and 24 gives 16M. A depth with no word, such as 16,
// still leaves the separator at the end, while 0 drops it too.
TEST_F(StatusText, ColourWords)
{
    const struct {
        int bits;
        const char *text;
    } words[] = {{1, "640 x 480 x 2"}, {4, "640 x 480 x 16"}, {8, "640 x 480 x 256"}, {24, "640 x 480 x 16M"}, {16, "640 x 480 x "}, {0, "640 x 480"}};
    for (const auto &w : words) {
        app->list.PictList[0].ColorBits = w.bits;
        show(1, StatusDescribe);
        EXPECT_EQ(bar().panelText(2), QString::fromUtf8(w.text)) << w.bits;
    }
}

// The summary counts pictures only: the folder is not among the 3. With an empty list the text
// changes and saving is switched off.
TEST_F(StatusText, SummaryAndSimpleModes)
{
    show(0, StatusSummary);
    EXPECT_TRUE(bar().isSimple());
    EXPECT_EQ(bar().simpleText(), QStringLiteral("3個のﾋﾟｸﾁｬｰﾌｧｲﾙがあります。"));
    EXPECT_TRUE(saveEnabled());
    // Mode 3 only switches to the simple style: the caller's text stays.
    bar().setSimpleText(QStringLiteral("arc.lzh"));
    show(0, StatusSimple);
    EXPECT_EQ(bar().simpleText(), QStringLiteral("arc.lzh"));
    clearList();
    show(0, StatusSummary);
    EXPECT_EQ(bar().simpleText(), QStringLiteral("表示できるﾋﾟｸﾁｬｰﾌｧｲﾙがありません。"));
    EXPECT_FALSE(saveEnabled());
}

TEST_F(StatusText, ProgressTakesThePlaceOfTheStatusBar)
{
    QProgressBar &p = *app->panel().ProgressBar;
    p.setMaximum(10);
    show(4, StatusProgress);
    // isHidden() tells whether the widget itself was hidden, so it works even if the window is not
    // on screen.
    EXPECT_FALSE(p.isHidden());
    EXPECT_TRUE(bar().isHidden());
    EXPECT_EQ(p.value(), 4);
    EXPECT_FALSE(saveEnabled());
    // QProgressBar ignores a value above its maximum. For 25 to appear in a bar that ends at 10,
    // the maximum has to be raised first.
    show(25, StatusProgress);
    EXPECT_EQ(p.maximum(), 25);
    EXPECT_EQ(p.value(), 25);
    // The next ordinary text brings the status bar back in place of the progress bar.
    show(1, StatusDescribe);
    EXPECT_TRUE(p.isHidden());
    EXPECT_FALSE(bar().isHidden());
}

// A drive shows its label and kind with an empty third panel; an album's path is split into file
// name and folder. Saving is possible on an album only.
TEST_F(StatusText, ShelfRows)
{
    app->list.ViewKind = int(ViewKindCode::Shelf);
    app->cat.LstTitleList = {{QStringLiteral("/ root"), 3}, {QStringLiteral("/mnt/x"), 0},
                             {QStringLiteral("/home/u/albums/trip.lvl"), 10}};
    // The folder in row 1 counts as one of the two, so the first album is row 2.
    app->cat.DriveCount = 2;
    show(0, StatusDescribe);
    EXPECT_EQ(panels(), (QStringList{"/ root", "HDD", ""}));
    EXPECT_FALSE(saveEnabled());
    show(1, StatusDescribe);
    EXPECT_EQ(bar().panelText(2), QStringLiteral("ﾌｫﾙﾀﾞ"));
    show(2, StatusDescribe);
    EXPECT_EQ(panels(), (QStringList{"trip.lvl", "ｱﾙﾊﾞﾑ", "/home/u/albums/"}));
    EXPECT_TRUE(saveEnabled());
    show(0, StatusSummary);
    EXPECT_EQ(bar().simpleText(), QStringLiteral("2台のﾄﾞﾗｲﾌﾞがあります。"));
    EXPECT_FALSE(saveEnabled());
    // On the shelf this mode shows no progress bar but a text, and index is the number of albums
    // in it: 3 here, though the list holds one.
    show(3, StatusProgress);
    EXPECT_EQ(bar().simpleText(), QStringLiteral("2台のﾄﾞﾗｲﾌﾞと 3冊のｱﾙﾊﾞﾑがあります。"));
}

// Codes 1 and 3 share a word, and 7, past the known kinds, gives an empty text.
TEST_F(StatusText, DriveWords)
{
    const char *words[] = {"ﾌｫﾙﾀﾞ", "HDD", "REMOVABLE", "HDD", "NET", "CD-ROM", "RAM", ""};
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(StatusLine::DriveText(code), QString::fromUtf8(words[code])) << code;
}

// Here index 0 is the first picture, as folders are not counted, and the name has no space before
// its bracket. The scale is added as a percentage.
TEST_F(StatusText, PictureTabDescribesTheCurrentPicture)
{
    app->panel().SSTabPanel->setTab(1);
    app->view.ShownScale = 0.5;
    show(0, StatusDescribe);
    EXPECT_EQ(panels(), (QStringList{"a.bmp[1/3]", "640 x 480 x 256 [50%]", pics}));
    EXPECT_FALSE(saveEnabled());
    // A scale of 0 leaves the percent sign without a number. The summary mode describes the
    // picture on this tab as well.
    app->view.ShownScale = 0;
    show(1, StatusSummary);
    EXPECT_EQ(bar().panelText(2), QStringLiteral("4000 x 3000 [%]"));
    // 133.5 percent is rounded up to 134.
    app->view.ShownScale = 1.335;
    show(1, StatusDescribe);
    EXPECT_EQ(bar().panelText(2), QStringLiteral("4000 x 3000 [134%]"));
}

TEST_F(StatusText, PictureTabFillsSizeAndColoursOfABitmap)
{
    // An 8-bit file on disk, while the buffer below holds 32-bit pixels. The expected depth of 8
    // can therefore come only from the file.
    QImage eight(3, 2, QImage::Format_Indexed8);
    eight.setColorCount(256);
    eight.fill(0);
    ASSERT_TRUE(eight.save(pics + "c.bmp", "BMP"));
    app->panel().SSTabPanel->setTab(1);
    // The buffer holds this picture's own decode.
    app->buffer.PicLoad = QImage(3, 2, QImage::Format_RGB32);
    // Names the picture the buffer was decoded from; it has to match the entry being described.
    app->buffer.Source = app->list.PictList[2].path();
    app->view.ShownScale = 1;
    show(2, StatusDescribe);
    EXPECT_EQ(app->list.PictList[2].SizeText, QStringLiteral("3 x 2"));
    EXPECT_EQ(app->list.PictList[2].ColorBits, 8);
    EXPECT_EQ(bar().panelText(2), QStringLiteral("3 x 2 x 256 [100%]"));
}

// With nothing to describe, the bar goes to the simple style with an empty text.
TEST_F(StatusText, PictureTabWithoutPicturesIsBlank)
{
    clearList();
    app->panel().SSTabPanel->setTab(1);
    show(0, StatusDescribe);
    EXPECT_TRUE(bar().isSimple());
    EXPECT_EQ(bar().simpleText(), QString());
}

// A text is put in beforehand, so that either mode writing to the bar would show.
TEST_F(StatusText, TreeTabLeavesTheBarAlone)
{
    app->panel().SSTabPanel->setTab(2);
    bar().setSimple(true);
    bar().setSimpleText(QStringLiteral("tree"));
    show(1, StatusDescribe);
    show(0, StatusSummary);
    EXPECT_EQ(bar().simpleText(), QStringLiteral("tree"));
    EXPECT_TRUE(bar().isSimple());
}

// An album line can be megabytes long: the panels show what the whole texts would begin with,
// and the picture tab still knows the buffer holds that picture's decode.
TEST_F(StatusText, HugeNamesShowTheStartOfTheWholeText)
{
    // The lengths lie around the cut at 2048. With 2040, the extension and " [2/3]" make 2050
    // characters, so the cut falls inside the bracket; with 2048 the name alone fills the panel.
    for (const qsizetype length : {qsizetype(2040), qsizetype(2048), qsizetype(300'000)}) {
        SCOPED_TRACE(length);
        PictEntry &e = app->list.PictList[1];
        e.FileName = QString(length, u'n') + QStringLiteral(".jpg");
        // The picture tab fills this in at the end of each round, so it is emptied for the next.
        e.SizeText.clear();
        app->panel().SSTabPanel->setTab(0);
        show(2, StatusDescribe);
        EXPECT_EQ(panels(), (QStringList{(e.FileName + " [2/3]").left(2048), "", pics}));
        app->panel().SSTabPanel->setTab(1);
        app->buffer.PicLoad = QImage(3, 2, QImage::Format_RGB32);
        // The full path, not the shortened text. Only when it matches the entry can the size "3 x
        // 2" be taken from the buffer.
        app->buffer.Source = e.path();
        app->view.ShownScale = 1;
        // Picture 1 is the same entry as cell 2 above, since the folder takes cell 0.
        show(1, StatusDescribe);
        EXPECT_EQ(panels(), (QStringList{(e.FileName + "[2/3]").left(2048), "3 x 2 [100%]", pics}));
    }
}
