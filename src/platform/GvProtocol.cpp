#include "platform/GvProtocol.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

namespace lv::gv {

QString ownInstance() { return QString::number(QCoreApplication::applicationPid()); }

bool isValidInstance(const QString &instance)
{
    if (instance.isEmpty() || instance.size() > 32)
        return false;
    for (QChar c : instance)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_')
            return false;
    return true;
}

// Qt takes $XDG_RUNTIME_DIR only when it is ours and private (0700), and otherwise a private
// folder of our own in the temporary folder; "" when neither can be had. Without the variable Qt
// warns at every look-up, and every conversation with GV looks it up: the answer is kept for as
// long as the variable and the folder stay the same.
static QString runtimeFolder()
{
    static QMutex guard;
    static QByteArray keptFor;
    static QString kept;
    const QMutexLocker lock(&guard);
    const QByteArray variable = qgetenv("XDG_RUNTIME_DIR");
    if (kept.isEmpty() || variable != keptFor || !QFileInfo(kept).isDir()) {
        kept = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        keptFor = variable;
    }
    return kept;
}

QString socketPath(const QString &instance)
{
    if (!isValidInstance(instance))
        return {};
    const QString dir = runtimeFolder();
    if (dir.isEmpty())
        return {};
    return dir + QStringLiteral("/lumivue-%1-%2-%3").arg(QLatin1String(Service), QLatin1String(Topic), instance);
}

bool peerIsSameUser(qintptr socketDescriptor)
{
#ifdef SO_PEERCRED
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
#else
    Q_UNUSED(socketDescriptor);
    return true;
#endif
}

QString quotePath(const QString &path)
{
    if (path.contains(u'\n') || path.contains(u'\r'))
        return {};
    QString q = path;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

QImage wirePicture(const QImage &picture)
{
    if (picture.isNull())
        return {};
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QByteArray shapeText(const QImage &wire)
{
    if (wire.isNull())
        return QByteArrayLiteral("0 0 RGB32");
    return QByteArray::number(wire.width()) + ' ' + QByteArray::number(wire.height()) + ' ' +
           (wire.format() == QImage::Format_ARGB32 ? "ARGB32" : "RGB32");
}

namespace {

// A decimal number of at most nine digits without sign or leading zeros; -1 otherwise.
int readSize(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 9 || (digits.size() > 1 && digits.front() == '0'))
        return -1;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

std::optional<PictureShape> parseShape(QByteArrayView text)
{
    const qsizetype a = text.indexOf(' ');
    if (a < 0)
        return std::nullopt;
    const qsizetype b = text.sliced(a + 1).indexOf(' ');
    if (b < 0)
        return std::nullopt;
    PictureShape s;
    s.width = readSize(text.first(a));
    s.height = readSize(text.sliced(a + 1, b));
    const QByteArrayView format = text.sliced(a + 2 + b);
    if (format == "RGB32")
        s.format = QImage::Format_RGB32;
    else if (format == "ARGB32")
        s.format = QImage::Format_ARGB32;
    else
        return std::nullopt;
    if (s.width < 0 || s.height < 0 || (s.width == 0) != (s.height == 0))
        return std::nullopt;
    if (qint64(s.width) * s.height > MostPixels)
        return std::nullopt;
    return s;
}

} // namespace lv::gv
