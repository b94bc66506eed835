#pragma once
// A child program that must not outlive this process (GV serves only the Lumivue that started it).
class QProcess;

namespace lv::programs {

// Makes the program `process` starts end when this process ends, also when this process dies
// before that program has run its first line: the parent-death signal (SIGTERM) is asked in the
// child between fork and exec, and a child whose parent is already gone ends there. Call before
// start().
void endWithThisProcess(QProcess &process);

} // namespace lv::programs
