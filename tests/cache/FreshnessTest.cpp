// When a thumbnail of the sheet may stand in for the picture.
#include "BrowserFixture.h"

#include "browser/ThumbnailSheet.h"

#include <fcntl.h>
#include <sys/stat.h>

using namespace lv;
using namespace lv::test;

namespace {

// Checks when IsFresh lets a thumbnail stand in for its picture, and what EmptySheet and
// ForgetSheet reset. IsFresh weighs the entry's own fields, the size of PicCash and the picture
// file's modification time against SheetDate, so the tests set the file times by hand through the
// two helpers here. Sheet state is written straight into app->sheetState, with no sheet files
// involved.
void setTime(const QString &path, const QDateTime &t)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(t, QFileDevice::FileModificationTime));
}

// The modification time to the nanosecond, which a QDateTime cannot hold.
void setNanoseconds(const QString &path, qint64 ns)
{
    // The first element is the access time and the second the modification time; both get the same
    // whole seconds and remaining nanoseconds.
    const timespec times[2] = {{time_t(ns / 1000000000), long(ns % 1000000000)}, {time_t(ns / 1000000000), long(ns % 1000000000)}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

class Freshness : public BrowserFixture
{
};

TEST_F(Freshness, OnlyACachedUnrotatedUnchangedThumbnailInsideTheSheetIsUsed)
{
    const QString pics = folder();
    const QDateTime then = QDateTime::currentDateTime().addSecs(-3600);
    writeBitmap(pics + "a.bmp", 4, 4, Qt::red);
    // Only the file's date matters here, so a bitmap under an archive's name will do.
    writeBitmap(pics + "arc.lzh", 4, 4, Qt::red);
    setTime(pics + "a.bmp", then);
    setTime(pics + "arc.lzh", then);
    app->sheetState.PicCash = QImage(214, 80, QImage::Format_RGB32);
    app->sheetState.SheetDate = then.addSecs(1);

    PictEntry base;
    base.Folder = pics;
    base.FileName = QStringLiteral("a.bmp");
    base.Cached = -1;
    base.ThumbTop = 0;
    // The base thumbnail fills the right half exactly: 107 + 107 = 214 and 0 + 80 = 80. One pixel
    // more either way, as in the cases with height 81 or left 108, falls outside.
    base.ThumbLeft = 107;
    base.ThumbWidth = 107;
    base.ThumbHeight = 80;

    struct Case {
        const char *why;
        std::function<void(PictEntry &)> change;
        bool fresh;
    };
    const Case cases[] = {
        {"as made", [](PictEntry &) {}, true},
        {"not cached", [](PictEntry &e) { e.Cached = 0; }, false},
        {"rotated", [](PictEntry &e) { e.FileName += QStringLiteral(" >L"); }, false},
        {"sheet too short", [](PictEntry &e) { e.ThumbHeight = 81; }, false},
        {"past the sheet's right edge", [](PictEntry &e) { e.ThumbLeft = 108; }, false},
        {"negative top", [](PictEntry &e) { e.ThumbTop = -1; }, false},
        {"file gone", [](PictEntry &e) { e.FileName = QStringLiteral("gone.bmp"); }, false},
        {"member of an unchanged archive", [](PictEntry &e) { e.FileName = QStringLiteral("arc.lzh|x.bmp"); }, true},
    };
    for (const Case &c : cases) {
        // Each case alters a new copy, so a refusal comes from that one change alone.
        PictEntry e = base;
        c.change(e);
        EXPECT_EQ(app->sheet().IsFresh(e), c.fresh) << c.why;
    }

    // The dates compare to the millisecond: a picture of the sheet's own millisecond is fresh,
    // however many nanoseconds into it, one of the next millisecond is not.
    app->sheetState.SheetDate = then.addMSecs(1234);
    // Milliseconds to nanoseconds: adding 999999 stays within the sheet's millisecond, adding
    // 1000000 reaches the next.
    const qint64 sheetNs = app->sheetState.SheetDate.toMSecsSinceEpoch() * 1000000;
    setNanoseconds(pics + "a.bmp", sheetNs + 999999);
    EXPECT_TRUE(app->sheet().IsFresh(base));
    setNanoseconds(pics + "a.bmp", sheetNs + 1000000);
    EXPECT_FALSE(app->sheet().IsFresh(base));
    setNanoseconds(pics + "a.bmp", sheetNs - 1);
    EXPECT_TRUE(app->sheet().IsFresh(base));
    // Back to one second after the pictures' first date, so that the touch at two seconds is
    // clearly later.
    app->sheetState.SheetDate = then.addSecs(1);

    // A picture touched after the sheet was written is decoded again; so is a touched archive.
    setTime(pics + "a.bmp", then.addSecs(2));
    EXPECT_FALSE(app->sheet().IsFresh(base));
    setTime(pics + "arc.lzh", then.addSecs(2));
    PictEntry member = base;
    // The part before the bar names the file whose date counts; the same member was fresh in the
    // table above, before arc.lzh was touched.
    member.FileName = QStringLiteral("arc.lzh|x.bmp");
    EXPECT_FALSE(app->sheet().IsFresh(member));
}

TEST_F(Freshness, EmptySheetAndForgetSheet)
{
    app->sheetState.PicCash = QImage(500, 500, QImage::Format_RGB32);
    app->sheetState.SheetTop = 80;
    app->sheetState.SheetNextX = 40;
    app->sheetState.SheetRowHeight = 9;
    app->sheetState.SheetFile = QStringLiteral("x.lvd");
    app->sheet().EmptySheet();
    EXPECT_EQ(app->sheetState.PicCash.size(), QSize(1, 1));
    // The three values added up to 129 before the call.
    EXPECT_EQ(app->sheetState.SheetTop + app->sheetState.SheetNextX + app->sheetState.SheetRowHeight, 0);
    EXPECT_TRUE(app->sheetState.SheetFile.isEmpty());

    for (int i = 0; i < 3; ++i) {
        PictEntry &e = addPicture(folder(), QStringLiteral("p%1.bmp").arg(i));
        e.Cached = -1;
        e.SizeText = QStringLiteral("1 x 1");
    }
    // EmptySheet resets the sheet itself, while this clears the marks and size texts of the listed
    // pictures.
    app->sheet().ForgetSheet();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(app->list.PictList[i].Cached, 0);
        EXPECT_TRUE(app->list.PictList[i].SizeText.isEmpty());
    }
}
