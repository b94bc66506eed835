// A place chosen in the place list while a drawing runs: the drawing stops, the chosen place
// opens once it has returned, and the place list shows what the grid shows. Choices arrive
// through the list's own Click, from inside a real drawing, as the event loop would bring them.
#include "AlbumsTestKit.h"

#include "browser/Navigator.h"
#include "browser/ThumbnailGrid.h"
#include "forms/FrmPanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

constexpr int DriveRow = 2;   // " <root> USB" below "ﾏｲｺﾝﾋﾟｭｰﾀ" and " /"

class PlaceChoice : public ::testing::Test
{
protected:
    PlaceChoice()
    {
        // Three albums of six pictures each in the album folder, so each has its place row.
        for (const char *album : {"first", "second", "third"}) {
            QStringList names;
            QByteArray text;
            for (int i = 0; i < 6; ++i) {
                names << QStringLiteral("%1%2.bmp").arg(QLatin1String(album)).arg(i);
                text += (root() + "pictures/" + names.last() + "\r\n").toUtf8();
            }
            putPictures(root() + "pictures", names);
            writeBytes(albumPath(QLatin1String(album)), text);
        }
        SandboxOptions o;
        o.settings.insert(QStringLiteral("Dat"), root() + "albums");
        o.settings.insert(QStringLiteral("AutoStart"), QStringLiteral("0"));
        o.drives = std::make_unique<FixedDrives>(QList<DriveInfo>{{QStringLiteral("/"), QString(), 3}, {root(), QStringLiteral("USB"), 2}});
        box_ = std::make_unique<AppSandbox>(std::move(o));
        // The drawing counts the cells it comes to; at a cell the user may act (a click).
        box_->app().thumbnails().onPictureCell = [this](const PictEntry &e) {
            ++looks[e.FileName];
            if (onLook)
                onLook(e.FileName);
        };
    }

    QString root() const { return drive_.path() + u'/'; }
    QString albumPath(const QString &title) const { return root() + "albums/" + title + ".lvl"; }
    App &app() { return box_->app(); }
    Navigator &nav() { return app().navigator(); }

    int rowOf(const QString &title)
    {
        for (int r = 0; r < nav().placeCount(); ++r)
            if (nav().placePath(r) == albumPath(title))
                return r;
        ADD_FAILURE() << "no place row for " << title.toStdString();
        return 0;
    }
    // The user picks a row of the place list: the combo's own activation, as a click makes it.
    void choose(const QString &title) { choose(rowOf(title)); }
    void choose(int row)
    {
        QComboBox &list = *app().panel().CmbCDList;
        list.setCurrentIndex(row);
        emit list.activated(row);
    }
    // Runs what waits for the drawing to return.
    void settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    void expectShown(const QString &title)
    {
        EXPECT_EQ(nav().placePath(nav().currentPlace()), albumPath(title));
        EXPECT_EQ(app().cat.LstTitleList.value(app().cat.TitleIndex).text, albumPath(title));
        EXPECT_EQ(app().list.ViewKind, 2);
        ASSERT_EQ(app().list.PictCount, 6);
        EXPECT_EQ(app().list.PictList[0].FileName, title + "0.bmp");
        EXPECT_TRUE(app().grid.GridDone);
        EXPECT_FALSE(app().grid.GridBusy);
        EXPECT_FALSE(app().grid.StopAsked);
        EXPECT_FALSE(app().busy.ListBusy);
        for (int i = 0; i < 6; ++i)
            EXPECT_GE(looks.value(title + QString::number(i) + ".bmp"), 1) << title.toStdString() << i;
    }

    QTemporaryDir drive_;
    std::function<void(const QString &name)> onLook;
    QMap<QString, int> looks;
    std::unique_ptr<AppSandbox> box_;
};

} // namespace

TEST_F(PlaceChoice, AChoiceDuringADrawingStopsItAndOpensTheChosenPlace)
{
    box_->start();
    onLook = [&](const QString &name) {
        if (name == "first1.bmp")
            choose("second");
    };
    choose("first");
    settle();
    onLook = nullptr;
    EXPECT_EQ(looks.value("first3.bmp"), 0);
    expectShown("second");

    // The place list shows what the grid shows, so going up works from there.
    nav().upFolder();
    EXPECT_EQ(app().list.ViewKind, 0);
    EXPECT_EQ(nav().currentPlace(), 0);
}

TEST_F(PlaceChoice, OfTwoQuickChoicesTheSecondIsDrawnInFull)
{
    box_->start();
    onLook = [&](const QString &name) {
        if (name == "first1.bmp") {
            choose("second");
            choose("third");
        }
    };
    choose("first");
    settle();
    onLook = nullptr;
    expectShown("third");
    EXPECT_EQ(looks.value("second0.bmp"), 0);
}

TEST_F(PlaceChoice, AChoiceDuringTheDrawingOfTheNextChoiceStillWins)
{
    box_->start();
    onLook = [&](const QString &name) {
        if (name == "first1.bmp")
            choose("second");
        if (name == "second2.bmp")
            choose("third");
    };
    choose("first");
    settle();
    onLook = nullptr;
    expectShown("third");
    EXPECT_EQ(looks.value("second4.bmp"), 0);
}

TEST_F(PlaceChoice, AChoiceDuringTheDrawingOfTheCommandLineOpensOnceStartUpEnds)
{
    onLook = [&](const QString &name) {
        if (name == "first1.bmp")
            choose("second");
    };
    box_->start({root() + "pictures/first0.bmp"});
    settle();
    onLook = nullptr;
    EXPECT_LT(looks.value("third5.bmp"), 2);
    expectShown("second");
}
