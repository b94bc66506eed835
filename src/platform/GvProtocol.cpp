#include "platform/GvProtocol.h"

#include <QStandardPaths>

namespace lv::gv {

QString socketPath()
{
    // Qt takes $XDG_RUNTIME_DIR only when it is ours and private (0700), and otherwise a private
    // folder of our own in the temporary folder; "" when neither can be had.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        return {};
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
