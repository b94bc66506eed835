#pragma once
// Decodes the picture files GV serves: libheif for HEIF and AVIF, libjxl for JPEG XL, libpng for
// PNG, and Qt's image readers with their plug-ins for every other format. A picture of more pixels than the
// conversation carries is refused before it is decoded.
#include <QImage>
#include <QList>
#include <QString>

namespace gv {

struct Format {
    QString ext;           // lower case, without the dot
    QString description;   // as the filter panel shows it
};

// The formats this GV reads on this machine, in the order LVGVEXT.TXT lists them.
QList<Format> readableFormats();

// The picture in a file; null when it cannot be read or is too large.
QImage decodeFile(const QString &path);

// The same for pictures in memory, by extension ("heic", "jxl", "png", ...).
QImage decodeHeif(const QByteArray &data);
QImage decodeJxl(const QByteArray &data);

} // namespace gv
