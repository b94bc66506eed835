#include "platform/EndWithThisProcess.h"

#include <QProcess>

#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace lv::programs {

void endWithThisProcess(QProcess &process)
{
#ifdef __linux__
    const pid_t parent = ::getpid();
    // Runs in the child after the fork: only calls that are safe there.
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent died before the line above: no signal will come for it.
        if (::getppid() != parent)
            ::_exit(1);
    });
#else
    Q_UNUSED(process);
#endif
}

} // namespace lv::programs
