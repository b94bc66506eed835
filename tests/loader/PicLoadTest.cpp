// The picture loader on plain files: pictures at their natural size, every row of the error
// table with its text, the drive question answered by a script, the clipboard and redraws.
#include "LoaderSandbox.h"
#include "platform/QuarterTurn.h"

#include "TestEnv.h"
#include "forms/FrmPanel.h"
#include "sources/PictureLoader.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

QString fixture(const char *name) { return testenv::fixture(QStringLiteral("builtin/") + QLatin1String(name)); }

// A copy of a fixture under a name of the test's choosing.
QString place(LoaderSandbox &s, const char *fixtureName, const QString &name)
{
    const QString path = s.folder + name;
    EXPECT_TRUE(QFile::copy(fixture(fixtureName), path));
    return path;
}

} // namespace

TEST(PicLoad, APictureFillsTheBufferAtItsNaturalSize)
{
    LoaderSandbox s;
    const struct {
        const char *fixture;
        const char *name;
    } cases[] = {
        {"bits24.bmp", "Photo.BMP"}, {"bits24.dib", "a.dib"},      {"rle8.rle", "r.rle"},
        {"several.ico", "i.ico"},    {"pointer.cur", "p.cur"},     {"shapes.wmf", "s.wmf"},
    };
    for (const auto &c : cases) {
        const QString path = place(s, c.fixture, QLatin1String(c.name));
        s.load(path);
        const QImage &picture = s.app->buffer.PicLoad;
        ASSERT_FALSE(picture.isNull()) << c.name;
        EXPECT_FALSE(s.shows("表示できません")) << c.name;
        EXPECT_EQ(s.app->buffer.Width, picture.width() * 15.0) << c.name;
        EXPECT_EQ(s.app->buffer.Height, picture.height() * 15.0) << c.name;
    }
    EXPECT_TRUE(s.messages().isEmpty());
}

TEST(PicLoad, ARotationMarkIsCutBeforeTheBuiltInLoaderReadsAndTurnsWhatItDecoded)
{
    LoaderSandbox s;
    // Turned bitmaps go to GV; metafiles and icons stay with the built-in loader, which gives
    // them upright: the loader turns them by the mark.
    for (const char *name : {"shapes.wmf", "several.ico"}) {
        const QString path = place(s, name, QLatin1String(name));
        s.load(path);
        const QImage upright = s.app->buffer.PicLoad;
        ASSERT_FALSE(upright.isNull()) << name;
        s.load(path + " >L");
        EXPECT_EQ(s.app->buffer.PicLoad, quarterTurn(upright, TurnDirection::Left)) << name;
        EXPECT_EQ(s.app->buffer.Width, upright.height() * 15.0) << name;
        s.load(path + " >R");
        EXPECT_EQ(s.app->buffer.PicLoad, quarterTurn(upright, TurnDirection::Right)) << name;
    }
    // A text drawn in place of a picture is never turned.
    s.load(s.folder + "missing.ico >L");
    EXPECT_TRUE(s.shows("File Not Found : " + s.folder + "missing.ico >L"));
}

TEST(PicLoad, AMissingFileShowsItsPathAsTheDiskSpellsItWithoutAMessageBox)
{
    LoaderSandbox s;
    s.load(s.folder + "Missing.BMP");
    EXPECT_TRUE(s.shows("File Not Found : " + s.folder + "Missing.BMP"));
    EXPECT_EQ(s.app->buffer.Width, s.app->buffer.PicLoad.width() * 15.0);
    EXPECT_TRUE(s.messages().isEmpty());
}

TEST(PicLoad, BrokenContentOrAnUnknownFormatCannotBeShown)
{
    LoaderSandbox s;
    place(s, "truncated.bmp", "cut.bmp");
    place(s, "empty.bmp", "empty.bmp");
    place(s, "bits24.bmp", "really-a-bitmap.png");
    for (const char *name : {"cut.bmp", "empty.bmp", "really-a-bitmap.png"}) {
        s.load(s.folder + QLatin1String(name));
        EXPECT_TRUE(s.shows("表示できません")) << name;
    }
    EXPECT_TRUE(s.messages().isEmpty());
}

TEST(PicLoad, EachFailureMeetsItsRowOfTheTable)
{
    LoaderSandbox s;
    const QString path = place(s, "bits24.bmp", "Case.Kept.bmp");
    const struct {
        int number;
        QString shown;      // the text in the buffer, "" when it stays empty
        QString message;    // the message box, "" for none
    } cases[] = {
        // While the built-in loader decodes, the path keeps its own letter case.
        {53, "File Not Found : " + path, ""},
        {75, "File Not Found : " + path, ""},
        {76, "File Not Found : " + path, ""},
        {481, "表示できません", ""},
        {717, "表示できません", ""},
        {7, "", "ﾒﾓﾘ不足です。ﾌｧｲﾙが異常の可能性があります。"},
        {6, "", "ｵｰﾊﾞｰﾌﾛｰが起きました。ﾌｧｲﾙの表示が出来ません。"},
        {70, "", "ﾌﾟﾛｼｰｼﾞｬPicLoadでｴﾗｰが発生しました。ｴﾗｰ番号:70 ｴﾗｰ行:25"},
        {61, "", "ﾌﾟﾛｼｰｼﾞｬPicLoadでｴﾗｰが発生しました。ｴﾗｰ番号:61 ｴﾗｰ行:25"},
    };
    for (const auto &c : cases) {
        s.box->dialogs().asked.clear();
        s.fs->readFailures["Case.Kept.bmp"] = {c.number};
        s.app->busy.ResizeEnabled = false;
        s.load(path);
        if (c.shown.isEmpty())
            EXPECT_TRUE(s.app->buffer.PicLoad.isNull()) << c.number;
        else
            EXPECT_TRUE(s.shows(c.shown)) << c.number;
        EXPECT_EQ(s.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.number;
        // Ending through the table gives the window its resizes back.
        EXPECT_EQ(s.app->busy.ResizeEnabled, !c.message.isEmpty()) << c.number;
    }
}

TEST(PicLoad, DriveNotReadyAsksRetryOrCancelWithTheDrive)
{
    for (int number : {71, 68}) {
        LoaderSandbox s;
        const QString path = place(s, "bits24.bmp", "usb.bmp");
        const QString question = QDir::tempPath() + "/ﾄﾞﾗｲﾌﾞが準備されていません。";

        // Retry reads the file again and the picture comes.
        s.fs->readFailures["usb.bmp"] = {number, number};
        s.box->dialogs().answers << MsgAnswer::Retry << MsgAnswer::Retry;
        s.load(path);
        EXPECT_EQ(s.messages(), QStringList({question, question}));
        EXPECT_EQ(s.box->dialogs().asked[0].buttons, MsgButtons::RetryCancel);
        EXPECT_EQ(s.app->buffer.PicLoad.size(), QSize(16, 8));

        // Cancel ends the load with the buffer empty.
        s.box->dialogs().asked.clear();
        s.fs->readFailures["usb.bmp"] = {number};
        s.box->dialogs().answers << MsgAnswer::Cancel;
        s.load(path);
        EXPECT_EQ(s.messages(), QStringList({question}));
        EXPECT_TRUE(s.app->buffer.PicLoad.isNull());
    }
}

TEST(PicLoad, PictureReDrawTakesTheBackupAndIsEmptyBeforeAnythingWasShown)
{
    LoaderSandbox s;
    s.load("PictureReDraw");
    EXPECT_TRUE(s.app->buffer.PicLoad.isNull());
    EXPECT_EQ(s.app->buffer.Width, 0);

    QImage kept(30, 20, QImage::Format_RGB32);
    kept.fill(Qt::red);
    s.app->buffer.ImgBak = kept;
    s.app->buffer.Width = 1;
    s.load("PictureReDraw");
    EXPECT_EQ(s.app->buffer.PicLoad, kept);
    EXPECT_EQ(s.app->buffer.Width, 450);
    EXPECT_EQ(s.app->buffer.Height, 300);
    EXPECT_EQ(s.fs->reads, 0);
}

// GV's pictures never pass through the desktop clipboard: the word takes the picture exchange's.
TEST(PicLoad, ClipboardCopyTakesTheExchangesPictureNotTheClipboards)
{
    LoaderSandbox s;
    QImage copied(12, 7, QImage::Format_RGB32);
    copied.fill(Qt::blue);
    QImage userCopy(5, 5, QImage::Format_RGB32);
    userCopy.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(userCopy);
    s.app->gv().WriteExchange(copied);
    s.load("ClipboardCopy");
    EXPECT_EQ(s.app->buffer.PicLoad.size(), QSize(12, 7));
    EXPECT_EQ(s.app->buffer.PicLoad.pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(s.app->buffer.Width, 180);
}

TEST(ShowText, SizesTheBufferToTheTextInPixelsAndTwips)
{
    LoaderSandbox s;
    s.app->loader().ShowText("表示できません");
    const QImage &shown = s.app->buffer.PicLoad;
    const QFontMetrics metrics(s.app->panel().font());
    EXPECT_EQ(shown.width(), metrics.horizontalAdvance("表示できません"));
    EXPECT_EQ(shown.height(), metrics.height());
    EXPECT_EQ(s.app->buffer.Width, shown.width() * 15.0);
    // Something was drawn: not every pixel is the background.
    bool inked = false;
    for (int y = 0; y < shown.height() && !inked; ++y)
        for (int x = 0; x < shown.width() && !inked; ++x)
            inked = shown.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
}

// A message naming an album line of megabytes is cut to a width a screen shows, not laid out
// whole as a picture hundreds of millions of pixels wide.
TEST(ShowText, MessageOfAHugePathIsHeldToAScreensWidth)
{
    LoaderSandbox s;
    const QString path = QStringLiteral("/pictures/") + QString(4'000'000, u'x') + QStringLiteral(".bmp");
    s.app->loader().ShowText("File Not Found : " + path);
    const QImage &shown = s.app->buffer.PicLoad;
    EXPECT_GT(shown.width(), 1000);
    EXPECT_LE(shown.width(), 4096);
    EXPECT_EQ(shown.height(), QFontMetrics(s.app->panel().font()).height());
}
