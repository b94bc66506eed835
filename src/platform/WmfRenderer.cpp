/*
 * Owns one parsed metafile and hands all drawing to wmf::play, which both a caller's painter and
 * the image made in toImage reach through render.
 */
#include "platform/WmfRenderer.h"

#include "platform/VbError.h"
#include "platform/WmfFile.h"
#include "platform/WmfPlayer.h"

#include <QImage>

namespace lv {

WmfRenderer::WmfRenderer(QByteArray data) : file_(std::make_unique<wmf::File>(std::move(data))) {}
// The destructor and moves are defaulted here because unique_ptr can delete only a complete
// wmf::File.
WmfRenderer::~WmfRenderer() = default;
WmfRenderer::WmfRenderer(WmfRenderer &&) noexcept = default;
WmfRenderer &WmfRenderer::operator=(WmfRenderer &&) noexcept = default;

QSize WmfRenderer::size() const { return file_->pixelSize(); }
bool WmfRenderer::isPlaceable() const { return file_->isPlaceable(); }

void WmfRenderer::render(QPainter &painter, const QRectF &target) const
{
    wmf::play(*file_, painter, target);
}

QImage WmfRenderer::toImage() const
{
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull())
        throw VbError(ErrNo::OutOfMemory, QStringLiteral("metafile picture"));
    // New QImage pixels are uninitialised, and render leaves the background as it is.
    image.fill(Qt::white);
    QPainter painter(&image);
    render(painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

} // namespace lv
