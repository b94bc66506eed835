// A place chosen in the place list while a drawing runs: the drawing stops, the chosen place
// opens once it has returned, and the place list shows what the grid shows. Choices arrive
// through the list's own Click, from inside a real drawing, as the event loop would bring them.
#include "AlbumsTestKit.h"

#include "browser/Navigator.h"
#include "forms/FrmPanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

constexpr int DriveRow = 2;   // " <root> USB" below "ﾏｲｺﾝﾋﾟｭｰﾀ" and " /"

// The real file system, counting the looks at each picture; a look may act (a user's click).
class LookingFileSystem : public FileSystem
{
public:
    std::function<void(const QString &name)> onLook;
    mutable QMap<QString, int> looks;

    int attributes(const QString &path) const override
    {
        // Decoders ahead of the drawing look from their own threads; the user acts on this one.
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
            const QString name = path.mid(path.lastIndexOf(u'/') + 1);
            ++looks[name];
            if (onLook)
                onLook(name);
        }
        return FileSystem::attributes(path);
    }
};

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
        auto fs = std::make_unique<LookingFileSystem>();
        fs_ = fs.get();
        o.fs = std::move(fs);
        box_ = std::make_unique<AppSandbox>(std::move(o));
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
            EXPECT_GE(fs_->looks.value(title + QString::number(i) + ".bmp"), 1) << title.toStdString() << i;
    }

    QTemporaryDir drive_;
    LookingFileSystem *fs_ = nullptr;
    std::unique_ptr<AppSandbox> box_;
};

} // namespace

TEST_F(PlaceChoice, AChoiceDuringADrawingStopsItAndOpensTheChosenPlace)
{
    box_->start();
    fs_->onLook = [&](const QString &name) {
        if (name == "first1.bmp")
            choose("second");
    };
    choose("first");
    settle();
    fs_->onLook = nullptr;
    EXPECT_EQ(fs_->looks.value("first3.bmp"), 0);
    expectShown("second");

    // The place list shows what the grid shows, so going up works from there.
    nav().upFolder();
    EXPECT_EQ(app().list.ViewKind, 0);
    EXPECT_EQ(nav().currentPlace(), 0);
}

TEST_F(PlaceChoice, OfTwoQuickChoicesTheSecondIsDrawnInFull)
{
    box_->start();
    fs_->onLook = [&](const QString &name) {
        if (name == "first1.bmp") {
            choose("second");
            choose("third");
        }
    };
    choose("first");
    settle();
    fs_->onLook = nullptr;
    expectShown("third");
    EXPECT_EQ(fs_->looks.value("second0.bmp"), 0);
}

TEST_F(PlaceChoice, AChoiceDuringTheDrawingOfTheNextChoiceStillWins)
{
    box_->start();
    fs_->onLook = [&](const QString &name) {
        if (name == "first1.bmp")
            choose("second");
        if (name == "second2.bmp")
            choose("third");
    };
    choose("first");
    settle();
    fs_->onLook = nullptr;
    expectShown("third");
    EXPECT_EQ(fs_->looks.value("second4.bmp"), 0);
}

TEST_F(PlaceChoice, AChoiceDuringTheDrawingOfTheCommandLineOpensOnceStartUpEnds)
{
    fs_->onLook = [&](const QString &name) {
        if (name == "first1.bmp")
            choose("second");
    };
    box_->start({root() + "pictures/first0.bmp"});
    settle();
    fs_->onLook = nullptr;
    EXPECT_LT(fs_->looks.value("third5.bmp"), 2);
    expectShown("second");
}
