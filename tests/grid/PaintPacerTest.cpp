// The window's paints paced to one a frame while work lets events run: what was marked meanwhile
// is held, merged and painted in one go, within the frame or when the pacing ends, so the screen
// never keeps a stale part. What the screen shows is read back from the window's backing store.
#include "forms/PaintPacer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using namespace lv;

namespace {

// A window that shows its picture and counts its paints.
class Canvas : public QWidget
{
public:
    Canvas()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        picture.fill(Qt::white);
        resize(picture.size());
    }
    void paintArea(const QRect &r, const QColor &c)
    {
        QPainter(&picture).fillRect(r, c);
        update(r);
    }
    QImage shown() const { return screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32); }

    QImage picture{120, 80, QImage::Format_RGB32};
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        ++paints;
        QPainter(this).drawImage(e->rect().topLeft(), picture, e->rect());
    }
};

class Pacing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        canvas.show();
        waitFor([this] { return canvas.paints > 0; });
        ASSERT_GT(canvas.paints, 0);
    }
    // Lets events run until `done`, for at most five seconds.
    template <class Done> static void waitFor(Done done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    static void runEvents(int times)
    {
        for (int i = 0; i < times; ++i)
            QApplication::processEvents();
    }
    Canvas canvas;
};

const QRect Left(0, 0, 60, 80), Right(60, 0, 60, 80), Middle(50, 30, 20, 20);

} // namespace

TEST_F(Pacing, WhatIsMarkedWithinAFrameIsPaintedOnceWhenThePacingEnds)
{
    int paints = canvas.paints;
    {
        const PaintPacer pacer(&canvas, 60 * 1000);
        canvas.paintArea(Left, Qt::red);
        runEvents(3);
        EXPECT_EQ(canvas.paints, ++paints) << "the first paint of a frame is not held";
        canvas.paintArea(Right, Qt::blue);
        runEvents(3);
        canvas.paintArea(Middle, Qt::green);
        runEvents(3);
        EXPECT_EQ(canvas.paints, paints) << "within the frame nothing more is painted";
        EXPECT_EQ(canvas.shown().pixelColor(Right.center()), QColor(Qt::white));
    }
    runEvents(3);
    EXPECT_EQ(canvas.paints, paints + 1) << "what was held is painted in one go";
    EXPECT_EQ(canvas.shown(), canvas.picture);
}

TEST_F(Pacing, AHeldPaintComesWithinItsFrameWhileEventsRun)
{
    const PaintPacer pacer(&canvas, 40);
    canvas.paintArea(Left, Qt::red);
    runEvents(3);
    canvas.paintArea(Right, Qt::blue);
    waitFor([this] { return canvas.shown() == canvas.picture; });
    EXPECT_EQ(canvas.shown(), canvas.picture);
}

TEST_F(Pacing, AWindowGoneBeforeThePacingEndsIsLeftAlone)
{
    auto *window = new Canvas;
    window->show();
    waitFor([window] { return window->paints > 0; });
    {
        const PaintPacer pacer(window, 60 * 1000);
        window->paintArea(Left, Qt::red);
        runEvents(3);
        window->paintArea(Right, Qt::blue);
        runEvents(3);
        delete window;
    }
    runEvents(3);
}
