// LVGVEXT.TXT names exactly what GV reads: each format it lists decodes its fixture, and the
// list keeps within the type table.
#include "FormatList.h"
#include "PictureDecoder.h"
#include "HeapPattern.h"
#include "TestEnv.h"

#include "../hostile/HostileFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList listedExtensions()
{
    QFile f(testenv::binDir() + QStringLiteral("/LVGVEXT.TXT"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList exts;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        exts << line.left(line.indexOf(u','));
    }
    return exts;
}

bool near(QRgb got, QRgb want, int tolerance = 48)
{
    return std::abs(qRed(got) - qRed(want)) <= tolerance && std::abs(qGreen(got) - qGreen(want)) <= tolerance &&
           std::abs(qBlue(got) - qBlue(want)) <= tolerance;
}

} // namespace

TEST(GvFormats, TheBuiltListKeepsWithinTheTypeTableAndNamesTheRoutedTypes)
{
    const QStringList exts = listedExtensions();
    ASSERT_FALSE(exts.isEmpty());
    EXPECT_LE(exts.size(), gv::MostFormatLines);
    for (const char *routed : {"jpg", "jpeg", "gif", "tif", "tiff", "bmp", "png", "webp", "heic", "avif", "jxl"})
        EXPECT_TRUE(exts.contains(QLatin1String(routed))) << routed;
    // The list is what this GV makes of what it reads here, line for line.
    QFile f(testenv::binDir() + QStringLiteral("/LVGVEXT.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), gv::formatListText());
}

TEST(GvFormats, EveryListedFormatDecodesItsFixture)
{
    const QPoint corners[] = {{4, 4}, {12, 4}, {4, 12}, {12, 12}};
    const QRgb colour[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    const QRgb twoLevel[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    for (const QString &ext : listedExtensions()) {
        const QString path = testenv::fixture(QStringLiteral("gv/quarters.") + ext);
        ASSERT_TRUE(QFile::exists(path)) << "no fixture for " << ext.toStdString();
        const QImage p = gv::decodeFile(path);
        ASSERT_EQ(p.size(), QSize(16, 16)) << ext.toStdString();
        const bool mono = ext == u"xbm" || ext == u"pbm" || ext == u"wbmp";
        for (int i = 0; i < 4; ++i) {
            const QRgb got = p.pixel(corners[i]);
            if (ext == u"pgm")
                EXPECT_TRUE(qRed(got) == qGreen(got) && qGreen(got) == qBlue(got) && (i < 3 || qRed(got) == 255))
                    << ext.toStdString() << " quarter " << i;
            else
                EXPECT_TRUE(near(got, mono ? twoLevel[i] : colour[i]))
                    << ext.toStdString() << " quarter " << i << " is " << std::hex << got;
        }
    }
}

TEST(GvFormats, APictureBeyondTheBoundIsNotDecoded)
{
    QTemporaryDir dir;
    // 20000 x 20000 grey pixels claimed, a few bytes given.
    const QString pgm = dir.filePath("huge.pgm");
    QFile f(pgm);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("P5\n20000 20000\n255\n");
    f.write(QByteArray(64, '\x80'));
    f.close();
    EXPECT_TRUE(gv::decodeFile(pgm).isNull());
    // Damaged files of the libraries GV drives itself give no picture.
    for (const char *ext : {"heic", "avif", "jxl"}) {
        QFile whole(testenv::fixture(QStringLiteral("gv/quarters.") + QLatin1String(ext)));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray data = whole.readAll();
        const QByteArray half = data.left(data.size() / 2);
        EXPECT_TRUE((ext[0] == 'j' ? gv::decodeJxl(half) : gv::decodeHeif(half)).isNull()) << ext;
        EXPECT_TRUE(gv::decodeHeif(QByteArray(100, 'x')).isNull());
        EXPECT_TRUE(gv::decodeJxl(QByteArray()).isNull());
    }
}

// A file cut short gives the same picture, or none, whatever memory held before: what it does
// not supply is never left as the allocation found it.
TEST(GvFormats, CutFilesGiveTheSamePixelsEveryTime)
{
    QTemporaryDir dir;
    for (const QString &ext : listedExtensions()) {
        if (ext == u"heic" || ext == u"heif" || ext == u"avif" || ext == u"jxl")
            continue; // their libraries' own decoders, checked below
        QFile whole(testenv::fixture(QStringLiteral("gv/quarters.") + ext));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly)) << ext.toStdString();
        const QByteArray data = whole.readAll();
        const QString cutPath = dir.filePath(QStringLiteral("cut.") + ext);
        int pictures = 0;
        for (qsizetype kept = 1; kept < data.size(); kept += std::max<qsizetype>(1, data.size() / 97)) {
            QFile cut(cutPath);
            ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cut.write(data.left(kept));
            cut.close();
            const auto decoded = [&](unsigned char fill) {
                lv::test::HeapPattern pattern(fill, 16 * 16 * 4);
                return gv::decodeFile(cutPath).convertToFormat(QImage::Format_ARGB32);
            };
            const QImage first = decoded(0x5a), second = decoded(0xa5);
            EXPECT_EQ(first, second) << ext.toStdString() << " cut to " << kept << " bytes";
            pictures += !first.isNull();
        }
        if (ext == u"bmp")
            EXPECT_GT(pictures, 0) << "a bitmap cut among its rows still shows the rows it holds";
    }
}

// Only a regular file is read: a FIFO or an endless device under a picture's name gives no
// picture at once.
TEST(GvFormats, NamesThatAreNoRegularFileGiveNoPicture)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("waits.png"));
    lv::test::FifoGuard guard(fifo);
    EXPECT_TRUE(gv::decodeFile(fifo).isNull());
    EXPECT_FALSE(guard.readerHung());
    const QString zero = dir.filePath(QStringLiteral("zero.ppm"));
    lv::test::linkToDevZero(zero);
    EXPECT_TRUE(gv::decodeFile(zero).isNull());
}
