// Starts the GV named on its command line as Lumivue starts it ("/DDE <instance>", ended with this
// process) and is killed at once, before GV has run its first line; GV's process id is printed
// first, for the test to watch.
#include "platform/EndWithThisProcess.h"

#include <QCoreApplication>
#include <QProcess>

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QProcess gv;
    gv.setProgram(QString::fromLocal8Bit(argv[1]));
    gv.setArguments({QStringLiteral("/DDE"), QString::fromLocal8Bit(argv[2])});
    gv.setStandardInputFile(QProcess::nullDevice());
    gv.setStandardOutputFile(QProcess::nullDevice());
    lv::programs::endWithThisProcess(gv);
    gv.start();
    if (!gv.waitForStarted(5000))
        return 1;
    std::printf("%lld\n", static_cast<long long>(gv.processId()));
    std::fflush(stdout);
    std::raise(SIGKILL);
    return 0;
}
