// The shown picture on the desktop clipboard, pasted by another program as a PNG picture.
#include "AppSandbox.h"

#include "fileops/FileCommands.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// What another program pastes, as xclip gives it; our side must answer while it asks.
QByteArray pasted(const QString &type)
{
    QProcess xclip;
    xclip.start(QStringLiteral(LUMIVUE_XCLIP), {"-selection", "clipboard", "-t", type, "-o"});
    for (QDeadlineTimer deadline(20000); xclip.state() != QProcess::NotRunning && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return xclip.exitCode() == 0 ? xclip.readAllStandardOutput() : QByteArray();
}

} // namespace

TEST(CopyShownPicture, AnotherProgramPastesThePictureLastShown)
{
    AppSandbox box;
    App &app = box.start();
    QImage shown(7, 5, QImage::Format_RGB32);
    shown.fill(QColor(10, 200, 30));
    shown.setPixelColor(6, 4, QColor(250, 0, 120));
    app.buffer.ImgBak = shown;
    // The load buffer holds something else (a message drawn in place of a picture).
    app.buffer.PicLoad = QImage(3, 3, QImage::Format_RGB32);

    app.fileCommands().CopyShownPicture();

    const QImage png = QImage::fromData(pasted(QStringLiteral("image/png")), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), shown);
    // The load buffer now holds the copied picture, as the command puts it there first.
    EXPECT_EQ(app.buffer.PicLoad.size(), shown.size());
}
