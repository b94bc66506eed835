/*
 * Runs Susie plug-in entries for the tests and turns what they return into pictures that can be
 * compared. A plug-in is looked up by file name, and its picture entries go to decode or
 * decodeBytes, which return a Decoded owning the two buffers the entry filled in. Its toImage
 * gives RGB888, the layout differences needs on both sides and referenceImage produces. Check the
 * result before reading pixels, because the header is read straight through info.
 */
#include "SusiePlugin.h"

#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMap>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>

namespace susietest {

const SusiePlugin &plugin(const QString &fileName)
{
    // References handed out stay valid as more plug-ins are added, since QMap keeps its entries in
    // separate nodes. A failed load is stored too, so a later call returns the same error without
    // trying again.
    static QMap<QString, SusiePlugin> loaded;
    auto found = loaded.find(fileName);
    if (found != loaded.end())
        return *found;
    SusiePlugin p;
    p.path = QDir(testenv::binDir()).filePath(fileName);
    // Kept loaded for the whole run, as the program keeps its plug-ins.
    auto *library = new QLibrary(p.path);
    if (!library->load()) {
        p.loadError = library->errorString();
    } else {
        // A name the library lacks resolves to null. Then loaded() is false while loadError stays
        // empty, as that text is set only when the library itself does not load.
        p.getPluginInfo = reinterpret_cast<SusieGetPluginInfoFunction>(library->resolve(SUSIE_ENTRY_GET_PLUGIN_INFO));
        p.isSupported = reinterpret_cast<SusieIsSupportedFunction>(library->resolve(SUSIE_ENTRY_IS_SUPPORTED));
        p.getPictureInfo = reinterpret_cast<SusieGetPictureInfoFunction>(library->resolve(SUSIE_ENTRY_GET_PICTURE_INFO));
        p.getPicture = reinterpret_cast<SusieGetPictureFunction>(library->resolve(SUSIE_ENTRY_GET_PICTURE));
        p.getPreview = reinterpret_cast<SusieGetPictureFunction>(library->resolve(SUSIE_ENTRY_GET_PREVIEW));
    }
    return *loaded.insert(fileName, p);
}

Decoded::~Decoded()
{
    std::free(info);
    std::free(bits);
}

QImage Decoded::toImage() const
{
    const SusieBitmapInfoHeader &h = header();
    // The palette starts right behind the header, whose own biSize gives the distance, so longer
    // header versions work as well.
    const auto *palette = reinterpret_cast<const SusieRgbQuad *>(static_cast<const char *>(info) + h.biSize);
    const int bitCount = h.biBitCount;
    // DIB rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes, one of them padding.
    const qsizetype stride = (qsizetype(h.biWidth) * bitCount + 31) / 32 * 4;
    QImage image(h.biWidth, h.biHeight, QImage::Format_RGB888);
    for (int y = 0; y < h.biHeight; ++y) {
        const auto *row = static_cast<const uchar *>(bits) + (h.biHeight - 1 - y) * stride;
        uchar *out = image.scanLine(y);
        for (int x = 0; x < h.biWidth; ++x, out += 3) {
            if (bitCount == 24 || bitCount == 32) {
                const int bytes = bitCount / 8;
                // DIB pixels are stored blue, green, red; RGB888 wants red first.
                out[0] = row[bytes * x + 2];
                out[1] = row[bytes * x + 1];
                out[2] = row[bytes * x];
                continue;
            }
            const int perByte = 8 / bitCount;
            // The leftmost pixel sits in the highest bits. With 4 bits, x = 0 shifts by 4 and x =
            // 1 by 0; with 8 bits the shift is 0 and the mask 255.
            const int shift = 8 - bitCount * (x % perByte + 1);
            const int index = (row[x / perByte] >> shift) & ((1 << bitCount) - 1);
            out[0] = palette[index].red;
            out[1] = palette[index].green;
            out[2] = palette[index].blue;
        }
    }
    return image;
}

QImage Decoded::alphaImage() const
{
    const SusieBitmapInfoHeader &h = header();
    QImage image(h.biWidth, h.biHeight, QImage::Format_Grayscale8);
    for (int y = 0; y < h.biHeight; ++y) {
        // Rows of 32-bit pixels need no padding, so the stride is width * 4. It holds for that
        // depth only; for others the row is not read.
        const auto *row = static_cast<const uchar *>(bits) + qsizetype(h.biHeight - 1 - y) * h.biWidth * 4;
        for (int x = 0; x < h.biWidth; ++x)
            image.scanLine(y)[x] = h.biBitCount == 32 ? row[4 * x + 3] : 255;
    }
    return image;
}

QString fixturePath(const QString &fixture)
{
    return testenv::fixture(QStringLiteral("susie/") + fixture);
}

QByteArray readFixture(const QString &fixture)
{
    QFile file(fixturePath(fixture));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<Decoded> decodeBytes(SusieGetPictureFunction entry, const QByteArray &bytes,
                                     SusieProgressCallback progress, long data)
{
    auto decoded = std::make_unique<Decoded>();
    // For memory input the second argument is the byte count; for a file it is the offset at which
    // the picture starts.
    decoded->result = entry(bytes.constData(), long(bytes.size()), SUSIE_INPUT_MEMORY, &decoded->info,
                            &decoded->bits, progress, data);
    return decoded;
}

std::unique_ptr<Decoded> decode(SusieGetPictureFunction entry, const QString &fixture, Input input,
                                SusieProgressCallback progress, long data)
{
    if (input == Input::Memory)
        return decodeBytes(entry, readFixture(fixture), progress, data);
    QString path = fixturePath(fixture);
    long offset = 0;
    // Declared outside the branch so that the copy still exists when the entry opens it; the
    // folder is deleted on return.
    QTemporaryDir folder;
    if (input == Input::FileAtOffset) {
        offset = 128;
        path = folder.filePath(QStringLiteral("behind_128_bytes"));
        // Goes out of scope at the end of this branch, which closes the file and flushes the data
        // before the entry reads it.
        QFile copy(path);
        if (copy.open(QIODevice::WriteOnly))
            copy.write(QByteArray(offset, '\x5a') + readFixture(fixture));
    }
    auto decoded = std::make_unique<Decoded>();
    decoded->result = entry(QFile::encodeName(path).constData(), offset, SUSIE_INPUT_FILE, &decoded->info,
                            &decoded->bits, progress, data);
    return decoded;
}

QImage referenceImage(const QString &fixture)
{
    return QImage(fixturePath(fixture)).convertToFormat(QImage::Format_RGB888);
}

QString differences(const QImage &actual, const QImage &expected)
{
    // Tested before the sizes, because two null pictures have equal sizes and would otherwise
    // count as equal.
    if (expected.isNull())
        return QStringLiteral("no reference picture");
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    int differing = 0;
    QString first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // Three bytes per pixel: both pictures must already be RGB888.
            const uchar *a = actual.constScanLine(y) + 3 * x;
            const uchar *e = expected.constScanLine(y) + 3 * x;
            if (std::memcmp(a, e, 3) == 0)
                continue;
            if (differing++ == 0)
                first = QStringLiteral("(%1,%2) is %3,%4,%5, expected %6,%7,%8")
                            .arg(x).arg(y).arg(a[0]).arg(a[1]).arg(a[2]).arg(e[0]).arg(e[1]).arg(e[2]);
        }
    }
    return differing ? QStringLiteral("%1 pixels differ, first %2").arg(differing).arg(first) : QString();
}

}
