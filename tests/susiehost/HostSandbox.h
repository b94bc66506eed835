#pragma once
// An application sandbox whose AppDir holds the plug-ins a test chooses: the shipped ones and the
// fakes of this folder under any of the thirteen file names. It records the fakes' calls.
#include "AppSandbox.h"
#include "sources/SusieHost.h"

#include <QColor>
#include <QImage>
#include <QStringList>

namespace lv::test {

class HostSandbox
{
public:
    explicit HostSandbox(bool withShippedPlugins = false, bool withUnlha = false);
    ~HostSandbox();

    // Copies the fake `variant` (plain, jpeg, jpegv6, many, no_get_picture, broken_extensions)
    // into AppDir as `fileName`.
    void installFake(const QString &variant, const QString &fileName);
    App &start(const QStringList &arguments = {});

    App &app() { return sandbox_.app(); }
    ScriptedDialogs &dialogs() { return sandbox_.dialogs(); }
    SusieHost &host();

    QString scratch() const { return sandbox_.scratch(); }
    // A picture of the fakes' format in the scratch folder, behind `headerBytes` bytes of filler.
    QString fakePicture(const QString &name, int width, int height, QRgb colour, int flags = 0, int headerBytes = 0);
    // A copy of `source` in the scratch folder, behind `headerBytes` bytes of filler.
    QString scratchCopy(const QString &source, const QString &name, int headerBytes = 0);
    // The fakes' calls since the last look, as "<file name> <entry> <len>".
    QStringList takeCalls();
    QStringList traceLines();
    // What the load buffer shows for a message drawn in place of a picture.
    QImage messageImage(const QString &text);

private:
    AppSandbox sandbox_;
    QString logPath_;
};

// The image as 32-bit RGB, so that pictures of any depth compare pixel by pixel.
QImage rgb32(const QImage &image);

} // namespace lv::test
