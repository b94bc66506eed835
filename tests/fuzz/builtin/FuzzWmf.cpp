// Metafile bytes through the parser and the player, drawn into a small picture.
#include "FuzzSupport.h"
#include "platform/VbError.h"
#include "platform/WmfRenderer.h"

#include <QImage>
#include <QPainter>

// Parses each input as a metafile and plays it into an image. Input refused with a VbError ends
// the run normally.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzing::ensureGuiApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const lv::WmfRenderer renderer(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        // The cap keeps a huge claimed size from costing memory; from here on, size hides the byte
        // count.
        const QSize size = renderer.size().boundedTo(QSize(128, 128));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    } catch (const lv::VbError &) {
    }
    return 0;
}
