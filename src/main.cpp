#include "core/App.h"
#include "core/Shutdown.h"
#include "forms/PanelWindow.h"
#include "forms/QtDialogs.h"
#include "platform/TerminationSignal.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    lv::AppEnvironment env;
    env.window = lv::makePanelWindow;
    env.dialogs = std::make_unique<lv::QtDialogs>();
    lv::App app(std::move(env));
    // SIGTERM closes the main window as its close box does, so the program ends the normal way;
    // caught from the start, since the start-up itself may draw a folder for long.
    QObject::connect(&lv::TerminationSignal::instance(), &lv::TerminationSignal::requested, &qapp,
                     [&app] { app.shutdown().EndAsked(); });
    app.Main(QApplication::arguments().mid(1));
    app.shutdown().StartUpOver();
    return qapp.exec();
}
