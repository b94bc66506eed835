/*
 * Brings a picture from its source to the screen: show() loads it, backs up the load buffer,
 * resets the viewport, lays the picture out by zoom or fit and then paints it. Each layout step
 * follows one pattern: read the current view's geometry, let the layout functions change it, store
 * the resulting ShownScale and apply the geometry. The menu handlers only change DispSize or Fit
 * and then run the same path with the redraw word. The busy flags ResizeEnabled and ScrollEnabled
 * are off meanwhile, and a reported error turns only the first back on.
 */
#include "viewer/PictureDisplay.h"

#include "browser/StatusLine.h"
#include "core/App.h"
#include "core/CommandWindow.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "platform/VbError.h"
#include "platform/VbMath.h"
#include "sources/FileTypes.h"
#include "sources/PictureLoader.h"
#include "viewer/PictureLayout.h"
#include "viewer/PictureReadAhead.h"
#include "viewer/PictureView.h"
#include "viewer/ViewerWindow.h"
#include "viewer/WholeAfterStandIn.h"

#include <new>

namespace lv {

namespace {

// The statement numbers that the generic message reports.
constexpr int StepLayout = 0;
constexpr int StepPaintFullScreen = 100;
constexpr int StepPaintMain = 110;

constexpr int ZoomPanel = 2;

// A zoom menu item and its factor. Factors are compared with ==, which works because each one in
// the table is an exact binary fraction; a factor such as 0.1 would need more care.
struct ZoomItem {
    const char *name;
    double factor;
};
constexpr ZoomItem ZoomItems[] = {
    {"mnuMag25", 0.25}, {"mnuMag50", 0.5}, {"mnuMag75", 0.75}, {"mnuMag100", 1},
    {"mnuMag150", 1.5}, {"mnuMag200", 2},  {"mnuMag400", 4},
};

const QString ReDrawWord = QStringLiteral("PictureReDraw");

} // namespace

PictureDisplay::PictureDisplay(App &app)
    : app_(app), readAhead_(std::make_unique<PictureReadAhead>(app)), wholeAfter_(std::make_unique<WholeAfterStandIn>(app))
{
}
// Defined here because the unique_ptr members need their complete types for deletion, and the
// header only declares them.
PictureDisplay::~PictureDisplay() = default;

// Both conditions must hold: while the flag is on but no full-screen view has been handed over,
// drawing still goes to the picture tab.
PictureView &PictureDisplay::view()
{
    if (app_.view.FullScreenOn && fullScreen_)
        return *fullScreen_;
    return app_.mainWindow().viewer().pictureView();
}

void PictureDisplay::PDisplay(const QString &source) { show(source, nullptr); }

void PictureDisplay::PDisplay(const PictEntry &entry)
{
    if (FileTypes::CanNameAFile(entry.Folder, entry.FileName)) {
        show(entry.path(), nullptr);
        return;
    }
    // A copy (its strings shared): events may run while it is shown and replace the list.
    const PictEntry unnamed = entry;
    show(QString(), &unnamed);
}

void PictureDisplay::show(const QString &source, const PictEntry *unnamed)
{
    app_.trace(QStringLiteral("PDisplay"));
    int step = StepLayout;
    try {
        app_.busy.ResizeEnabled = false;
        app_.busy.ScrollEnabled = false;
        // The picture shown until now goes once this one shows, on another thread.
        struct ReleaseShown {
            // Copying a QImage only shares its pixels, so this holds the old ones alive while the
            // loader replaces PicLoad. The destructor hands them over when the try block is left,
            // by return or by exception; in the latter case that is before a message box opens.
            QImage picture;
            ~ReleaseShown() { PictureReadAhead::release(std::move(picture)); }
        } shown{app_.buffer.PicLoad};
        // Such a name is never read ahead.
        std::optional<DecodedPicture> ready = unnamed ? std::nullopt : readAhead_->take(source);
        // A big JPEG shown fitted comes reduced at once, and whole when a worker has it.
        if (!ready && !unnamed && source != ReDrawWord)
            ready = wholeAfter_->standIn(source);
        if (unnamed)
            app_.loader().PicLoad(*unnamed, LoadPurpose::Viewing);
        else
            app_.loader().PicLoad(source, LoadPurpose::Viewing, ready ? &*ready : nullptr);
        LoadBuffer &buffer = app_.buffer;
        // Reached only when the load has not thrown, so after a thrown error the Bak fields still
        // describe the picture before.
        buffer.ImgBak = buffer.PicLoad;
        buffer.BakSourceFolder = buffer.SourceFolder;
        buffer.BakSource = buffer.Source;
        buffer.BakTextKey = buffer.TextKey;
        buffer.BakStandInKey = buffer.StandInKey;
        buffer.BakStandInFor = buffer.StandInFor;
        app_.view.PictPending = false;

        PictureView &v = view();
        v.clearSurface();
        PictureViewGeometry g = v.geometry();
        // The bars must be gone and the viewport widened before the layout below: the fits measure
        // the viewport through a fresh frame(), and the zoom layout switches bars on but not off.
        layout::resetViewport(g, v.frame());
        v.apply(g);

        app_.trace(QStringLiteral(" DispSize:") + vb::singleText(float(app_.view.DispSize)));
        app_.trace(QStringLiteral(" pw:") + QString::number(buffer.PicLoad.width()));
        app_.trace(QStringLiteral(" ph:") + QString::number(buffer.PicLoad.height()));

        if (buffer.holdsText()) {
            // A message is read, not looked at: neither the zoom nor a fit scales it.
            textLayout();
        } else {
            switch (app_.view.Fit) {
            case FitMode::BigOnly: FitBigOnly(); break;
            case FitMode::Frame: FitToFrame(); break;
            case FitMode::None: ZoomLayout(true); break;
            }
        }

        // From here a generic error reports 100 or 110; an error in loading or layout reports 0.
        step = v.isFullScreen() ? StepPaintFullScreen : StepPaintMain;
        v.showPicture(buffer.PicLoad);
        wholeAfter_->shown();
        app_.busy.ResizeEnabled = true;
        app_.busy.ScrollEnabled = true;
        if (unnamed || source != ReDrawWord)
            app_.status().ShowStatus(app_.list.CurPict, StatusDescribe);
        else
            ShowZoomText();
        return;
    } catch (const VbError &e) {
        if (e.is(ErrNo::OutOfMemory))
            app_.dialogs().ok(QStringLiteral("ﾒﾓﾘ不足です。ﾌｧｲﾙが異常の可能性があります。"));
        else if (e.is(ErrNo::Overflow))
            app_.dialogs().ok(QStringLiteral("ｵｰﾊﾞｰﾌﾛｰが起きました。ﾌｧｲﾙの表示が出来ません。"));
        else
            app_.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬPDisplayでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(e.number()) +
                              QStringLiteral(" ｴﾗｰ行:") + QString::number(step));
    } catch (const std::bad_alloc &) {
        app_.dialogs().ok(QStringLiteral("ﾒﾓﾘ不足です。ﾌｧｲﾙが異常の可能性があります。"));
    }
    // The scroll bars stay off until the next picture is shown in full.
    app_.busy.ResizeEnabled = true;
}

void PictureDisplay::ZoomLayout(bool newPicture)
{
    PictureView &v = view();
    PictureViewGeometry g = v.geometry();
    app_.view.ShownScale = layout::zoomLayout(g, v.frame(), app_.buffer.Width, app_.buffer.Height, newPicture,
                                              app_.view.DispSize, app_.view.ShownScale);
    v.apply(g);
}

// Passes a factor of 1 as for a new picture, so ShownScale becomes 1 and the zoom text reads 100%,
// while DispSize and Fit keep the user's choice for the next picture.
void PictureDisplay::textLayout()
{
    PictureView &v = view();
    PictureViewGeometry g = v.geometry();
    app_.view.ShownScale = layout::zoomLayout(g, v.frame(), app_.buffer.Width, app_.buffer.Height, true, 1, app_.view.ShownScale);
    v.apply(g);
}

void PictureDisplay::FitToFrame()
{
    PictureView &v = view();
    PictureViewGeometry g = v.geometry();
    app_.view.ShownScale = layout::fitToFrame(g, v.frame(), app_.buffer.Width, app_.buffer.Height);
    v.apply(g);
}

// ShownScale may end below DispSize, which stays untouched: a smaller picture shown next gets the
// full zoom again.
void PictureDisplay::FitBigOnly()
{
    PictureView &v = view();
    PictureViewGeometry g = v.geometry();
    app_.view.ShownScale = layout::fitBigOnly(g, v.frame(), app_.buffer.Width, app_.buffer.Height, app_.view.DispSize);
    v.apply(g);
}

void PictureDisplay::ShowZoomText()
{
    StatusWindow &status = app_.mainWindow().status();
    // The text is read back and its old suffix replaced, so repeated calls do not pile up
    // suffixes: "a.jpg [100%]" at a scale of 0.5 becomes "a.jpg [50%]".
    status.setPanelText(ZoomPanel, layout::withZoomSuffix(status.panelText(ZoomPanel), app_.view.ShownScale));
}

void PictureDisplay::UncheckZoomMenu(double factor)
{
    for (const ZoomItem &item : ZoomItems)
        if (item.factor == factor)
            app_.mainWindow().commands().setMenuChecked(QLatin1String(item.name), false);
}

void PictureDisplay::ScrollChanged()
{
    PictureView &v = view();
    // Taken before the ScrollEnabled check, so that values set by a layout are used up here.
    // Otherwise the user's next move of one bar would report the other as changed too.
    const PictureView::BarChanges changed = v.takeBarChanges();
    if (!app_.busy.ScrollEnabled)
        return;
    const PictureViewGeometry g = v.geometry();
    double left = g.left;
    double top = g.top;
    // Only a bar that moved sets its position; the other direction keeps its exact twips instead
    // of being rounded to a thousandth of the range.
    if (changed.horizontal)
        left = layout::scrollPosition(g.viewportWidth, g.width, g.hBar.value);
    if (changed.vertical)
        top = layout::scrollPosition(g.viewportHeight, g.height, g.vBar.value);
    if (changed.horizontal || changed.vertical)
        v.moveSurface(left, top);
}

void PictureDisplay::mnuMag(double factor)
{
    // The old item has to be unchecked before DispSize is overwritten, because that value is what
    // finds it.
    UncheckZoomMenu(app_.view.DispSize);
    app_.view.DispSize = factor;
    for (const ZoomItem &item : ZoomItems)
        if (item.factor == factor)
            app_.mainWindow().commands().setMenuChecked(QLatin1String(item.name), true);
    PDisplay(ReDrawWord);
}

void PictureDisplay::mnuMaxHold() { chooseFit(FitMode::BigOnly); }

void PictureDisplay::mnuSizeHold() { chooseFit(FitMode::Frame); }

void PictureDisplay::chooseFit(FitMode mode)
{
    // The two fits exclude each other; the one in force is turned off by its own item.
    app_.view.Fit = app_.view.Fit == mode ? FitMode::None : mode;
    ShowFit();
    PDisplay(ReDrawWord);
}

void PictureDisplay::ShowFit()
{
    CommandWindow &c = app_.mainWindow().commands();
    c.setMenuChecked(QStringLiteral("mnuMaxHold"), app_.view.Fit == FitMode::BigOnly);
    c.setMenuChecked(QStringLiteral("mnuSizeHold"), app_.view.Fit == FitMode::Frame);
}

void PictureDisplay::mnuReDraw() { PDisplay(ReDrawWord); }

} // namespace lv
