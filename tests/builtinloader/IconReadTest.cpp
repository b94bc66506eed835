// Icons and cursors: the largest entry is the one shown.
#include "HeapPattern.h"
#include "PixelChecks.h"
#include "TestEnv.h"
#include "platform/BuiltinPictureReader.h"
#include "platform/VbError.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

using lv::BuiltinPictureReader;

namespace {

TEST(IconRead, PicksTheLargestEntryWhereverItSits)
{
    // 16 px red first, 48 px green in the middle, 32 px blue last.
    const QImage image = BuiltinPictureReader::read(testenv::fixture("builtin/several.ico"));
    ASSERT_EQ(image.size(), QSize(48, 48));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(pixels::colourAt(image, 24, 24, Qt::green, 0));
}

TEST(IconRead, TheDirectoryNamesTheEntryToDecode)
{
    // Only the entry the directory calls largest is decoded; its second entry claims 16 px
    // but holds a 300 px picture, which would win if every entry were decoded to compare.
    const auto png = [](int side, Qt::GlobalColor colour) {
        QImage picture(side, side, QImage::Format_ARGB32);
        picture.fill(colour);
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        picture.save(&out, "PNG");
        return bytes;
    };
    const QByteArray entries[] = {png(48, Qt::red), png(300, Qt::green)};
    const uchar claimed[] = {48, 16};
    QByteArray icon(6 + 16 * 2, '\0');
    auto *p = reinterpret_cast<uchar *>(icon.data());
    qToLittleEndian<uint16_t>(1, p + 2);
    qToLittleEndian<uint16_t>(2, p + 4);
    for (int i = 0; i < 2; ++i) {
        uchar *e = p + 6 + 16 * i;
        e[0] = e[1] = claimed[i];
        qToLittleEndian<uint16_t>(1, e + 4);
        qToLittleEndian<uint16_t>(32, e + 6);
        qToLittleEndian<uint32_t>(uint32_t(entries[i].size()), e + 8);
        qToLittleEndian<uint32_t>(uint32_t(icon.size()), e + 12);
        icon += entries[i];
        p = reinterpret_cast<uchar *>(icon.data());
    }
    const QImage image = BuiltinPictureReader::decode(icon, BuiltinPictureReader::Kind::Icon);
    ASSERT_EQ(image.size(), QSize(48, 48));
    EXPECT_TRUE(pixels::colourAt(image, 24, 24, Qt::red, 0));
}

TEST(IconRead, ReadsCursors)
{
    const QImage image = BuiltinPictureReader::read(testenv::fixture("builtin/pointer.cur"));
    ASSERT_EQ(image.size(), QSize(32, 32));
    EXPECT_TRUE(pixels::colourAt(image, 16, 16, Qt::blue, 0));
}

// Icons go through Qt's reader: cut anywhere, they give the same picture (or none) whatever
// memory held before.
TEST(IconRead, CutIconsGiveTheSamePixelsEveryTime)
{
    for (const char *name : {"builtin/several.ico", "builtin/pointer.cur"}) {
        QFile f(testenv::fixture(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const QByteArray whole = f.readAll();
        for (qsizetype kept = 1; kept < whole.size(); kept += 37) {
            const QByteArray cut = whole.left(kept);
            const auto decoded = [&](unsigned char fill) {
                lv::test::HeapPattern pattern(fill, 64 * 64 * 4);
                try {
                    return BuiltinPictureReader::decode(cut, BuiltinPictureReader::Kind::Icon);
                } catch (const lv::VbError &) {
                    return QImage();
                }
            };
            const QImage first = decoded(0x5a), second = decoded(0xa5);
            EXPECT_EQ(first, second) << name << " cut to " << kept << " bytes";
        }
    }
}

} // namespace
