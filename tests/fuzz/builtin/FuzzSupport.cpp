#include "FuzzSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

// Fontconfig keeps its caches where the leak checker cannot see them.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libfreetype.so\n";
}

namespace fuzzing {

void ensureGuiApp()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    QImage warmUp(64, 32, QImage::Format_RGB32);
    QPainter painter(&warmUp);
    painter.drawText(QPointF(2, 20), QStringLiteral(u"Ag日本"));
}

} // namespace fuzzing
