#pragma once
// The grid's surface and bars without widgets, for decision tests: places and sizes in pixels
// (twips through `twips`), bars that clamp their values as the real ones do and tell `scrolled`
// when their value changes, and a record of what was asked to be repainted.
#include "browser/GridWindow.h"
#include "platform/Twips.h"

#include <QList>
#include <functional>

namespace lv::test {

class FakeGridWindow final : public GridWindow
{
public:
    struct Bar {
        bool shown = false;
        int value = 0;
        int minimum = 0;
        int maximum = 1000;
        int pageStep = 10;
        int singleStep = 10;
        QRect place;   // pixels
    };

    QImage &image() override { return surfaceImage; }
    const QImage &image() const override { return surfaceImage; }
    QImage makeImage(QSize size) const override;
    int scale() const override { return surfaceScale; }
    int imageTop() const override { return top; }
    void setImageTop(int row) override { top = row; }
    QFont font() const override { return captionFont; }
    void repaint() override { repainted << QRect(QPoint(0, 0), size); }
    void repaint(const QRect &rect) override { repainted << rect; }
    std::unique_ptr<PaintPacing> pacePaints() override;

    QPoint surfacePos() const override { return pos; }
    void moveSurface(QPoint to) override { pos = to; }
    QSize surfaceSize() const override { return size; }
    void resizeSurface(QSize to) override { size = to.expandedTo(QSize(0, 0)); }
    QRectF surfaceTw() const override { return twips.fromPixels(QRect(pos, size)); }

    QSize viewportSize() const override { return viewport.size(); }
    QRectF viewportTw() const override { return twips.fromPixels(viewport); }
    void placeViewportTw(const QRectF &place) override { viewport = pixels(place); }
    QRectF tabTw() const override { return twips.fromPixels(tab); }

    void setBarShown(GridBar which, bool shown) override { bar(which).shown = shown; }
    bool barShown(GridBar which) const override { return bar(which).shown; }
    int barValue(GridBar which) const override { return bar(which).value; }
    void setBarValue(GridBar which, int value) override;
    int barMaximum(GridBar which) const override { return bar(which).maximum; }
    void setBarRange(GridBar which, int minimum, int maximum) override;
    void setBarPageStep(GridBar which, int step) override { bar(which).pageStep = step; }
    QRectF barTw(GridBar which) const override { return twips.fromPixels(bar(which).place); }
    void placeBarTw(GridBar which, const QRectF &place) override { bar(which).place = pixels(place); }
    int wheelLines() const override { return lines; }
    int barSingleStep(GridBar which) const override { return bar(which).singleStep; }
    int barPageStep(GridBar which) const override { return bar(which).pageStep; }

    Bar &bar(GridBar which) { return which == GridBar::Vertical ? vertical : horizontal; }
    const Bar &bar(GridBar which) const { return which == GridBar::Vertical ? vertical : horizontal; }

    Twips twips;
    QImage surfaceImage;
    int top = 0;
    int surfaceScale = 1;
    QFont captionFont;
    QPoint pos;
    QSize size;
    QRect viewport{4, 24, 400, 300};
    QRect tab{0, 0, 412, 330};
    Bar vertical, horizontal;
    int lines = 3;
    QList<QRect> repainted;
    int pacingsLive = 0;   // paint pacings held now
    int pacingsTaken = 0;
    // The bars' Change event, as the real window gives it to the grid.
    std::function<void()> scrolled;

private:
    QRect pixels(const QRectF &twipsRect) const;
};

} // namespace lv::test
