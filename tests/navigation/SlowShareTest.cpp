// A folder on a slow share: the listing and the read of the cache pair wait for the file system
// on a worker while the window's events run; a place chosen meanwhile wins, a tab chosen
// meanwhile shows the complete list, and what is listed equals a listing left alone.
#include "AlbumsTestKit.h"

#include "browser/FolderLister.h"
#include "browser/Navigator.h"
#include "browser/ThumbnailGrid.h"
#include "browser/Selection.h"
#include "browser/ThumbnailSheet.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace lv;
using namespace lv::test;

namespace {

// The real file system, but the calls for paths containing `held` wait until they are let go
// (at most a few seconds, so that a listing that never lets events run still ends).
class SlowShare : public FileSystem
{
public:
    void hold(const QString &part)
    {
        const std::lock_guard lock(m_);
        held_ = part;
        open_ = false;
    }
    void letGo()
    {
        {
            const std::lock_guard lock(m_);
            open_ = true;
        }
        cv_.notify_all();
    }
    QList<FsEntry> scanFolder(const QString &folder) const override
    {
        wait(folder);
        return FileSystem::scanFolder(folder);
    }
    QByteArray readFile(const QString &path, qint64 limit = -1) const override
    {
        wait(path);
        return FileSystem::readFile(path, limit);
    }
    FileStamp stamp(const QString &path) const override
    {
        wait(path);
        return FileSystem::stamp(path);
    }
    void readPositioned(const QString &path, qint64 limit, const std::function<void(const PositionedFile &)> &use) const override
    {
        wait(path);
        FileSystem::readPositioned(path, limit, use);
    }
    // Held calls that waited, those of them made on the interface thread, and those waiting now.
    mutable std::atomic<int> waited{0}, onInterfaceThread{0}, waiting{0};

private:
    void wait(const QString &path) const
    {
        std::unique_lock lock(m_);
        if (held_.isEmpty() || !path.contains(held_))
            return;
        ++waited;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++onInterfaceThread;
        ++waiting;
        cv_.wait_for(lock, std::chrono::seconds(3), [this] { return open_; });
        --waiting;
    }
    mutable std::mutex m_;
    mutable std::condition_variable cv_;
    QString held_;
    bool open_ = true;
};

constexpr int Pictures = 5;

class SlowShareTest : public ::testing::Test
{
protected:
    SlowShareTest()
    {
        for (const char *folder : {"a", "b"}) {
            QStringList names;
            for (int i = 0; i < Pictures; ++i)
                names << QStringLiteral("%1%2.bmp").arg(QLatin1String(folder)).arg(i);
            putPictures(folderPath(QLatin1String(folder)), names);
        }
        SandboxOptions o;
        o.nestedEventLoops = true;
        o.settings.insert(QStringLiteral("AutoStart"), QStringLiteral("0"));
        o.settings.insert(QStringLiteral("CacheFolder"), QStringLiteral("1"));
        auto share = std::make_unique<SlowShare>();
        share_ = share.get();
        o.fs = std::move(share);
        o.drives = std::make_unique<FixedDrives>(
            QList<DriveInfo>{{folderPath("a"), QStringLiteral("A"), 4}, {folderPath("b"), QStringLiteral("B"), 4}});
        box_ = std::make_unique<AppSandbox>(std::move(o));
        box_->start();
        app().window.Thumbnails = true;
        app().panel().Toolbar->setValue(app().panel().Toolbar->position(QStringLiteral("pict")), true);
    }
    ~SlowShareTest() override { share_->letGo(); }

    QString folderPath(const QString &name) const { return drive_.path() + u'/' + name + u'/'; }
    App &app() { return box_->app(); }
    Navigator &nav() { return app().navigator(); }
    int rowOf(const QString &folder)
    {
        for (int r = 0; r < nav().placeCount(); ++r)
            if (nav().placePath(r) == folderPath(folder))
                return r;
        ADD_FAILURE() << "no place row for " << folder.toStdString();
        return 0;
    }
    // The user picks a row of the place list, as a click does.
    void choose(const QString &folder)
    {
        QComboBox &list = *app().panel().CmbCDList;
        const int row = rowOf(folder);
        list.setCurrentIndex(row);
        emit list.activated(row);
    }
    void settle()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300 || app().grid.GridBusy)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // While the next listing or pair read waits, the event loop runs `during` a few times and
    // then lets the held call go: the call is only let go when events run.
    void whileHeld(const QString &part, std::function<void()> during = {})
    {
        share_->hold(part);
        auto *ticks = new QTimer(&app().panel());
        ticks->setInterval(5);
        auto count = std::make_shared<int>(0);
        QObject::connect(ticks, &QTimer::timeout, ticks, [this, ticks, count, during] {
            if (share_->waited == 0)
                return;
            if (during)
                during();
            if (++*count == 3) {
                // Counted only when the held call still waits for it.
                if (share_->waiting > 0)
                    ++letGoByEvents;
                share_->letGo();
                ticks->deleteLater();
            }
        });
        ticks->start();
    }
    // What a listing and its pair read give the list: names, order, thumbnails.
    struct Listed {
        QStringList names;
        QList<QList<qint64>> thumbnails;
        QList<int> sheet;
        bool operator==(const Listed &) const = default;
    };
    Listed listed()
    {
        Listed r;
        const ListState &l = app().list;
        for (int c = 0; c < l.DirCount; ++c)
            r.names << l.DirList[c].FileName;
        for (int j = 0; j < l.PictCount; ++j) {
            const PictEntry &e = l.PictList[j];
            r.names << e.Folder + e.FileName + u' ' + e.SizeText;
            r.thumbnails << QList<qint64>{e.Cached, e.ThumbTop, e.ThumbLeft, e.ThumbWidth, e.ThumbHeight};
        }
        const SheetState &s = app().sheetState;
        r.sheet = {s.SheetTop, s.SheetNextX, s.SheetRowHeight, s.PicCash.width(), s.PicCash.height()};
        return r;
    }
    void expectIdle()
    {
        EXPECT_FALSE(app().grid.GridBusy);
        EXPECT_FALSE(app().grid.Listing);
        EXPECT_FALSE(app().grid.StopAsked);
        EXPECT_FALSE(app().busy.ListBusy);
        EXPECT_EQ(box_->dialogs().busyDepth, 0);
    }

    QTemporaryDir drive_;
    SlowShare *share_ = nullptr;
    std::unique_ptr<AppSandbox> box_;
    int letGoByEvents = 0;
};

} // namespace

TEST_F(SlowShareTest, EventsRunWhileTheFolderIsListedAndItsPairRead)
{
    // The pair, written by a first visit.
    choose("a");
    settle();
    ASSERT_TRUE(QFile::exists(folderPath("a") + "LvBrows.lvc"));

    for (const QString &part : {folderPath("a"), QStringLiteral("LvBrows.lvc")}) {
        SCOPED_TRACE(part.toStdString());
        letGoByEvents = 0;
        share_->waited = 0;
        share_->onInterfaceThread = 0;
        whileHeld(part);
        ASSERT_TRUE(app().lister().GetDirList(folderPath("a")));
        ASSERT_TRUE(app().sheet().LoadFolderSheet(folderPath("a")));
        EXPECT_GE(share_->waited, 1);
        EXPECT_EQ(share_->onInterfaceThread, 0);
        EXPECT_EQ(letGoByEvents, 1);
        EXPECT_EQ(app().list.PictCount, Pictures);
        expectIdle();
    }
}

TEST_F(SlowShareTest, EventsRunWhileASecondVisitAsksTheDatesOfItsPictures)
{
    choose("a");
    settle();
    choose("b");
    settle();
    // The dates of the pictures, which say whether the pair's thumbnails are fresh.
    whileHeld(folderPath("a") + "a");
    choose("a");
    settle();
    EXPECT_GE(share_->waited, 1);
    EXPECT_EQ(share_->onInterfaceThread, 0);
    EXPECT_EQ(letGoByEvents, 1);
    ASSERT_EQ(app().list.PictCount, Pictures);
    for (int j = 0; j < Pictures; ++j)
        EXPECT_EQ(app().list.PictList[j].Cached, -1) << j;
    EXPECT_TRUE(app().grid.GridDone);
    expectIdle();
}

TEST_F(SlowShareTest, WhatIsListedEqualsAListingLeftAlone)
{
    choose("a");
    settle();
    app().lister().GetDirList(folderPath("a"));
    app().sheet().LoadFolderSheet(folderPath("a"));
    const Listed alone = listed();
    ASSERT_EQ(alone.names.size(), Pictures);
    ASSERT_EQ(alone.thumbnails[0][0], -1);   // from the pair

    // Clicks, a redraw and the sort arrive while the listing and the pair read wait.
    int clicks = 0;
    const auto userActs = [&] {
        app().selection().MouseDown(Qt::LeftButton, 0, 5, 5);
        app().thumbnails().Redraw();
        app().lister().mnuSort();
        ++clicks;
    };
    for (const QString &part : {folderPath("a"), QStringLiteral("LvBrows.lvc")}) {
        SCOPED_TRACE(part.toStdString());
        whileHeld(part, userActs);
        ASSERT_TRUE(app().lister().GetDirList(folderPath("a")));
        ASSERT_TRUE(app().sheet().LoadFolderSheet(folderPath("a")));
        EXPECT_EQ(listed(), alone);
    }
    EXPECT_EQ(letGoByEvents, 2);
    EXPECT_GT(clicks, 0);
    // The redraw asked meanwhile is the drawing that follows.
    app().thumbnails().DrawBrowser();
    EXPECT_EQ(listed(), alone);
    expectIdle();
}

TEST_F(SlowShareTest, APlaceChosenDuringASlowListingWins)
{
    for (const QString &part : {folderPath("a"), QStringLiteral("a/LvBrows.lvc")}) {
        SCOPED_TRACE(part.toStdString());
        if (part.endsWith("lvc")) {
            // The pair of "a" is there now; its read is the slow call.
            choose("a");
            settle();
            ASSERT_TRUE(QFile::exists(folderPath("a") + "LvBrows.lvc"));
            choose("b");
            settle();
        }
        // "b" is chosen while "a" is listed; the listing of "a" never ends while the test waits.
        share_->hold(part);
        bool chosen = false, chosenWhileWaiting = false;
        QTimer later;
        later.setInterval(5);
        QObject::connect(&later, &QTimer::timeout, [&] {
            if (share_->waited > 0 && !chosen) {
                chosen = true;
                chosenWhileWaiting = share_->waiting > 0;
                choose("b");
            }
        });
        share_->waited = 0;
        later.start();
        choose("a");
        settle();
        later.stop();
        EXPECT_TRUE(chosen);
        EXPECT_TRUE(chosenWhileWaiting);
        EXPECT_EQ(nav().placePath(nav().currentPlace()), folderPath("b"));
        ASSERT_EQ(app().list.PictCount, Pictures);
        EXPECT_EQ(app().list.PictList[0].Folder, folderPath("b"));
        EXPECT_TRUE(app().grid.GridDone);
        expectIdle();
        // The read of "a" ends late; nothing of it reaches the list.
        share_->letGo();
        settle();
        EXPECT_EQ(app().list.PictList[0].Folder, folderPath("b"));
    }
}

TEST_F(SlowShareTest, ATabChosenDuringASlowListingShowsTheCompleteList)
{
    choose("b");
    settle();
    bool whileWaiting = false;
    whileHeld(folderPath("a"), [this, &whileWaiting] {
        if (app().window.Tab != tab::Picture) {
            whileWaiting = share_->waiting > 0;
            app().panel().SSTabPanel->setTab(tab::Picture);
        }
    });
    choose("a");
    settle();
    EXPECT_EQ(letGoByEvents, 1);
    EXPECT_TRUE(whileWaiting);
    EXPECT_EQ(app().window.Tab, tab::Picture);
    ASSERT_EQ(app().list.PictCount, Pictures);
    EXPECT_EQ(app().list.CurPict, 0);
    EXPECT_TRUE(app().panel().ToolbarCmd->isEnabled());
    EXPECT_EQ(app().buffer.PicLoad.isNull(), false);
    expectIdle();
}

TEST_F(SlowShareTest, ACloseDuringASlowListingStopsIt)
{
    share_->hold(folderPath("a"));
    QTimer later;
    later.setInterval(5);
    bool closed = false;
    QObject::connect(&later, &QTimer::timeout, [&] {
        if (share_->waited > 0 && !closed)
            closed = true, app().panel().close();
    });
    later.start();
    choose("a");
    settle();
    later.stop();
    EXPECT_TRUE(closed);
    EXPECT_EQ(app().list.PictCount, 0);
    expectIdle();
}
