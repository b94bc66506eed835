/*
 * Prepares an application folder with chosen plug-ins, starts the application on it and gives a
 * test the means to see what the plug-ins and the host did. Fakes have to be installed before the
 * start, because the host probes the folder then. Their picture calls come back through a log
 * file: the constructor names it in an environment variable, the fakes append to it, and takeCalls
 * reads and removes it. The variable belongs to the whole process, so sandboxes alive at the same
 * time would share one log.
 */
#include "HostSandbox.h"

#include "core/TraceLog.h"
#include "platform/TextCodec.h"
#include "sources/PictureLoader.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace lv::test {

namespace {
SandboxOptions optionsWith(bool shippedPlugins, bool unlha)
{
    SandboxOptions options;
    options.withPlugins = shippedPlugins;
    options.withUnlha = unlha;
    return options;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure too, since write returns the number of bytes it took.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
} // namespace

HostSandbox::HostSandbox(bool withShippedPlugins, bool withUnlha)
    : sandbox_(optionsWith(withShippedPlugins, withUnlha)), logPath_(QDir(sandbox_.scratch()).filePath(QStringLiteral("calls.log")))
{
    qputenv("SUSIEHOST_FAKE_LOG", QFile::encodeName(logPath_));
}

HostSandbox::~HostSandbox() { qunsetenv("SUSIEHOST_FAKE_LOG"); }

void HostSandbox::installFake(const QString &variant, const QString &fileName)
{
    const QString source = QStringLiteral(SUSIEHOST_FAKE_DIR "/") + variant + QStringLiteral(".spi");
    if (!QFile::exists(source))
        qFatal("fake plug-in %s was not built", qPrintable(source));
    sandbox_.putInAppDir(source, fileName);
}

App &HostSandbox::start(const QStringList &arguments) { return sandbox_.start(arguments); }

SusieHost &HostSandbox::host() { return app().susie(); }

QString HostSandbox::fakePicture(const QString &name, int width, int height, QRgb colour, int flags, int headerBytes)
{
    // The filler holds no magic, so with 128 header bytes a fake rejects offset 0 and accepts
    // offset 128.
    QByteArray bytes(headerBytes, 'H');
    bytes += "FAKE";
    char number[4];
    qToLittleEndian<qint32>(width, number);
    bytes.append(number, 4);
    qToLittleEndian<qint32>(height, number);
    bytes.append(number, 4);
    bytes.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour))).append(char(flags));
    const QString path = QDir(sandbox_.scratch()).filePath(name);
    writeFile(path, bytes);
    return path;
}

QString HostSandbox::scratchCopy(const QString &source, const QString &name, int headerBytes)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(source));
    const QString path = QDir(sandbox_.scratch()).filePath(name);
    writeFile(path, QByteArray(headerBytes, 'H') + in.readAll());
    return path;
}

QStringList HostSandbox::takeCalls()
{
    QFile f(logPath_);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The log ends in a newline; skipping empty parts drops the blank entry after it.
    const QStringList calls = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    f.close();
    // The fakes open the log in append mode, so the next call creates it afresh and a later look
    // sees new calls only.
    f.remove();
    return calls;
}

QStringList HostSandbox::traceLines()
{
    QFile f(sandbox_.app().traceLog().path());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return text::lines(text::decode(f.readAll()));
}

QImage HostSandbox::messageImage(const QString &text)
{
    // ShowText draws into the load buffer itself, so its picture is put back afterwards.
    const QImage kept = app().buffer.PicLoad;
    app().loader().ShowText(text);
    const QImage drawn = app().buffer.PicLoad;
    app().buffer.PicLoad = kept;
    return drawn;
}

QImage rgb32(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

} // namespace lv::test
