#pragma once
// A window of the program that is not reached through App: a top-level widget found by its
// object name and class ("HelpWindow"), null when none exists.
#include <QApplication>
#include <QWidget>

namespace lv::test {

template <class Window>
Window *topLevel(const QString &objectName)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(w); window && w->objectName() == objectName)
            return window;
    return nullptr;
}

} // namespace lv::test
