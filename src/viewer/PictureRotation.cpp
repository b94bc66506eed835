#include "viewer/PictureRotation.h"

#include "browser/StatusLine.h"
#include "core/App.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "platform/QuarterTurn.h"
#include "sources/GvLink.h"
#include "sources/PictureLoader.h"
#include "viewer/PictureDisplay.h"

namespace lv {

namespace {

TurnDirection turnOf(const QString &direction)
{
    return direction == QLatin1String("L") ? TurnDirection::Left : TurnDirection::Right;
}

} // namespace

void PictureRotation::RotatePicture(const QString &direction)
{
    App &a = app_;
    GvLink &gv = a.gv();
    // A turn turns the whole picture, never a stand-in decoded at its fitted size.
    a.loader().wholeBackup();
    // GvBusy from the start: starting GV lets events run, and so does the turn.
    const GvBusyHold hold(a);
    // 1.
    if (!gv.GvLaunch()) {
        RotateBuiltIn(direction);
        a.display().PDisplay(QStringLiteral("PictureReDraw"));
        // The size shown is the turned one.
        a.status().ShowStatus(a.list.CurPict, StatusDescribe);
        return;
    }
    // 2.
    StatusWindow &w = a.mainWindow().status();
    w.setProgressMaximum(4);
    // 3. The turn starts from the picture shown: the load buffer may since hold a grid cell's.
    const QString shownFolder = a.buffer.BakSourceFolder, shown = a.buffer.BakSource;
    gv.WriteExchange(a.buffer.ImgBak);
    a.processEvents();
    // 4. - 6.
    a.status().ShowStatus(1, StatusProgress);
    gv.GvExecute(QStringLiteral("ClipPaste()"));
    a.status().ShowStatus(2, StatusProgress);
    gv.GvExecute(direction == QLatin1String("L") ? QStringLiteral("Rotate(L)") : QStringLiteral("Rotate(R)"));
    a.status().ShowStatus(3, StatusProgress);
    gv.GvExecute(QStringLiteral("ClipCopy()"));
    // 7. What the exchange holds now: the turned picture, or the unturned one when GV did not answer.
    a.status().ShowStatus(4, StatusProgress);
    a.display().PDisplay(QStringLiteral("ClipboardCopy"));
    // The picture from the exchange is still the one of the list, turned: the status line gives
    // its turned size.
    a.buffer.BakSourceFolder = shownFolder;
    a.buffer.BakSource = shown;
    a.status().ShowStatus(a.list.CurPict, StatusDescribe);
    // 8.
    w.showStatusBar();
}

void PictureRotation::RotateBuiltIn(const QString &direction)
{
    App &a = app_;
    StatusWindow &w = a.mainWindow().status();
    // 1.
    const int oldMaximum = w.progressMaximum();
    const QImage &source = a.buffer.ImgBak;
    // 3.
    w.setProgressMaximum(std::max(1, source.width()));
    w.setProgressValue(0);
    w.showProgressBar();
    a.processEvents();
    // 4. - 5. The whole picture at once, each pixel where the turn puts it.
    const QImage turned = quarterTurn(source, turnOf(direction));
    w.setProgressValue(w.progressMaximum());
    a.buffer.ImgBak = turned;
    // 6.
    w.showStatusBar();
    w.setProgressMaximum(oldMaximum);
}

} // namespace lv
