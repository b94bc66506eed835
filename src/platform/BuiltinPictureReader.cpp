#include "platform/BuiltinPictureReader.h"

#include "platform/BitmapRows.h"
#include "platform/Dib.h"
#include "platform/FileSystem.h"
#include "platform/OutsideFile.h"
#include "platform/VbError.h"
#include "platform/WmfRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <cerrno>


namespace lv {
namespace {

[[noreturn]] void invalid(const QString &why) { throw VbError(ErrNo::InvalidPicture, why); }

// Brings the decoders' various formats down to two, so that callers need not handle palette or
// 24-bit images.
QImage paintable(QImage image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

void checkPixelCount(QSize size)
{
    // isEmpty holds when either side is zero or negative, so the product below has positive
    // factors.
    if (size.isEmpty())
        invalid(QStringLiteral("picture of no size"));
    // Computed in double because two sides near 2^31 times 4 bytes would overflow 64 bits. With
    // 1024 MB the limit is 2^28 pixels: 16384 x 16384 just passes.
    if (double(size.width()) * size.height() * 4 > double(qint64(BuiltinPictureReader::AllocationLimitMb) << 20))
        throw VbError(ErrNo::OutOfMemory, QStringLiteral("picture too large"));
}

QImageReader &limitedReader(QImageReader &reader)
{
    // The allocation limit is a static setting of QImageReader and so holds for the whole process,
    // not just for this reader.
    QImageReader::setAllocationLimit(BuiltinPictureReader::AllocationLimitMb);
    return reader;
}

// Width and height as the bitmap's header states them, to refuse huge pictures before
// anything is allocated; nothing when the header is too short to tell.
std::optional<QSize> claimedBitmapSize(const QByteArray &bytes)
{
    constexpr int InfoAt = 14;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    if (bytes.size() < InfoAt + 16)
        return std::nullopt;
    if (qFromLittleEndian<uint32_t>(p + InfoAt) == dib::CoreHeaderSize)
        return QSize(qFromLittleEndian<uint16_t>(p + InfoAt + 4), qFromLittleEndian<uint16_t>(p + InfoAt + 6));
    const int64_t height = qFromLittleEndian<int32_t>(p + InfoAt + 8);
    // A negative height marks top-down rows, so only its magnitude counts. INT32_MIN becomes 2^31
    // in 64 bits and is clamped to INT32_MAX to fit a QSize.
    return QSize(qFromLittleEndian<int32_t>(p + InfoAt + 4), int(std::min<int64_t>(std::abs(height), INT32_MAX)));
}

// Bitmap files are decoded by our own DIB code, not Qt's reader: Qt widens 5- and 6-bit
// channels by shifting (white comes out 248), misreads wide masks and 1-bit alpha, leaves
// the pixels an early end of line skips undefined and reads past a short OS/2 palette.
QImage decodeBitmap(const QByteArray &bytes)
{
    if (!bytes.startsWith("BM")) {
        // A .dib may hold the bare packed bitmap without the file header.
        const QImage image = packedDibToImage(bytes.constData(), size_t(bytes.size()));
        if (image.isNull())
            invalid(QStringLiteral("not a bitmap"));
        return image;
    }
    if (const auto size = claimedBitmapSize(bytes))
        checkPixelCount(*size);
    const QByteArray whole = bitmaprows::completed(bytes, BuiltinPictureReader::MaxFileBytes);
    const QImage image = bitmapFileToImage(whole.constData(), size_t(whole.size()));
    if (image.isNull())
        invalid(QStringLiteral("malformed or unsupported bitmap"));
    return image;
}

// The entry the icon's directory names largest (a side of 0 stands for 256), the first of
// equal ones; 0 when the directory is cut short.
int largestIconEntry(const QByteArray &bytes)
{
    constexpr int HeaderBytes = 6;
    constexpr int EntryBytes = 16;
    if (bytes.size() < HeaderBytes)
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const int count = qFromLittleEndian<uint16_t>(p + 4);
    int best = 0;
    int bestArea = -1;
    // The entry count comes from the file, so the loop also stops at the last entry that lies
    // wholly within the bytes.
    for (int i = 0; i < count && HeaderBytes + qsizetype(i + 1) * EntryBytes <= bytes.size(); ++i) {
        const uchar *entry = p + HeaderBytes + i * EntryBytes;
        const int area = (entry[0] ? entry[0] : 256) * (entry[1] ? entry[1] : 256);
        // Strictly greater, so the first of equally large entries stays chosen.
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

QImage decodeIcon(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    limitedReader(reader);
    // Only the largest entry is decoded, as a viewer shows it: decoding every entry to
    // compare their sizes let a small file of many large PNG entries take minutes.
    const int index = largestIconEntry(bytes);
    QImage image;
    // A new reader already stands at the first image, so index 0 needs no jump.
    if (index == 0 || reader.jumpToImage(index))
        image = reader.read();
    // When the largest entry cannot be reached or decoded, the first one is tried before giving
    // up.
    if (image.isNull() && index != 0 && reader.jumpToImage(0))
        image = reader.read();
    if (image.isNull())
        invalid(QStringLiteral("not an icon"));
    return image;
}

QImage decodeMetafile(const QByteArray &bytes)
{
    const WmfRenderer renderer(bytes);
    // The size is checked before toImage, which is where the picture gets drawn.
    checkPixelCount(renderer.size());
    return renderer.toImage();
}

} // namespace

std::optional<BuiltinPictureReader::Kind> BuiltinPictureReader::kindOf(const QString &path)
{
    // Only the part after the last dot counts: "a.b.BMP" gives "bmp".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"bmp" || suffix == u"dib" || suffix == u"rle")
        return Kind::Bitmap;
    if (suffix == u"ico" || suffix == u"cur")
        return Kind::Icon;
    if (suffix == u"wmf")
        return Kind::Metafile;
    return std::nullopt;
}

QByteArray BuiltinPictureReader::readFile(const QString &path)
{
    int err = 0;
    const outside::File file = outside::open(QFile::encodeName(path).constData(), &err);
    if (!file.isOpen()) {
        // ENOENT alone does not tell a missing file from a missing folder, and the two have
        // different error numbers, so the folder is looked up separately.
        const bool folderMissing = err == ENOENT && !QFileInfo(path).absoluteDir().exists();
        throw VbError::fromErrno(err, folderMissing, path);
    }
    if (file.size() > quint64(MaxFileBytes))
        throw VbError(ErrNo::OutOfMemory, path);
    // The buffer starts uninitialised, so it must be cut to the count actually read; otherwise a
    // short read would pass random bytes to the decoders.
    QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
    const long long got = outside::readFully(file.fd(), bytes.data(), file.size());
    if (got < 0)
        throw VbError::fromErrno(errno, false, path);
    bytes.truncate(qsizetype(got));
    return bytes;
}

QImage BuiltinPictureReader::decode(const QByteArray &bytes, Kind kind)
{
    if (bytes.isEmpty())
        invalid(QStringLiteral("empty file"));
    switch (kind) {
    case Kind::Bitmap: return paintable(decodeBitmap(bytes));
    case Kind::Icon: return paintable(decodeIcon(bytes));
    case Kind::Metafile: return decodeMetafile(bytes);
    }
    // Reached only by a value outside the enum; invalid does not return, so no result is needed
    // here.
    invalid(QStringLiteral("unknown kind"));
}

QImage BuiltinPictureReader::decode(const PositionedFile &file, Kind kind, const QString &path)
{
    // Smaller bitmaps gain nothing from being read in bands.
    constexpr quint64 BandedFileBytes = quint64(4) << 20;
    // Room for the headers and the largest palette.
    constexpr quint64 HeadBytes = 64 * 1024;
    auto readAll = [&](quint64 offset, quint64 count) {
        QByteArray bytes(qsizetype(count), Qt::Uninitialized);
        const qint64 got = file.read(offset, bytes.data(), count);
        if (got < 0)
            throw VbError::fromErrno(errno, false, path);
        bytes.truncate(qsizetype(got));
        return bytes;
    };
    if (kind == Kind::Bitmap && file.size() >= BandedFileBytes) {
        const QByteArray head = readAll(0, HeadBytes);
        if (head.startsWith("BM")) {
            if (const auto size = claimedBitmapSize(head))
                checkPixelCount(*size);
            const QImage image = bitmapFileInBands(head.constData(), size_t(head.size()), file.size(),
                                                   [&file](uint64_t offset, void *into, size_t count) {
                                                       return file.read(offset, into, count) == qint64(count);
                                                   });
            if (!image.isNull())
                return paintable(image);
        }
    }
    return decode(readAll(0, file.size()), kind);
}

QImage BuiltinPictureReader::read(const QString &path)
{
    // The file is read before its extension is judged, so a missing file reports its own error
    // even when the extension is unknown.
    const QByteArray bytes = readFile(path);
    const auto kind = kindOf(path);
    if (!kind)
        invalid(QStringLiteral("not a picture the built-in loader reads: ") + path);
    try {
        return decode(bytes, *kind);
    } catch (const VbError &e) {
        // The number is kept and only the text gains the path. readFile stays outside the try
        // because its errors are given the path already.
        throw VbError(e.number(), path + QStringLiteral(": ") + e.detail());
    }
}

} // namespace lv
