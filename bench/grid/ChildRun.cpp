/*
 * Spawns a program with its standard output on a pipe, collects that output until the pipe closes,
 * then reaps the process for its exit status and memory use. The order matters: waiting first
 * would hang once a child had filled the pipe. The early returns leave ok false.
 */
#include "ChildRun.h"

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace gridbench {

ChildResult runChild(const std::vector<std::string> &argv, bool keepErrors)
{
    ChildResult r;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    if (!keepErrors)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return r;
    }
    char buf[4096];
    // Ends only because the parent has closed its own write end; otherwise read() would go on
    // waiting after the child's exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        r.output.append(buf, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives this in KiB; for a shell it also covers the descendants it waited for, as the
    // largest single process and not a sum.
    r.peakKiB = usage.ru_maxrss;
    // A child ended by a signal counts as failed too.
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

} // namespace gridbench
