// A second picture load while the grid waits for GV: a folder of PNGs drawn through a GV that
// takes its time over each picture, with events running as in the program, and a double click
// or a command that loads a picture arriving while GV opens the fourth one. The command waits
// for the load (or is refused, as the keys are), and the cache pair holds each picture's own
// thumbnail, as after a drawing left alone.
#include "GvProcessKit.h"

#include "browser/FolderLister.h"
#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/SurfaceWidget.h"
#include "forms/TabPanel.h"
#include "platform/LocalConversation.h"
#include "viewer/FullScreen.h"
#include "viewer/KeyDispatch.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using gvtest::GvSandbox;
using gvtest::Stand;
using namespace lv;

namespace {

constexpr int Pictures = 8;
constexpr int LoadInterrupted = 3;   // the picture GV is opening when the user acts

QColor colourOf(int k) { return QColor(QColor::fromHsv(k * 360 / Pictures, 255, 255).rgb()); }

// The real conversation, telling the test each command it sends.
class WatchedConversation : public LocalConversation
{
public:
    explicit WatchedConversation(std::function<void(const QString &)> seen) : seen_(std::move(seen)) {}
    bool execute(const QString &command) override
    {
        seen_(command);
        return LocalConversation::execute(command);
    }

private:
    std::function<void(const QString &)> seen_;
};

struct Interruption {
    const char *name;
    bool onPictureTab;                        // the grid draws behind the picture tab
    std::function<void(App &)> act;           // what the user does while GV works
    std::function<void(App &)> expectAfter;   // what it did once the load had returned
};

QColor centre(const QImage &p) { return p.pixelColor(p.width() / 2, p.height() / 2); }

class LoadInsideALoad : public ::testing::TestWithParam<Interruption>
{
protected:
    void SetUp() override
    {
        test::SandboxOptions o;
        o.settings = {{"CacheFolder", "1"}, {"TypeExt", "bmp GV-png"}};
        o.nestedEventLoops = true;
        o.conversation = [this] {
            return std::make_unique<WatchedConversation>([this](const QString &command) { seen(command); });
        };
        gv_ = std::make_unique<GvSandbox>(Stand::Plodding, std::move(o));
        folder_ = gridOverPictures(*gv_, Pictures, QStringLiteral("png"), colourOf);
    }

    App &app() { return gv_->app(); }

    void list()
    {
        app().list.ViewKind = int(ViewKindCode::Folder);
        app().lister().GetDirList(folder_);
        app().sheet().LoadFolderSheet(folder_);
    }

    // The thumbnail the cache pair holds for each picture (null for none), read afresh.
    QList<QImage> cachedCells()
    {
        list();
        QList<QImage> out;
        const ListState &l = app().list;
        for (int j = 0; j < l.PictCount; ++j) {
            const PictEntry &e = l.PictList[j];
            out << (e.Cached ? app().sheetState.PicCash.copy(int(e.ThumbLeft), int(e.ThumbTop), e.ThumbWidth, e.ThumbHeight)
                             : QImage());
        }
        return out;
    }

    void removePair()
    {
        QFile::remove(folder_ + QStringLiteral("LvBrows.lvc"));
        QFile::remove(folder_ + QStringLiteral("LvBrows.lvd"));
    }

    void seen(const QString &command)
    {
        if (!act_ || !command.startsWith(QLatin1String("FileOpen(")) ||
            !command.contains(QStringLiteral("p%1.png").arg(LoadInterrupted)))
            return;
        // The user acts while the grid waits for this picture: the event comes in GV's wait.
        QTimer::singleShot(0, app().panel().PicBrowser, std::exchange(act_, nullptr));
    }

    static void letEventsRun(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    std::unique_ptr<GvSandbox> gv_;
    QString folder_;
    std::function<void()> act_;
};

TEST_P(LoadInsideALoad, WaitsForTheLoadAndTheCachePairHoldsEachPicturesOwnThumbnail)
{
    App &a = app();
    // A drawing left alone.
    list();
    a.thumbnails().DrawBrowser();
    const QList<QImage> alone = cachedCells();
    ASSERT_EQ(alone.size(), Pictures);
    for (int k = 0; k < Pictures; ++k)
        ASSERT_EQ(centre(alone[k]), colourOf(k)) << "picture " << k << " of the drawing left alone";
    removePair();

    list();
    a.list.CurPict = 0;
    if (GetParam().onPictureTab)
        a.panel().SSTabPanel->setTab(1);
    bool acted = false;
    act_ = [&] {
        acted = true;
        ASSERT_TRUE(a.busy.GvBusy);
        GetParam().act(a);
    };
    a.thumbnails().DrawBrowser();
    letEventsRun(400);
    ASSERT_TRUE(acted);
    EXPECT_FALSE(a.busy.GvBusy);
    GetParam().expectAfter(a);
    if (a.fullScreen().isOpen())
        a.fullScreen().CloseFullScreen();

    const QList<QImage> cells = cachedCells();
    ASSERT_EQ(cells.size(), Pictures);
    for (int k = 0; k < Pictures; ++k)
        EXPECT_EQ(cells[k], alone[k]) << "picture " << k << ": the cell of colour " << centre(cells[k]).name().toStdString();
}

void shows(App &a, int index)
{
    EXPECT_EQ(a.list.CurPict, index);
    EXPECT_EQ(centre(a.buffer.ImgBak), colourOf(index));
}

void menu(App &a, const char *name) { a.panel().mnu(QLatin1String(name))->trigger(); }

INSTANTIATE_TEST_SUITE_P(
    Commands, LoadInsideALoad,
    ::testing::Values(
        Interruption{"DoubleClick", false,
                     [](App &a) {
                         a.selection().SelectCell(0, ShiftNone);
                         emit a.panel().PicBrowser->doubleClicked();
                     },
                     [](App &a) {
                         EXPECT_EQ(a.panel().SSTabPanel->Tab(), 1);
                         shows(a, 0);
                     }},
        Interruption{"PictureTab", false, [](App &a) { a.panel().SSTabPanel->setTab(1); }, [](App &a) { shows(a, 0); }},
        Interruption{"LastPicture", true, [](App &a) { menu(a, "mnuDispEnd"); }, [](App &a) { shows(a, Pictures - 1); }},
        Interruption{"FirstPicture", true,
                     [](App &a) {
                         a.list.CurPict = 5;
                         menu(a, "mnuDispTop");
                     },
                     [](App &a) { shows(a, 0); }},
        Interruption{"TurnRight", true, [](App &a) { menu(a, "mnuRight"); },
                     [](App &a) {
                         EXPECT_EQ(a.buffer.ImgBak.size(), QSize(32, 48));
                         shows(a, 0);
                     }},
        Interruption{"TurnLeft", true, [](App &a) { menu(a, "mnuLeft"); },
                     [](App &a) { EXPECT_EQ(a.buffer.ImgBak.size(), QSize(32, 48)); }},
        Interruption{"FullScreen", true, [](App &a) { menu(a, "mnuFullScreen"); },
                     [](App &a) {
                         EXPECT_TRUE(a.view.FullScreenOn);
                         shows(a, 0);
                     }},
        // The player's buttons and keys are refused while GV works.
        Interruption{"PlayerButton", true,
                     [](App &a) {
                         ButtonBar &bar = *a.panel().ToolbarCmd;
                         bar.click(bar.position(QStringLiteral("Next")));
                     },
                     [](App &a) { shows(a, 0); }},
        Interruption{"Key", true, [](App &a) { EXPECT_FALSE(a.keyDispatch().KeyDown(71, false)); },   // G: Next
                     [](App &a) { shows(a, 0); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
