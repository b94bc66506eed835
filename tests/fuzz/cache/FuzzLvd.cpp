// Thumbnail cache data files (.lvd) through the reader, both keyings, onto a small list, and
// every thumbnail the file would make fresh copied out of a sheet as the grid does. A file that
// reads to its end must read back the same after it is written again.
#include "browser/SheetDataFile.h"
#include "browser/SheetEntries.h"

#include <QImage>

#include <cstdlib>

using namespace lv;

namespace {

void apply(const sheetdata::Contents &c, bool byIndex)
{
    ListState list;
    list.PictCount = 5;
    const char *names[] = {"a.bmp", "b.jpg", "ｶﾀｶﾅ.png", "a.lzh|x.bmp", "\"q\",.gif"};
    for (int j = 0; j < list.PictCount; ++j)
        list.PictList[j].FileName = QString::fromUtf8(names[j]);
    if (byIndex)
        sheetdata::applyByIndex(c, list);
    else
        sheetdata::applyByName(c, list);
    const QImage sheet(214, 160, QImage::Format_RGB32);
    for (int j = 0; j < list.PictCount; ++j) {
        const PictEntry &e = list.PictList[j];
        if (e.Cached && sheetdata::thumbnailInside(e, sheet.size())) {
            const QImage thumb = sheet.copy(int(e.ThumbLeft), int(e.ThumbTop), e.ThumbWidth, e.ThumbHeight);
            if (thumb.width() != e.ThumbWidth || thumb.height() != e.ThumbHeight)
                std::abort();
        }
    }
}

void roundTrip(const sheetdata::Contents &c, sheetdata::Key key)
{
    if (!c.complete)
        return;
    const sheetdata::Contents again = sheetdata::parse(sheetdata::write(c.rows, c.lines, key), key);
    if (!again.complete || again.lines.size() != c.lines.size())
        std::abort();
    for (qsizetype i = 0; i < c.lines.size(); ++i) {
        const sheetdata::Line &a = c.lines[i], &b = again.lines[i];
        if ((key == sheetdata::Key::Name ? a.name != b.name : a.index != b.index) || a.sizeText != b.sizeText
            || a.top != b.top || a.left != b.left || a.width != b.width || a.height != b.height)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (sheetdata::Key key : {sheetdata::Key::Name, sheetdata::Key::Index}) {
        const sheetdata::Contents c = sheetdata::parse(bytes, key);
        apply(c, key == sheetdata::Key::Index);
        roundTrip(c, key);
    }
    return 0;
}
