#include "core/Shutdown.h"

#include "albums/CatalogueState.h"
#include "browser/FolderTree.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "core/FrameWindow.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "core/HelpViewer.h"
#include "core/SettingsStore.h"
#include "fileops/FileCopier.h"
#include "platform/VbError.h"
#include "sources/GvLink.h"
#include "viewer/Player.h"

#include <QCoreApplication>
#include <QTimer>

namespace lv {

void Shutdown::mnuEnd()
{
    if (app_.hasMainWindow())
        app_.mainWindow().frame().close();
}

void Shutdown::EndAsked()
{
    if (startUpOver_) {
        mnuEnd();
        return;
    }
    endAsked_ = true;
    stopWork();
}

void Shutdown::StartUpOver()
{
    startUpOver_ = true;
    // Unloaded inside the start-up: the loop that begins now ends at once.
    if (unloaded_) {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return;
    }
    // From the event loop, so that the close's own end (the loop's quit) has a loop to end.
    if (endAsked_)
        QTimer::singleShot(0, QCoreApplication::instance(), [this] {
            if (app_.hasMainWindow())
                mnuEnd();
            else
                QCoreApplication::quit();
        });
}

bool Shutdown::workRunning() const
{
    return app_.grid.GridBusy || app_.tree.TreeBusy || (app_.hasMainWindow() && app_.mainWindow().frame().modalShown());
}

void Shutdown::stopWork()
{
    if (app_.grid.GridBusy)
        app_.grid.StopAsked = true;
    app_.folderTree().stop();
    app_.copier().stopForTheEnd();
    // An open dialog is answered as its Cancel (or its only button) would answer it.
    if (app_.hasMainWindow())
        app_.mainWindow().frame().cancelModal();
}

void Shutdown::holdBack()
{
    App &a = app_;
    a.player().startTicking(500);
    a.busy.ClosePending = true;
}

bool Shutdown::QueryUnload()
{
    App &a = app_;
    BusyFlags &b = a.busy;
    if (b.GvBusy || b.LhaBusy) {
        // A drawing waits for GV at nearly every tick: stopped now, it ends with GV's answer.
        if (workRunning())
            stopWork();
        holdBack();
        StatusWindow &w = a.mainWindow().status();
        w.showStatusBar();
        w.setSimple(true);
        w.setSimpleText(b.GvBusy ? QStringLiteral("GVの処理終了待ち") : QStringLiteral("Unlhaの処理終了待ち"));
        return false;
    }
    if (workRunning()) {
        // The work below this event ends first; the tick finishes the close once it returned.
        stopWork();
        holdBack();
        return false;
    }
    return true;
}

bool Shutdown::Tick()
{
    App &a = app_;
    if (!a.busy.ClosePending)
        return false;
    if (a.busy.GvBusy || a.busy.LhaBusy)
        return true;
    if (workRunning()) {
        // Asked again: the copy's form refuses to go until its copy has stopped, and a question
        // the stopped work asked meanwhile is answered as the close answers it.
        stopWork();
        return true;
    }
    a.mainWindow().frame().close();
    return true;
}

void Shutdown::Unload()
{
    App &a = app_;
    a.trace(QStringLiteral("Unload"));
    FileSystem &fs = a.fs();
    const auto removeQuietly = [&fs](const QString &path) {
        try {
            if (fs.exists(path))
                fs.removeFile(path);
        } catch (const VbError &) {
            // A file that cannot go stays; the end goes on.
        }
    };
    // 1. Temporary albums and their thumbnail files.
    for (const CodedRow &row : std::as_const(a.cat.LstTitleList)) {
        if (row.code != CodeTempAlbum)
            continue;
        removeQuietly(row.text);
        removeQuietly(row.text + QStringLiteral(".lvc"));
        removeQuietly(row.text + QStringLiteral(".lvd"));
        for (const QString &more : SheetContinuations::existingFiles(a.fs(), row.text))
            removeQuietly(more);
        const QString base = ThumbnailSheet::AlbumBase(row.text);
        if (base != row.text) {
            removeQuietly(base + QStringLiteral(".lvc"));
            removeQuietly(base + QStringLiteral(".lvd"));
            for (const QString &more : SheetContinuations::existingFiles(a.fs(), base))
                removeQuietly(more);
        }
    }
    // 2. GV goes when this program started it.
    if (a.busy.GvStarted)
        a.gv().GvExecute(QStringLiteral("ExitGV()"));
    // 3. The help window.
    a.help().CloseHelp();
    // 4. The settings, when they are saved at every end.
    if (a.cfg.EndSave != 0)
        a.settings().SaveRegster();
    // 5. Every window closes and the run ends; the private TempDir goes with the application.
    a.player().endTicking();
    unloaded_ = true;
    // Qt drops a quit asked before its loop runs: one inside the start-up waits for its end.
    if (startUpOver_)
        QCoreApplication::quit();
}

} // namespace lv
