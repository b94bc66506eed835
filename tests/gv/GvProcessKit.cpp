#include "GvProcessKit.h"

#include "TestEnv.h"

#include <QDir>
#include <QTemporaryDir>

namespace gvtest {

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
    const int shift = turn == 'R' ? 1 : turn == 'L' ? 3 : 0;
    for (int i = 0; i < 4; ++i) {
        const QRgb got = p.pixel(at[(i + shift) % 4]);
        const QRgb want = colour[i];
        if (std::abs(qRed(got) - qRed(want)) > 48 || std::abs(qGreen(got) - qGreen(want)) > 48 ||
            std::abs(qBlue(got) - qBlue(want)) > 48)
            return false;
    }
    return true;
}

} // namespace gvtest
