#pragma once
// A picture decoded away from the program's state, so that it may be made on a worker thread and
// handed to the loader on the interface thread later.
#include "platform/FileSystem.h"
#include "sources/TypeTableState.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace lv {

// What a load is for: a picture shown for viewing is never reduced; a grid cell takes the
// plug-in's reduced preview where the picture is more than four times the cell.
enum class LoadPurpose { Viewing, GridCell };

// For a decode whose result is only scaled down further (a grid cell and its thumbnail): given the
// size in pixels the decode stands for, the largest size it will be scaled to on each side. A JPEG
// is then decoded at the smallest DCT reduction that still gives that many pixels.
using WantedSize = std::function<QSize(QSize)>;

struct DecodedPicture {
    QString file;             // the plain file that was read
    Loader loader = Loader::Builtin;
    bool ok = false;          // false: the loader decodes again itself and reports what went wrong
    QImage image;             // what goes into the load buffer (a grid cell's may be scaled already)
    int width = 0;            // the size in pixels it stands for, before any scaling (a decode for a
    int height = 0;           // WantedSize may be smaller: its user scales it from this size)
    QString fullSizeText;     // "w x h" of the whole picture when a reduced preview stands for it
    bool stamped = false;     // the file was opened and read: `stamp` is that descriptor's
    FileStamp stamp;
    QByteArray head;          // then its first HeadBytes bytes (a bitmap's depth lies in them)
    int readError = 0;        // the file system's error number when the file could not be read
    static constexpr int HeadBytes = 32;
};

} // namespace lv
