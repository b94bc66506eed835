// The close box clicked while the grid is drawn, once while a cell of the built-in reader is
// drawn and once while GV opens a picture: the close waits for the drawing to stop, the end
// follows with its unload (GV told to go), and the program's objects go without one reaching
// another that has gone (under the sanitizers, such a reach is reported).
#include "GvProcessKit.h"

#include "albums/CatalogueState.h"
#include "browser/FolderLister.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "sources/GvLink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using gvtest::GvSandbox;
using gvtest::Stand;
using namespace lv;

namespace {

struct CloseCase {
    const char *name;
    const char *ext;   // bmp: the built-in reader; png: GV
    bool inGvLoad;     // the close comes while GV opens a picture
};

class CloseDuringLoad : public ::testing::TestWithParam<CloseCase>
{
protected:
    void SetUp() override
    {
        test::SandboxOptions o;
        o.settings = {{"TypeExt", "bmp GV-png"}};
        o.nestedEventLoops = true;
        gv_ = std::make_unique<GvSandbox>(Stand::RealGv, std::move(o));
        App &a = gv_->app();
        folder_ = gridOverPictures(*gv_, 40, QLatin1String(GetParam().ext), [](int k) { return QColor::fromHsv(k * 9, 255, 255); });
        album_ = a.core.TempDir + QStringLiteral("/NEW.tmp");
        QFile out(album_);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        a.cat.LstTitleList.append({album_, CodeTempAlbum});
    }

    std::unique_ptr<GvSandbox> gv_;
    QString folder_;
    QString album_;
};

TEST_P(CloseDuringLoad, TheCloseWaitsForTheDrawingAndTheEndFollows)
{
    App &a = gv_->app();
    if (GetParam().inGvLoad)
        ASSERT_TRUE(a.gv().GvLaunch());
    a.list.ViewKind = int(ViewKindCode::Folder);
    a.lister().GetDirList(folder_);
    bool closed = false;
    bool gvBusyAtClose = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (closed || !a.grid.GridBusy || (GetParam().inGvLoad && !a.busy.GvBusy))
            return;
        closed = true;
        gvBusyAtClose = a.busy.GvBusy;
        a.panel().close();
    });
    watch.start();
    a.thumbnails().DrawBrowser();
    watch.stop();
    ASSERT_TRUE(closed) << "the drawing ended before the close came";
    EXPECT_EQ(gvBusyAtClose, GetParam().inGvLoad);
    EXPECT_TRUE(QFile::exists(album_)) << "the end came inside the drawing";

    // The tick after the drawing returned ends the program.
    const QDeadlineTimer deadline(5000);
    while (QFile::exists(album_) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(QFile::exists(album_));
    if (GetParam().inGvLoad) {
        const QDeadlineTimer gone(3000);
        while (a.gv().GvProcessId() != 0 && !gone.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(a.gv().GvProcessId(), 0) << "GV was not told to go";
    }
    gv_.reset();
}

INSTANTIATE_TEST_SUITE_P(Drawings, CloseDuringLoad,
                         ::testing::Values(CloseCase{"BuiltIn", "bmp", false}, CloseCase{"InGv", "png", true}),
                         [](const ::testing::TestParamInfo<CloseCase> &info) { return std::string(info.param.name); });

} // namespace
