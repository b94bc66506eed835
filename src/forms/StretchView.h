#pragma once
// The picture surface: paints the chosen part of the decoded picture scaled to its own size,
// so that a zoomed picture is never held in memory at its zoomed size.
#include <QImage>
#include <QRectF>
#include <QWidget>

namespace lv {

class StretchView : public QWidget
{
    Q_OBJECT
public:
    explicit StretchView(QWidget *parent = nullptr);
    void setPicture(const QImage &picture, const QRectF &source);
    const QImage &picture() const { return picture_; }
    const QRectF &source() const { return source_; }

signals:
    void mousePressed(QMouseEvent *event);
    // Only while mouse tracking is on, or a button is held.
    void mouseMoved(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage picture_;
    QRectF source_;
};

} // namespace lv
