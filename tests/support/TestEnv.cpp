#include "TestEnv.h"

#include <QDir>

namespace testenv {
namespace {
// The environment may point elsewhere (a test run against an installed copy); else the build's own.
QString fromEnv(const char *name, const char *builtIn)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString::fromUtf8(builtIn) : QString::fromLocal8Bit(v);
}
} // namespace

QString fixtures() { return fromEnv("LUMIVUE_FIXTURES", LUMIVUE_FIXTURES_DIR); }
QString fixture(const QString &relative) { return QDir(fixtures()).filePath(relative); }
QString binDir() { return fromEnv("LUMIVUE_BIN", LUMIVUE_BIN_DIR); }
}
