// The close box clicked while the start-up still runs (it lets events run before and while it
// draws the folder on the command line): the unload comes once, and the program's loop, which
// starts after the start-up, ends instead of running on with no window.
#include "AppSandbox.h"
#include "TestFiles.h"

#include "albums/CatalogueState.h"
#include "browser/ListState.h"
#include "core/Shutdown.h"
#include "forms/FrmPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

struct StartUpClose {
    const char *name;
    bool duringTheDrawing;   // else at the first events the start-up lets run, before it draws
};

class CloseDuringStartUp : public ::testing::TestWithParam<StartUpClose>
{
};

TEST_P(CloseDuringStartUp, TheLoopAfterTheStartUpEnds)
{
    SandboxOptions o;
    o.nestedEventLoops = true;
    AppSandbox box(std::move(o));
    const QString folder = box.scratch() + QStringLiteral("/pics/");
    QDir().mkpath(folder);
    for (int k = 0; k < 60; ++k) {
        QImage p(320, 240, QImage::Format_RGB32);
        p.fill(QColor::fromHsv(k * 6, 255, 255));
        ASSERT_TRUE(p.save(folder + QStringLiteral("p%1.bmp").arg(k)));
    }
    App &a = box.app();
    const QString album = box.scratch() + QStringLiteral("/NEW.tmp");
    writeBytes(album, "x");

    bool closed = false;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (closed || !a.hasPanel() || (GetParam().duringTheDrawing && !a.grid.GridBusy))
            return;
        closed = true;
        // A temporary album of the catalogue (filled by the start-up), which the unload removes.
        a.cat.LstTitleList.append({album, CodeTempAlbum});
        a.panel().close();
    });
    closer.start();
    box.start({folder});
    closer.stop();
    ASSERT_TRUE(closed) << "the start-up let no events run";
    a.shutdown().StartUpOver();

    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the loop ran on after the window closed";
    watchdog.stop();
    EXPECT_FALSE(exists(album)) << "no unload";
    if (!GetParam().duringTheDrawing)
        EXPECT_EQ(a.list.PictCount, 0) << "the folder was opened after the window closed";
}

INSTANTIATE_TEST_SUITE_P(Closes, CloseDuringStartUp,
                         ::testing::Values(StartUpClose{"BeforeTheDrawing", false}, StartUpClose{"DuringTheDrawing", true}),
                         [](const ::testing::TestParamInfo<StartUpClose> &info) { return std::string(info.param.name); });

} // namespace
