// A Lumivue killed just after it started GV, before GV's first line ran: GV ends with it instead
// of serving no one for ever.
#include "GvProcessKit.h"
#include "TestEnv.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Running, and not a zombie left for whoever reaps orphans.
bool alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.size() > close + 2 && line[close + 2] != 'Z';
}

TEST(GvOrphan, AGvWhoseLumivueDiedAsItStartedEnds)
{
    gvtest::usePrivateRuntimeFolder();
    for (int run = 0; run < 3; ++run) {
        QProcess parent;
        parent.start(QStringLiteral(GV_DYING_PARENT),
                     {testenv::binDir() + QStringLiteral("/GV"), QStringLiteral("orphan%1").arg(run)});
        ASSERT_TRUE(parent.waitForFinished(10000));
        bool ok = false;
        const qint64 gv = parent.readAllStandardOutput().trimmed().toLongLong(&ok);
        ASSERT_TRUE(ok && gv > 0) << "GV did not start";
        const QDeadlineTimer deadline(5000);
        while (alive(gv) && !deadline.hasExpired())
            QThread::msleep(20);
        const bool lingers = alive(gv);
        if (lingers)
            ::kill(pid_t(gv), SIGKILL);
        EXPECT_FALSE(lingers) << "GV " << gv << " ran on after its Lumivue died";
    }
}

} // namespace
