// The place list built from the catalogue, and the titles it knows.
#include "AlbumsTestKit.h"

#include "browser/Navigator.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// Turns the navigator's place rows into plain values and compares them with the expected list,
// then checks the titles derived from those rows. The rows depend on the album files found, on the
// catalogue's title list and on places added by hand, so each test sets these up before it asks.
// Album files must be written before the kit starts or before the list is filled again.
struct Row {
    QString text;
    int code;
    QString path;
    bool operator==(const Row &) const = default;
};

QList<Row> rows(App &app)
{
    QList<Row> out;
    Navigator &n = app.navigator();
    for (int i = 0; i < n.placeCount(); ++i)
        out.append({n.placeText(i), n.placeCode(i), n.placePath(i)});
    return out;
}

} // namespace

TEST(PlaceList, TheComputerTheDrivesAndTheAlbumsOfTheCatalogue)
{
    Kit kit;
    // An empty file is enough for a row, and the upper-case extension is recognised and left out
    // of the title.
    writeBytes(kit.albumFolder() + "/Trip.LVL", QByteArray());
    App &app = kit.start();
    app.cat.LstTitleList.append({app.core.TempDir + "/NEW.tmp", CodeTempAlbum});
    // A value other than 0, so that the check below proves that FillPlaceList() resets it.
    app.cat.DriveIndex = 4;
    app.navigator().FillPlaceList();
    EXPECT_EQ(rows(app), (QList<Row>{{"ﾏｲｺﾝﾋﾟｭｰﾀ", 0, ""},
                                     {" /", 1, "/"},
                                     {" " + kit.root() + " USB", 1, kit.root()},
                                     {"∬Trip", 3, kit.albumFolder() + "/Trip.LVL"},
                                     {"∬NEW.tmp", 3, app.core.TempDir + "/NEW.tmp"}}));
    EXPECT_EQ(app.cat.DriveIndex, 0);
    EXPECT_EQ(app.list.SelList, QVector<int>(5, 0));
}

TEST(PlaceList, StartUpShowsTheShelfOnTheFirstRow)
{
    Kit kit;
    App &app = kit.start();
    EXPECT_EQ(app.navigator().currentPlace(), 0);
    EXPECT_EQ(app.list.ViewKind, 0);
    EXPECT_EQ(app.cat.DriveCount, 2);
}

struct TitleCase {
    QStringList albums;   // titles of albums in the place list
    QString base;
    QString unique;
};

class UniqueTitles : public ::testing::TestWithParam<TitleCase> {};

// With "new" and "NEW(1)" present, "NEW" is taken because case is ignored, "NEW(1)" is taken too,
// and "NEW(2)" is the result. With "NEW(1)" alone, "NEW" is free and stays without a number.
TEST_P(UniqueTitles, AddANumberUntilNoPlaceHasTheTitle)
{
    Kit kit;
    App &app = kit.start();
    // The leading sign stands in for the one character that the title comparison drops from each
    // row.
    for (const QString &t : GetParam().albums)
        app.navigator().addPlace("∬" + t, PlaceAlbum, "/a/" + t);
    EXPECT_EQ(app.navigator().UniqueTitle(GetParam().base), GetParam().unique);
}

INSTANTIATE_TEST_SUITE_P(PlaceList, UniqueTitles,
                         ::testing::Values(TitleCase{{}, "NEW", "NEW"},
                                           TitleCase{{"NEW"}, "NEW", "NEW(1)"},
                                           TitleCase{{"new", "NEW(1)"}, "NEW", "NEW(2)"},
                                           // A temporary album's title counts without its ".tmp".
                                           TitleCase{{"SEARCH.tmp"}, "search", "search(1)"},
                                           TitleCase{{"NEW(1)"}, "NEW", "NEW"}));

TEST(PlaceList, TitleCheckComparesEveryRowWithoutItsFirstCharacter)
{
    Kit kit;
    App &app = kit.start();
    // Drive rows count too: " /" is the title "/".
    EXPECT_TRUE(app.navigator().TitleCheck("/"));
    // The first row without its first character matches; its full text does not.
    EXPECT_TRUE(app.navigator().TitleCheck("ｲｺﾝﾋﾟｭｰﾀ"));
    EXPECT_FALSE(app.navigator().TitleCheck("ﾏｲｺﾝﾋﾟｭｰﾀ"));
}
