// The probe at start-up: which plug-ins answer, in which order, and what they add.
#include "HostSandbox.h"

#include "sources/FileTypes.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

constexpr int FirstSusieRow = 6; // behind bmp, wmf, ico, cur, rle and dib; no archive library here

// The type rows behind the built-in ones, as "ext" for Susie rows and "ext?" for any other kind.
QStringList rowsAfterBuiltins(const App &app)
{
    // TypeLast is the index of the last used row, not a count, hence the inclusive bound. With no
    // plug-in it is 5 and the loop does not run.
    QStringList rows;
    for (int row = FirstSusieRow; row <= app.types.TypeLast; ++row) {
        const TypeEntry &e = app.types.TypeTable[row];
        rows.append(e.Kind == TypeKind::Susie ? e.Ext : e.Ext + u'?');
    }
    return rows;
}

// SusieExtList up to its end row, as "ext:PluginId".
QStringList extensionRows(const SusieHost &host)
{
    QStringList rows;
    // The list is longer than its contents: spare rows follow the used ones, and the first with
    // PluginId 0 ends them.
    for (const SusieExtEntry &e : host.SusieExtList) {
        if (e.PluginId == 0)
            break;
        rows.append(e.Ext + u':' + QString::number(e.PluginId));
    }
    return rows;
}

TEST(LoadPlugins, WithoutPluginsAddsNothing)
{
    HostSandbox sandbox;
    App &app = sandbox.start();
    EXPECT_EQ(app.types.TypeLast, FirstSusieRow - 1);
    EXPECT_EQ(app.types.LstSearchPat.size(), FirstSusieRow);
    // The name list has its full length even when nothing answered; its entries are then empty
    // strings.
    EXPECT_EQ(sandbox.host().PluginNames, QStringList(SusieHost::PluginNameCount));
    ASSERT_EQ(sandbox.host().SusieExtList.size(), SusieHost::InitialExtRows);
    EXPECT_TRUE(sandbox.host().SusieExtList[0].Ext.isEmpty());
    EXPECT_EQ(sandbox.host().SusieExtList[0].PluginId, 0);
}

TEST(LoadPlugins, ShippedPluginsAnswerInProbeOrder)
{
    HostSandbox sandbox(true);
    App &app = sandbox.start();
    const QStringList &names = sandbox.host().PluginNames;
    ASSERT_EQ(names.size(), SusieHost::PluginNameCount);
    EXPECT_TRUE(names[0].startsWith(QLatin1String("IFGIF.SPI"))) << qPrintable(names[0]);
    EXPECT_TRUE(names[1].startsWith(QLatin1String("IFJPEG.SPI"))) << qPrintable(names[1]);
    EXPECT_TRUE(names[2].startsWith(QLatin1String("IFTIFF.SPI"))) << qPrintable(names[2]);
    // Names fill the slots from the front in the order of the answers, so three plug-ins leave the
    // slots from 3 on empty.
    for (int k = 3; k < names.size(); ++k)
        EXPECT_TRUE(names[k].isEmpty()) << k;

    EXPECT_EQ(rowsAfterBuiltins(app), QStringList({"gif", "jpg", "jpe", "jpeg", "tif", "tiff"}));
    // The number after the colon belongs to the plug-in's file name, not to its place in the
    // probe: IFGIF.SPI answers first and takes name slot 0, yet its id is 2.
    EXPECT_EQ(extensionRows(sandbox.host()), QStringList({"gif:2", "jpg:1", "jpe:1", "jpeg:1", "tif:7", "tiff:7"}));
    EXPECT_EQ(app.types.LstSearchPat.mid(FirstSusieRow),
              QStringList({"□ SUSIE 32bit Plug-in GIF (*.gif)", "□ SUSIE 32bit Plug-in JPEG (*.jpg)",
                           "□ SUSIE 32bit Plug-in JPEG (*.jpe)", "□ SUSIE 32bit Plug-in JPEG (*.jpeg)",
                           "□ SUSIE 32bit Plug-in TIFF (*.tif)", "□ SUSIE 32bit Plug-in TIFF (*.tiff)"}));
    // The type rows hold lower-case extensions, so this also checks that the lookup ignores case.
    EXPECT_EQ(app.fileTypes().ChooseLoader(QStringLiteral("/pictures/Photo.JPG")), Loader::Susie);
}

// IFCAM.SPI lacks GetPicture; IFHG.SPI and IFTIFF.SPI fail on their extension list after their
// name was taken; IFJPEGV6.SPI counts the NUL of its texts; IFGIF.SPI and IFMAG.SPI are sound.
class MisbehavingPlugins : public ::testing::Test
{
protected:
    // The order of these copies does not matter, as nothing is probed before start. Each test
    // calls start itself, because one of them needs an argument.
    void SetUp() override
    {
        sandbox.installFake(QStringLiteral("no_get_picture"), QStringLiteral("IFCAM.SPI"));
        sandbox.installFake(QStringLiteral("plain"), QStringLiteral("IFGIF.SPI"));
        sandbox.installFake(QStringLiteral("broken_extensions"), QStringLiteral("IFHG.SPI"));
        sandbox.installFake(QStringLiteral("jpegv6"), QStringLiteral("IFJPEGV6.SPI"));
        sandbox.installFake(QStringLiteral("plain"), QStringLiteral("IFMAG.SPI"));
        sandbox.installFake(QStringLiteral("broken_extensions"), QStringLiteral("IFTIFF.SPI"));
    }
    HostSandbox sandbox;
};

TEST_F(MisbehavingPlugins, OnlyPluginsThatAnsweredAddRows)
{
    App &app = sandbox.start();
    // IFGIF.SPI and IFMAG.SPI report the same two extensions, and both pairs stay: a duplicate is
    // neither merged nor dropped. The fake behind IFJPEGV6.SPI reports *.JPG and *.JFIF, which
    // arrive in lower case, and the host adds jpeg to them.
    EXPECT_EQ(rowsAfterBuiltins(app), QStringList({"fak", "mag", "jpg", "jfif", "jpeg", "fak", "mag"}));
    EXPECT_EQ(extensionRows(sandbox.host()), QStringList({"fak:2", "mag:2", "jpg:13", "jfif:13", "jpeg:13", "fak:3", "mag:3"}));
    // The third text shows that the counted NUL of IFJPEGV6.SPI ends up neither in the format name
    // nor in the extension.
    EXPECT_EQ(app.types.LstSearchPat.mid(FirstSusieRow, 3),
              QStringList({"□ SUSIE 32bit Plug-in Fake format (*.fak)", "□ SUSIE 32bit Plug-in Fake format (*.mag)",
                           "□ SUSIE 32bit Plug-in JPEG V6 (*.jpg)"}));
    // Search patterns and type rows run in parallel, one pattern a row; TypeLast is an index, so
    // the count is one more.
    EXPECT_EQ(app.types.LstSearchPat.size(), app.types.TypeLast + 1);
}

TEST_F(MisbehavingPlugins, NameOfAFailedPluginIsOverwrittenOrStays)
{
    sandbox.start();
    // A name is stored before the extensions are asked for, but the slot advances only when the
    // plug-in succeeds. IFHG.SPI therefore writes slot 1 and loses it to the next one, while
    // IFTIFF.SPI keeps slot 3 for want of a successor. IFCAM.SPI leaves no name.
    QStringList expected(SusieHost::PluginNameCount);
    expected[0] = QStringLiteral("Fake IFGIF.SPI");
    expected[1] = QStringLiteral("Fake IFJPEGV6.SPI"); // over the name of IFHG.SPI
    expected[2] = QStringLiteral("Fake IFMAG.SPI");
    expected[3] = QStringLiteral("Fake IFTIFF.SPI");   // failed last, nothing came after it
    EXPECT_EQ(sandbox.host().PluginNames, expected);
}

TEST_F(MisbehavingPlugins, TraceNamesTheFormatsThatAnswered)
{
    sandbox.start({QStringLiteral("/t")});
    const QStringList lines = sandbox.traceLines();
    const qsizetype at = lines.indexOf(QStringLiteral("Susie Plug-In"));
    // indexOf gives -1 when the heading is missing, and the lines after it would then mean
    // nothing.
    ASSERT_GE(at, 0) << qPrintable(lines.join(u'|'));
    EXPECT_EQ(lines.mid(at, 4), QStringList({"Susie Plug-In", "Fake format", "JPEG V6", "Fake format"}));
    // A plug-in that failed on its extensions would show up here as one more format name. value
    // returns an empty string past the end, so a trace that stops at this point passes as well.
    EXPECT_NE(lines.value(at + 4), QStringLiteral("Fake format"));
}

TEST(LoadPlugins, JpegPluginGetsTheJpegExtension)
{
    HostSandbox sandbox;
    sandbox.installFake(QStringLiteral("jpeg"), QStringLiteral("IFJPEG.SPI"));
    sandbox.installFake(QStringLiteral("plain"), QStringLiteral("IFPI.SPI"));
    App &app = sandbox.start();
    // The fake reports only *.fjp; the jpeg row comes from the host and carries the same plug-in
    // id. It sits directly behind the plug-in's own rows, before those of IFPI.SPI.
    EXPECT_EQ(rowsAfterBuiltins(app), QStringList({"fjp", "jpeg", "fak", "mag"}));
    EXPECT_EQ(extensionRows(sandbox.host()), QStringList({"fjp:1", "jpeg:1", "fak:4", "mag:4"}));
}

TEST(LoadPlugins, ExtensionListGrowsByTenRowsAndEndsWithAnEmptyRow)
{
    HostSandbox sandbox;
    sandbox.installFake(QStringLiteral("many"), QStringLiteral("IFKTY.SPI"));
    sandbox.start();
    const QVector<SusieExtEntry> &rows = sandbox.host().SusieExtList;
    // The 25 extensions and the end row need 26 rows, so a list that starts with 10 grows to 20
    // and then to 30.
    ASSERT_EQ(rows.size(), SusieHost::InitialExtRows + 2 * SusieHost::ExtRowGrowth); // grew at 10 and 20 rows
    // Row 24 is the 25th and last extension of the fake, and row 25 the end row that readers of
    // the list stop at.
    EXPECT_EQ(rows[24].Ext, QStringLiteral("y"));
    EXPECT_EQ(rows[24].PluginId, 11);
    EXPECT_TRUE(rows[25].Ext.isEmpty());
    EXPECT_EQ(rows[25].PluginId, 0);
}

TEST(LoadPlugins, FullTypeTableCostsThePluginItsRemainingExtensions)
{
    HostSandbox sandbox;
    for (const char *name : {"IFCAM.SPI", "IFGIF.SPI", "IFHG.SPI", "IFKTY.SPI"})
        sandbox.installFake(QStringLiteral("many"), QLatin1String(name));
    App &app = sandbox.start();
    // 55 free rows: 25 each for IFCAM.SPI and IFGIF.SPI, 5 for IFHG.SPI, none for IFKTY.SPI.
    EXPECT_EQ(app.types.TypeLast, TypeRows - 1);
    // The pattern list must stop growing together with the type table, or the two would no longer
    // match row by row.
    EXPECT_EQ(app.types.LstSearchPat.size(), TypeRows);
    EXPECT_EQ(app.types.TypeTable[TypeRows - 1].Ext, QStringLiteral("e"));
    const QStringList rows = extensionRows(sandbox.host());
    // An extension that finds no free type row gets no row in the plug-in list either, so this
    // list ends at 55 as well.
    ASSERT_EQ(rows.size(), 55);
    // Rows 0 to 24 belong to IFCAM.SPI, so row 25 is the first one of IFGIF.SPI. The last row is
    // the fifth extension of IFHG.SPI, from 55 - 50 = 5 free rows.
    EXPECT_EQ(rows[25], QStringLiteral("a:2"));
    EXPECT_EQ(rows.last(), QStringLiteral("e:9"));
}

} // namespace
} // namespace lv::test
