#pragma once
// Fonts and the painter need a QGuiApplication; the fuzzers run it offscreen.
#include <QGuiApplication>

namespace fuzzing {

inline void ensureGuiApp()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace fuzzing
