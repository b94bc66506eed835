/*
 * Forwards the grid's requests to the panel's widgets: the drawing surface, its viewport, the tab
 * panel and the two scroll bars. Nothing is cached here, so a getter reads the widget's present
 * state. Methods ending in Tw go through the panel's geometryTw and placeTw, while surfacePos,
 * surfaceSize and viewportSize give the widgets' own pixel values. Calls about a scroll bar choose
 * their widget through bar().
 */
#include "forms/PanelGridWindow.h"

#include "forms/FrmPanel.h"
#include "forms/PaintPacer.h"
#include "forms/SurfaceWidget.h"
#include "forms/TabPanel.h"

#include <QApplication>
#include <QScrollBar>

namespace lv {

namespace {

// Ties a PaintPacer's life to the object that pacePaints() hands out: the pacer ends when the
// caller lets the object go.
class PanelPaintPacing final : public PaintPacing
{
public:
    explicit PanelPaintPacing(QWidget *window) : pacer_(window) {}

private:
    PaintPacer pacer_;
};

} // namespace

QScrollBar &PanelGridWindow::bar(GridBar which) const
{
    return which == GridBar::Vertical ? *f_.VScrlBrowser : *f_.HScrlBrowser;
}

QImage &PanelGridWindow::image() { return f_.PicBrowser->image; }
const QImage &PanelGridWindow::image() const { return f_.PicBrowser->image; }
QImage PanelGridWindow::makeImage(QSize size) const { return f_.PicBrowser->makeImage(size); }
int PanelGridWindow::scale() const { return f_.PicBrowser->scale(); }
int PanelGridWindow::imageTop() const { return f_.PicBrowser->imageTop; }
void PanelGridWindow::setImageTop(int top) { f_.PicBrowser->imageTop = top; }
QFont PanelGridWindow::font() const { return f_.PicBrowser->font(); }
// update() queues a paint for the event loop instead of painting at once, so several calls in a
// row may end in a single paint.
void PanelGridWindow::repaint() { f_.PicBrowser->update(); }
void PanelGridWindow::repaint(const QRect &rect) { f_.PicBrowser->update(rect); }
std::unique_ptr<PaintPacing> PanelGridWindow::pacePaints() { return std::make_unique<PanelPaintPacing>(f_.window()); }

QPoint PanelGridWindow::surfacePos() const { return f_.PicBrowser->pos(); }
void PanelGridWindow::moveSurface(QPoint pos) { f_.PicBrowser->move(pos); }
QSize PanelGridWindow::surfaceSize() const { return f_.PicBrowser->size(); }
void PanelGridWindow::resizeSurface(QSize size) { f_.PicBrowser->resize(size); }
QRectF PanelGridWindow::surfaceTw() const { return f_.geometryTw(f_.PicBrowser); }

QSize PanelGridWindow::viewportSize() const { return f_.PicBrowserContena->size(); }
QRectF PanelGridWindow::viewportTw() const { return f_.geometryTw(f_.PicBrowserContena); }

void PanelGridWindow::placeViewportTw(const QRectF &place)
{
    f_.placeTw(f_.PicBrowserContena, place.left(), place.top(), place.width(), place.height());
}

QRectF PanelGridWindow::tabTw() const { return f_.geometryTw(f_.SSTabPanel); }

void PanelGridWindow::setBarShown(GridBar which, bool shown) { bar(which).setVisible(shown); }
// isHidden() asks about the bar alone; isVisible() would also be false whenever a parent is
// hidden.
bool PanelGridWindow::barShown(GridBar which) const { return !bar(which).isHidden(); }
int PanelGridWindow::barValue(GridBar which) const { return bar(which).value(); }
void PanelGridWindow::setBarValue(GridBar which, int value) { bar(which).setValue(value); }
int PanelGridWindow::barMaximum(GridBar which) const { return bar(which).maximum(); }
// Qt pulls the value into the new range: a bar at 500 given the range 0 to 300 moves to 300 and
// signals the change.
void PanelGridWindow::setBarRange(GridBar which, int minimum, int maximum) { bar(which).setRange(minimum, maximum); }
void PanelGridWindow::setBarPageStep(GridBar which, int step) { bar(which).setPageStep(step); }
QRectF PanelGridWindow::barTw(GridBar which) const { return f_.geometryTw(&bar(which)); }

void PanelGridWindow::placeBarTw(GridBar which, const QRectF &place)
{
    f_.placeTw(&bar(which), place.left(), place.top(), place.width(), place.height());
}

int PanelGridWindow::wheelLines() const { return QApplication::wheelScrollLines(); }

int PanelGridWindow::barSingleStep(GridBar which) const { return bar(which).singleStep(); }
int PanelGridWindow::barPageStep(GridBar which) const { return bar(which).pageStep(); }

} // namespace lv
