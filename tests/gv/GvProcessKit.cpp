#include "GvProcessKit.h"

#include "TestEnv.h"
#include "core/App.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace gvtest {

// The static initialiser runs once, so later calls keep the first folder. The object is never
// deleted, so the folder is not removed while something still uses it.
void usePrivateRuntimeFolder()
{
    static QTemporaryDir *dir = [] {
        auto *d = new QTemporaryDir;
        QFile::setPermissions(d->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(d->path()));
        return d;
    }();
    Q_UNUSED(dir);
}

namespace {

const char *standName(Stand s)
{
    switch (s) {
    case Stand::Silent: return "silent";
    case Stand::Hang: return "hang";
    case Stand::Crash: return "crash";
    case Stand::Nonsense: return "nonsense";
    case Stand::Babble: return "babble";
    case Stand::Mute: return "mute";
    case Stand::Slow: return "slow";
    case Stand::Trickle: return "trickle";
    case Stand::Plodding: return "plodding";
    case Stand::RealGv: break;
    }
    return "";
}

// What the app is to find is in place before start(). The mode variable is process-wide, so the
// sandbox prepared last sets it for processes started afterwards.
lv::test::AppSandbox &prepared(lv::test::AppSandbox &box, Stand stand)
{
    usePrivateRuntimeFolder();
    qputenv("LUMIVUE_STANDIN", standName(stand));
    box.putInAppDir(stand == Stand::RealGv ? testenv::binDir() + QStringLiteral("/GV") : QStringLiteral(GV_STANDIN),
                    QStringLiteral("GV"));
    box.putInAppDir(testenv::binDir() + QStringLiteral("/LVGVEXT.TXT"), QStringLiteral("LVGVEXT.TXT"));
    box.start();
    return box;
}

} // namespace

lv::test::SandboxOptions withEvents(bool eventsRun)
{
    lv::test::SandboxOptions o;
    o.nestedEventLoops = eventsRun;
    return o;
}

GvSandbox::GvSandbox(Stand stand, bool eventsRun) : box_(withEvents(eventsRun)) { prepared(box_, stand); }
GvSandbox::GvSandbox(Stand stand, lv::test::SandboxOptions options) : box_(std::move(options)) { prepared(box_, stand); }
GvSandbox::~GvSandbox() = default;

QString quarters(const QString &ext) { return testenv::fixture(QStringLiteral("gv/quarters.") + ext); }

bool showsQuarters(const QImage &p, char turn)
{
    if (p.size() != QSize(16, 16))
        return false;
    // Quarter centres clockwise from the top left, and the colours clockwise from red.
    const QPoint at[] = {{4, 4}, {12, 4}, {12, 12}, {4, 12}};
    const QRgb colour[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 255), qRgb(0, 0, 255)};
    // The shift moves the expected colours along the clockwise list: with 'R' red is looked for at
    // (12, 4), with 'L' at (4, 12).
    const int shift = turn == 'R' ? 1 : turn == 'L' ? 3 : 0;
    for (int i = 0; i < 4; ++i) {
        const QRgb got = p.pixel(at[(i + shift) % 4]);
        const QRgb want = colour[i];
        // Each channel may be off by 48: a red of 207 still passes for 255, 206 does not.
        if (std::abs(qRed(got) - qRed(want)) > 48 || std::abs(qGreen(got) - qGreen(want)) > 48 ||
            std::abs(qBlue(got) - qBlue(want)) > 48)
            return false;
    }
    return true;
}

QString gridOverPictures(GvSandbox &gv, int count, const QString &ext, const std::function<QColor(int)> &colour)
{
    lv::App &a = gv.app();
    lv::FrmPanel &f = a.panel();
    f.placeTw(f.SSTabPanel, 0, 0, 6120, 4920);
    lv::ButtonBar &t = *f.Toolbar;
    t.setValue(t.position(QStringLiteral("pict")), true);
    a.cfg.PictSize = a.grid.CellSize = 100;
    const QString folder = gv.box().scratch() + QStringLiteral("/pics/");
    QDir().mkpath(folder);
    for (int k = 0; k < count; ++k) {
        QImage p(48, 32, QImage::Format_RGB32);
        p.fill(colour(k));
        // EXPECT, since ASSERT needs a function that returns void; after a failed save the
        // remaining pictures are still written.
        EXPECT_TRUE(p.save(folder + QStringLiteral("p%1.").arg(k) + ext)) << k;
    }
    return folder;
}

} // namespace gvtest
