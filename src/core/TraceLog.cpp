#include "core/TraceLog.h"

#include "core/App.h"
#include "platform/TextCodec.h"

#include <QFile>

namespace lv {

QString TraceLog::path() const { return app_.core.WritableDir + QStringLiteral("/lvlog.txt"); }

void TraceLog::TraceLogLine(const QString &text)
{
    if (!app_.core.TraceOn)
        return;
    app_.processEvents();
    QFile f(path());
    // Opened and closed for every line, so that the file holds every line written before a crash.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(text::encode(text) + "\r\n");
    f.close();
    app_.processEvents();
}

} // namespace lv
