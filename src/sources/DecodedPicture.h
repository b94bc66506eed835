#pragma once
// A picture decoded away from the program's state, so that it may be made on a worker thread and
// handed to the loader on the interface thread later.
#include "sources/TypeTableState.h"

#include <QImage>
#include <QString>

namespace lv {

// What a load is for: a picture shown for viewing is never reduced; a grid cell takes the
// plug-in's reduced preview where the picture is more than four times the cell.
enum class LoadPurpose { Viewing, GridCell };

struct DecodedPicture {
    QString file;             // the plain file that was read
    Loader loader = Loader::Builtin;
    bool ok = false;          // false: the loader decodes again itself and reports what went wrong
    QImage image;             // what goes into the load buffer (a grid cell's may be scaled already)
    int width = 0;            // the decoded picture's size in pixels, before any scaling
    int height = 0;
    QString fullSizeText;     // "w x h" of the whole picture when a reduced preview stands for it
};

} // namespace lv
