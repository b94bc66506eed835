#pragma once
// A built Susie plug-in loaded the way the program loads it: by file name, entries by name.
#include "platform/SusiePluginApi.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

namespace susietest {

struct SusiePlugin {
    QString path;
    SusieGetPluginInfoFunction getPluginInfo = nullptr;
    SusieIsSupportedFunction isSupported = nullptr;
    SusieGetPictureInfoFunction getPictureInfo = nullptr;
    SusieGetPictureFunction getPicture = nullptr;
    SusieGetPictureFunction getPreview = nullptr;
    QString loadError;

    bool loaded() const { return getPluginInfo && isSupported && getPictureInfo && getPicture && getPreview; }
};

// Loads fileName (IFJPEG.SPI, ...) from the build's bin folder once per process.
const SusiePlugin &plugin(const QString &fileName);

// What one GetPicture / GetPreview call gave back; frees both handles with free().
struct Decoded {
    int result = SUSIE_INTERNAL_ERROR;
    void *info = nullptr;
    void *bits = nullptr;

    Decoded() = default;
    Decoded(const Decoded &) = delete;
    Decoded &operator=(const Decoded &) = delete;
    ~Decoded();

    const SusieBitmapInfoHeader &header() const { return *static_cast<const SusieBitmapInfoHeader *>(info); }
    // The DIB as a top-down RGB888 picture, palette applied (alpha dropped).
    QImage toImage() const;
    // The alpha of a 32-bit DIB with alpha (the bit fields of its version 4 header) as grey
    // levels; opaque for every other depth.
    QImage alphaImage() const;
};

enum class Input { File, FileAtOffset, Memory };

// Runs entry on a fixture read from a file, from a copy behind 128 foreign bytes, or from memory.
std::unique_ptr<Decoded> decode(SusieGetPictureFunction entry, const QString &fixture, Input input,
                                SusieProgressCallback progress = nullptr, long data = 0);
std::unique_ptr<Decoded> decodeBytes(SusieGetPictureFunction entry, const QByteArray &bytes,
                                     SusieProgressCallback progress = nullptr, long data = 0);

// A file below tests/fixtures/susie.
QString fixturePath(const QString &fixture);
QByteArray readFixture(const QString &fixture);
// A reference picture (PPM/PGM) as RGB888.
QImage referenceImage(const QString &fixture);
// Empty when the two are equal, otherwise where and how they differ.
QString differences(const QImage &actual, const QImage &expected);

}
