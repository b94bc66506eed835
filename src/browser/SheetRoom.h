#pragma once
// Room for the thumbnail sheet to grow into. The sheet is always exactly as large as what it
// holds (that is what its cache file stores), and grows a row of thumbnails at a time; made
// anew for every row, the sheet of a big folder was copied, and its memory fetched from the
// system again, for each row it gained. Inside the room its rows stay where they are and only
// the area it gains is painted.
#include <QImage>

#include <memory>

namespace lv {

class SheetRoom
{
public:
    // `sheet` becomes `width` by `height` pixels: what it held stays, the area it gains is white.
    void grow(QImage &sheet, int width, int height);
    // A sheet of `width` by `height` pixels in a room of its own, its pixels not yet painted
    // (a sheet read from its file); null where it does not fit in a room or memory is short.
    QImage make(int width, int height);

private:
    struct Buffer;
    static QImage inside(const std::shared_ptr<Buffer> &room, int width, int height);
    std::weak_ptr<Buffer> current_;
};

} // namespace lv
