// GVs that stall, trickle or answer late: the window keeps answering while Lumivue waits, a GV
// that timed out once costs the drawing no second wait, and a command waits for its "OK".
#include "GvProcessKit.h"
#include "sources/GvLink.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <malloc.h>

using gvtest::GvSandbox;
using gvtest::Stand;

namespace {

const QString CopyFailed = QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞからの絵のｺﾋﾟｰに失敗しました。");

// The longest the event loop went without running a timer of 10 ms, and the most memory the
// heap held meanwhile, while `work` ran.
struct Watch {
    qint64 longestGapMs = 0;
    qint64 mostHeapBytes = 0;
    qint64 elapsedMs = 0;
};

Watch watch(const std::function<void()> &work)
{
    Watch w;
    QElapsedTimer since, total;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        w.longestGapMs = std::max(w.longestGapMs, since.restart());
        const struct mallinfo2 m = ::mallinfo2();
        w.mostHeapBytes = std::max(w.mostHeapBytes, qint64(m.hblkhd + m.uordblks));
    });
    since.start();
    total.start();
    tick.start();
    work();
    w.longestGapMs = std::max(w.longestGapMs, since.elapsed());
    w.elapsedMs = total.elapsed();
    return w;
}

constexpr qint64 LongestGapMs = 250;

} // namespace

TEST(GvStall, TheLaunchProbeOfAMuteGvLetsTheWindowRun)
{
    GvSandbox s(Stand::Mute, true);
    lv::App &app = s.app();
    app.grid.GridBusy = true;
    bool launched = true;
    const Watch w = watch([&] { launched = app.gv().GvLaunch(); });
    EXPECT_FALSE(launched);
    EXPECT_LT(w.longestGapMs, LongestGapMs);
    EXPECT_LT(w.elapsedMs, 8000);
    EXPECT_FALSE(app.busy.GvBusy);
    // Absent for the rest of the drawing.
    const Watch again = watch([&] { app.gv().GvOpen(gvtest::quarters("png")); });
    EXPECT_LT(again.elapsedMs, 500);
    EXPECT_TRUE(s.box().dialogs().texts().isEmpty());
}

// A GV that hangs on a picture, or sends it as a huge one a few bytes at a time: the wait lets
// the window run, allocates nothing for what did not come, and the next picture of the same
// drawing does not wait again.
TEST(GvStall, AGvThatTimedOutCostsTheDrawingOneWait)
{
    for (Stand stand : {Stand::Hang, Stand::Trickle}) {
        SCOPED_TRACE(int(stand));
        GvSandbox s(stand, true);
        lv::App &app = s.app();
        ASSERT_TRUE(app.gv().GvLaunch());
        app.grid.GridBusy = true;
        const qint64 heapBefore = [] { const struct mallinfo2 m = ::mallinfo2(); return qint64(m.hblkhd + m.uordblks); }();
        app.buffer.PicLoad = QImage();
        const Watch first = watch([&] { app.gv().GvOpen(gvtest::quarters("png")); });
        EXPECT_LT(first.longestGapMs, LongestGapMs);
        EXPECT_LT(first.elapsedMs, 7000);
        EXPECT_LT(first.mostHeapBytes - heapBefore, qint64(64) << 20);
        EXPECT_TRUE(app.buffer.PicLoad.isNull());
        EXPECT_EQ(app.gv().GvProcessId(), 0) << "the stalled GV is ended";
        const Watch second = watch([&] { app.gv().GvOpen(gvtest::quarters("webp")); });
        EXPECT_LT(second.elapsedMs, 500);
        EXPECT_EQ(s.box().dialogs().texts(), QStringList{CopyFailed}) << "one message for the drawing";
        EXPECT_FALSE(app.busy.GvBusy);
        // The next drawing tries a GV again.
        app.grid.GridBusy = false;
        EXPECT_TRUE(app.gv().GvLaunch());
    }
}

TEST(GvStall, ACommandWaitsForTheOkOfAGvThatAnswersLate)
{
    GvSandbox s(Stand::Slow, true);
    lv::App &app = s.app();
    ASSERT_TRUE(app.gv().GvLaunch());
    app.gv().GvExecute(QStringLiteral("ShowGV(OFF)"));
    EXPECT_EQ(app.gv().TxtDDE(), QStringLiteral("OK"));
}
