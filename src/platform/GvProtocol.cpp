#include "platform/GvProtocol.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace lv::gv {

QString socketPath()
{
    QString dir = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        // A private folder of our own, named for the user, never shared with anybody else.
        dir = QDir::tempPath() + QStringLiteral("/lumivue-runtime-%1").arg(::getuid());
        ::mkdir(QFile::encodeName(dir).constData(), 0700);
    }
    return dir + QStringLiteral("/lumivue-%1-%2").arg(QLatin1String(Service), QLatin1String(Topic));
}

QString quotePath(const QString &path)
{
    if (path.contains(u'\n') || path.contains(u'\r'))
        return {};
    QString q = path;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

} // namespace lv::gv
