/*
 * Launches a detached process whose argument list holds just the file.
 */
#include "platform/ProgramStart.h"

#include <QProcess>

namespace lv::programs {

bool startWithFile(const QString &program, const QString &file) { return QProcess::startDetached(program, {file}); }

} // namespace lv::programs
