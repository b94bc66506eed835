#pragma once
// The built-in loader: bitmaps (.bmp .dib .rle), icons and cursors (.ico .cur) and
// Windows metafiles (.wmf).  Other formats go through plug-ins.
//
// Pictures come back as Format_RGB32, or Format_ARGB32_Premultiplied when they carry
// transparency (icons, cursors, alpha bitmaps); metafiles are drawn on white.
// Failures throw VbError: 53/76/70/71 and the like for the file itself, 481 for
// content that is empty, malformed or not decodable, 7 for a picture too large.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace lv {

class PositionedFile;

class BuiltinPictureReader
{
public:
    enum class Kind { Bitmap, Icon, Metafile };

    // Files larger than this are refused with error 7.
    static constexpr qint64 MaxFileBytes = qint64(512) << 20;
    // Decoded pictures larger than this (as RGB32) are refused with error 7.
    static constexpr int AllocationLimitMb = 1024;

    // The kind the file's extension names (any case), or nothing for other files.
    static std::optional<Kind> kindOf(const QString &path);
    static bool handles(const QString &path) { return kindOf(path).has_value(); }

    static QImage read(const QString &path);
    static QImage decode(const QByteArray &bytes, Kind kind);
    // The picture decode gives of the whole file, read through `file`: a big bitmap a band of
    // rows at a time straight into the picture, anything else whole. A read that fails throws
    // as a failed readFile does, naming `path`.
    static QImage decode(const PositionedFile &file, Kind kind, const QString &path);

    // The whole file, with the error numbers of open(2) and read(2).
    static QByteArray readFile(const QString &path);
};

} // namespace lv
