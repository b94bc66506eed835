#include "core/App.h"
#include "forms/FrmPanel.h"
#include "platform/TerminationSignal.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    lv::App app;
    app.Main(QApplication::arguments().mid(1));
    // SIGTERM closes the main window as its close box does, so the program ends the normal way.
    if (app.hasPanel())
        QObject::connect(&lv::TerminationSignal::instance(), &lv::TerminationSignal::requested, &app.panel(),
                         [&app] { app.panel().close(); });
    return qapp.exec();
}
