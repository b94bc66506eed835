#include "TestEnv.h"

#include <QDir>

namespace testenv {
QString fixtures() { return QString::fromLocal8Bit(qgetenv("LUMIVUE_FIXTURES")); }
QString fixture(const QString &relative) { return QDir(fixtures()).filePath(relative); }
QString binDir() { return QString::fromLocal8Bit(qgetenv("LUMIVUE_BIN")); }
}
