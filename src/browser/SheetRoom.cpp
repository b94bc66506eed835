#include "browser/SheetRoom.h"

#include "browser/SheetGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace lv {

namespace {

// Every sheet fits: rows are filled up to the widest and started down to the last row's top.
constexpr int RoomWidth = sheet::MaxWidth;
constexpr int RoomHeight = sheet::MaxHeight;
constexpr qsizetype RoomLine = qsizetype(RoomWidth) * 4;
constexpr QRgb White = 0xFFFFFFFFu;

void paintWhite(QImage &image, int left, int top, int width, int height)
{
    for (int y = top; y < top + height; ++y)
        std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)) + left, width, White);
}

} // namespace

// The room's memory is taken from the system a page at a time as rows are painted.
struct SheetRoom::Buffer {
    uchar *data = nullptr;
    ~Buffer() { std::free(data); }
};

QImage SheetRoom::inside(const std::shared_ptr<Buffer> &room, int width, int height)
{
    return QImage(
        room->data, width, height, RoomLine, QImage::Format_RGB32,
        [](void *info) { delete static_cast<std::shared_ptr<Buffer> *>(info); }, new std::shared_ptr<Buffer>(room));
}

QImage SheetRoom::make(int width, int height)
{
    if (width < 1 || height < 1 || width > RoomWidth || height > RoomHeight)
        return {};
    auto room = std::make_shared<Buffer>();
    room->data = static_cast<uchar *>(std::malloc(size_t(RoomLine) * RoomHeight));
    if (!room->data)
        return {};
    current_ = room;
    return inside(room, width, height);
}

void SheetRoom::grow(QImage &sheet, int width, int height)
{
    const int oldW = sheet.isNull() ? 0 : sheet.width(), oldH = sheet.isNull() ? 0 : sheet.height();
    if (width > RoomWidth || height > RoomHeight || (!sheet.isNull() && sheet.format() != QImage::Format_RGB32)) {
        QImage grown(width, height, QImage::Format_RGB32);
        grown.fill(Qt::white);
        QPainter gp(&grown);
        if (!sheet.isNull())
            gp.drawImage(0, 0, sheet);
        gp.end();
        sheet = std::move(grown);
        return;
    }
    std::shared_ptr<Buffer> room = current_.lock();
    // The room serves while this sheet is the one picture of it: a copy held elsewhere (the
    // cache files being written) must not see its rows change.
    const bool inRoom = room && room.use_count() == 2 && sheet.isDetached() && sheet.constBits() == room->data;
    QImage grown = inRoom ? inside(room, width, height) : make(width, height);
    if (grown.isNull()) {
        sheet = QImage();
        return;
    }
    if (!inRoom)
        for (int y = 0; y < std::min(oldH, height); ++y)
            std::memcpy(grown.scanLine(y), sheet.constScanLine(y), size_t(std::min(oldW, width)) * 4);
    if (width > oldW)
        paintWhite(grown, oldW, 0, width - oldW, std::min(oldH, height));
    if (height > oldH)
        paintWhite(grown, 0, oldH, width, height - oldH);
    sheet = std::move(grown);
}

} // namespace lv
