// GV, Lumivue's helper viewer.
//   GV /DDE <instance>   serves the conversation of the Lumivue with that instance, windowless
//                        until asked to show itself
//   GV /LIST <file>      writes the list of the formats it reads (LVGVEXT.TXT)
//   GV <picture>         shows the picture in a window of its own
#include "FormatList.h"
#include "GvServer.h"
#include "GvViewer.h"
#include "platform/GvProtocol.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <csignal>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

int writeFormatList(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(gv::formatListText()) < 0 || !out.commit())
        return 1;
    return 0;
}

int serve(QApplication &app, const QString &instance)
{
#ifdef __linux__
    // A GV whose Lumivue is gone has no one to serve.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    app.setQuitOnLastWindowClosed(false);
    gv::GvViewer viewer;
    gv::GvServer server(viewer);
    switch (server.listen(instance)) {
    case gv::GvServer::Start::AlreadyServed:
        return 0;
    case gv::GvServer::Start::Failed:
        return 1;
    case gv::GvServer::Start::Serving:
        break;
    }
    QObject::connect(&viewer, &gv::GvViewer::exitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "/LIST") == 0)
        return writeFormatList(argc, argv);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("GV"));
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1].compare(QLatin1String(lv::gv::ServeArgument), Qt::CaseInsensitive) == 0) {
        const QString instance = args.size() >= 3 ? args[2] : lv::gv::ownInstance();
        return lv::gv::isValidInstance(instance) ? serve(app, instance) : 2;
    }
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: GV /DDE <instance> | GV <picture>\n";
        return 2;
    }
    gv::GvViewer viewer;
    viewer.openAndShow(args[1]);
    return app.exec();
}
