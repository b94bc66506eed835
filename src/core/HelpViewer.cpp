/*
 * Turns a topic number into an anchor of the help file and has the main window's help window show
 * it there.
 */
#include "core/HelpViewer.h"

#include "core/App.h"
#include "core/FrameWindow.h"
#include "core/HelpWindow.h"
#include "core/MainWindow.h"

#include <QFileInfo>

namespace lv {

QString HelpViewer::helpFile() const { return app_.core.AppDir + QStringLiteral("/lumivue.hlp"); }

// Topic 3 gives "topic3"; 1 or less gives the empty string, which ShowHelp takes as the contents.
QString HelpViewer::topicAnchor(int topic) { return topic <= 1 ? QString() : QStringLiteral("topic") + QString::number(topic); }

void HelpViewer::ShowHelp(int topic)
{
    const QString file = helpFile();
    if (!QFileInfo(file).isFile()) {
        app_.dialogs().ok(file + QStringLiteral("が見つかりません。"), MsgIcon::Exclamation);
        return;
    }
    const QString anchor = topicAnchor(topic);
    // The contents have no fragment but still a scroll target, since the kept window may stand at
    // another topic.
    app_.mainWindow().help().show(file, anchor, anchor.isEmpty() ? QStringLiteral("contents") : anchor);
}

void HelpViewer::CloseHelp()
{
    // Without a main window there is no help window to close.
    if (app_.hasMainWindow())
        app_.mainWindow().help().close();
}

void HelpViewer::KeepNotTopmost()
{
    // The main window never stays above the dialogs.
    if (app_.hasMainWindow())
        app_.mainWindow().frame().dropStayOnTop();
}

} // namespace lv
