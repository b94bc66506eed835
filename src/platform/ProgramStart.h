#pragma once
// Starting an outside program that runs on by itself.
#include <QString>

namespace lv::programs {

// Starts `program` with `file` as its one argument, never through a shell, so that nothing in
// either path (blanks, quotes, `$(...)`, ';') is read as a command. False when it could not start.
bool startWithFile(const QString &program, const QString &file);

} // namespace lv::programs
