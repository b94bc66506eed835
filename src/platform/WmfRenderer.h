#pragma once
// Windows metafiles (placeable or plain) drawn with QPainter.
#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <memory>

namespace lv {

namespace wmf {
class File;
}

class WmfRenderer
{
public:
    // Parses the headers and the record list; throws VbError 481 for a malformed file.
    explicit WmfRenderer(QByteArray data);
    ~WmfRenderer();
    WmfRenderer(WmfRenderer &&) noexcept;
    WmfRenderer &operator=(WmfRenderer &&) noexcept;

    // Placeable: the box at 96 dpi; plain: the first window extent, or the bounds of
    // what is drawn; either capped at 4096 pixels a side, keeping the aspect.
    QSize size() const;
    bool isPlaceable() const;

    // Draws the picture so that it fills `target`, clipped to it.  The background is
    // left as it is.
    void render(QPainter &painter, const QRectF &target) const;

    // The picture on white, at size().
    QImage toImage() const;

private:
    std::unique_ptr<wmf::File> file_;
};

} // namespace lv
