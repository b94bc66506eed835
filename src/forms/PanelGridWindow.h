/*
 * Declares the adapter through which grid code draws into an image, moves the surface within its
 * viewport and drives the scroll bars. The image, the positions and the bar values live in the
 * widgets, so a change made to a widget elsewhere is seen at the next call.
 */
#pragma once
// The main window's GridWindow over its widgets: the surface PicBrowser inside PicBrowserContena,
// the bars VScrlBrowser and HScrlBrowser.
#include "browser/GridWindow.h"

class QScrollBar;

namespace lv {

class FrmPanel;

class PanelGridWindow final : public GridWindow
{
public:
    explicit PanelGridWindow(FrmPanel &panel) : f_(panel) {}

    // Refers to the surface's own image, not a copy. Drawing into it does not schedule a paint;
    // repaint() does that.
    QImage &image() override;
    const QImage &image() const override;
    QImage makeImage(QSize size) const override;
    int scale() const override;
    int imageTop() const override;
    void setImageTop(int top) override;
    QFont font() const override;
    void repaint() override;
    void repaint(const QRect &rect) override;
    std::unique_ptr<PaintPacing> pacePaints() override;

    QPoint surfacePos() const override;
    void moveSurface(QPoint pos) override;
    QSize surfaceSize() const override;
    void resizeSurface(QSize size) override;
    QRectF surfaceTw() const override;

    QSize viewportSize() const override;
    QRectF viewportTw() const override;
    void placeViewportTw(const QRectF &place) override;
    QRectF tabTw() const override;

    void setBarShown(GridBar bar, bool shown) override;
    bool barShown(GridBar bar) const override;
    int barValue(GridBar bar) const override;
    void setBarValue(GridBar bar, int value) override;
    int barMaximum(GridBar bar) const override;
    void setBarRange(GridBar bar, int minimum, int maximum) override;
    void setBarPageStep(GridBar bar, int step) override;
    QRectF barTw(GridBar bar) const override;
    void placeBarTw(GridBar bar, const QRectF &place) override;
    int wheelLines() const override;
    int barSingleStep(GridBar bar) const override;
    int barPageStep(GridBar bar) const override;

private:
    // Const and yet gives a bar that can be changed: the constness of this object does not reach
    // through the reference f_.
    QScrollBar &bar(GridBar which) const;
    FrmPanel &f_;
};

} // namespace lv
