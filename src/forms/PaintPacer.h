#pragma once
// Paints a window at most once a frame while a long piece of work lets events run after every
// step. Qt merges what was marked dirty meanwhile (cells drawn, the surface moved) into the next
// paint, so a drawing of hundreds of cells costs a paint and a flush to the display a frame
// instead of one a cell; input and timers still run at every step.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace lv {

class PaintPacer : public QObject
{
public:
    static constexpr int FrameMs = 16;

    // Paces `window`'s paints to one every `frameMs` for as long as the pacer lives; a paint it
    // held back is asked for again when it ends.
    explicit PaintPacer(QWidget *window, int frameMs = FrameMs);
    ~PaintPacer() override;
    PaintPacer(const PaintPacer &) = delete;
    PaintPacer &operator=(const PaintPacer &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void askAgain();

    QPointer<QWidget> window_;
    QElapsedTimer painted_;
    QTimer due_;
    int frameMs_;
    bool held_ = false;
};

} // namespace lv
