/*
 * Declares the adapter that lets code written against FrameWindow read and change the main
 * window's place, size, state and modal state without naming the widget class. It has no state of
 * its own beyond the reference to the panel.
 */
#pragma once
// The main window's FrameWindow over its widgets.
#include "core/FrameWindow.h"

class QScreen;

namespace lv {

class FrmPanel;

class PanelFrameWindow final : public FrameWindow
{
public:
    explicit PanelFrameWindow(FrmPanel &panel) : f_(panel) {}

    double leftTw() const override;
    double topTw() const override;
    double widthTw() const override;
    double heightTw() const override;
    void setWidthTw(double width) override;
    void setHeightTw(double height) override;
    QRect screenFreeArea() const override;
    void setLeftTw(double left) override;
    void setTopTw(double top) override;
    int windowStateVb() const override;
    void setWindowStateVb(int state) override;
    void show() override;
    void close() override;
    QSize screenSize() const override;
    int screenDepth() const override;
    QFont font() const override;
    bool modalShown() const override;
    void cancelModal() override;
    void dropStayOnTop() override;

private:
    const QScreen *screen() const;

    // Not owned: the panel must outlive this object.
    FrmPanel &f_;
};

} // namespace lv
