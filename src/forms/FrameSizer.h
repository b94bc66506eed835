#pragma once
// A window's size is set as its frame's size (decoration included), the way the settings keep
// it; the decoration is only known once a window manager has framed the shown window. Until
// then the size asked for is kept, and given back to the frame as soon as the frame is known,
// so that saving and restoring never adds the decoration again.
#include <QObject>
#include <QSize>
#include <QTimer>

class QWidget;

namespace lv {

class FrameSizer : public QObject
{
public:
    explicit FrameSizer(QWidget &window);

    // The frame's width or height in pixels.
    void setFrameWidth(int pixels);
    void setFrameHeight(int pixels);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize decoration() const;
    void resizeTo(QSize frame);
    void lookForFrame();

    QWidget &window_;
    QSize wanted_{-1, -1};     // components < 0: nothing asked before the frame was known
    QSize set_;                // the client size last set here; another resize drops the wish
    bool frameKnown_ = false;
    QTimer poll_;
    int pollsLeft_ = 0;
};

} // namespace lv
