#pragma once
// The structure of a Windows metafile: the optional placeable header, the standard
// header and the list of records, each checked to lie inside the file.  Also works out
// the picture frame (in logical units) and the picture's size in pixels.
#include "platform/WmfRecords.h"

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <vector>

namespace lv::wmf {

constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr int ScreenDpi = 96;
// Sides of a picture measured from what it draws are capped at this many pixels.
constexpr int MaxSide = 4096;
// Records beyond this many are not played.
constexpr size_t MaxRecords = 1'000'000;

class File
{
public:
    // Throws VbError 481 when the headers are wrong or a record is malformed
    // (shorter than its own header or running past the end of the file).
    explicit File(QByteArray data);

    bool isPlaceable() const { return placeable_; }
    int unitsPerInch() const { return unitsPerInch_; }
    uint16_t objectCount() const { return objectCount_; }
    const std::vector<Record> &records() const { return records_; }

    // The logical rectangle the picture shows; may have a negative height or width
    // when the logical axes point the other way.
    const QRectF &frame() const { return frame_; }
    QSize pixelSize() const { return pixelSize_; }

private:
    void parseRecords(size_t offset);
    void computeFrame();

    QByteArray data_;
    bool placeable_ = false;
    int unitsPerInch_ = 1440;
    QRectF placeableBox_;
    uint16_t objectCount_ = 0;
    std::vector<Record> records_;
    QRectF frame_;
    QSize pixelSize_;
};

// The sides of `size` shrunk, keeping the aspect, so that neither exceeds `maxSide`.
QSize capSize(double width, double height, int maxSide = MaxSide);

} // namespace lv::wmf
