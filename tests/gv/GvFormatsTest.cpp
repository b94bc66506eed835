// LVGVEXT.TXT names exactly what GV reads: each format it lists decodes its fixture, and the
// list keeps within the type table.
#include "FormatList.h"
#include "PictureDecoder.h"
#include "TestEnv.h"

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
