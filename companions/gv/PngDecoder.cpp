#include "PngDecoder.h"

#include "SharedPixels.h"

#include "platform/ExifOrientation.h"
#include "platform/GvProtocol.h"
#include "platform/UprightImage.h"

#include <QSysInfo>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace gv {

namespace {

// What is missing below a row where the file broke off.
constexpr QRgb Missing = 0xFF808080u;

struct MemoryInput {
    const QByteArray &data;
    qsizetype at = 0;
};

void readFromMemory(png_structp png, png_bytep into, size_t count)
{
    auto *input = static_cast<MemoryInput *>(png_get_io_ptr(png));
    if (count > size_t(input->data.size() - input->at))
        png_error(png, "the file ends early");
    std::memcpy(into, input->data.constData() + input->at, count);
    input->at += qsizetype(count);
}

void failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void warned(png_structp, png_const_charp) {}

class PngReader {
public:
    explicit PngReader(MemoryInput &input)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, warned)),
          info_(png_ ? png_create_info_struct(png_) : nullptr)
    {
        if (info_)
            png_set_read_fn(png_, &input, readFromMemory);
    }
    PngReader(const PngReader &) = delete;
    PngReader &operator=(const PngReader &) = delete;
    ~PngReader() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }

    bool ready() const { return info_ != nullptr; }

    // Reads the header and sets libpng to hand every row as 32-bit pixels in QImage's order.
    // The functions that call into libpng hold nothing that a longjmp out of them would leak.
    bool readHeader(bool &alpha, int &passes)
    {
        if (setjmp(png_jmpbuf(png_)))
            return false;
        png_read_info(png_, info_);
        const png_byte colourType = png_get_color_type(png_, info_);
        alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png_, info_, PNG_INFO_tRNS);
        png_set_expand(png_);   // palettes, grey below 8 bits, tRNS as alpha
        png_set_scale_16(png_);  // rounded, not cut
        png_set_gray_to_rgb(png_);
        if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            png_set_bgr(png_);
            if (!alpha)
                png_set_filler(png_, 0xFF, PNG_FILLER_AFTER);
        } else {
            png_set_swap_alpha(png_);
            if (!alpha)
                png_set_filler(png_, 0xFF, PNG_FILLER_BEFORE);
        }
        passes = png_set_interlace_handling(png_);
        png_read_update_info(png_, info_);
        return true;
    }

    quint32 width() const { return png_get_image_width(png_, info_); }
    quint32 height() const { return png_get_image_height(png_, info_); }
    size_t rowBytes() const { return png_get_rowbytes(png_, info_); }

    int orientation() const
    {
        png_uint_32 size = 0;
        png_bytep exif = nullptr;
        if (png_get_eXIf_1(png_, info_, &size, &exif) == 0 || !exif)
            return lv::exif::Upright;
        return lv::exif::orientationOfExif(exif, size);
    }

    // Reads the rows of every pass; counts the rows libpng handed back before anything failed.
    void readRows(const std::vector<png_bytep> &rows, int passes, qint64 &done)
    {
        if (setjmp(png_jmpbuf(png_)))
            return;
        for (int pass = 0; pass < passes; ++pass) {
            for (png_bytep row : rows) {
                png_read_row(png_, row, nullptr);
                ++done;
            }
        }
    }

private:
    png_structp png_;
    png_infop info_;
};

} // namespace

QImage decodePng(const QByteArray &data)
{
    MemoryInput input{data};
    PngReader reader(input);
    bool alpha = false;
    int passes = 1;
    if (!reader.ready() || !reader.readHeader(alpha, passes))
        return {};
    const qint64 width = reader.width(), height = reader.height();
    if (width <= 0 || height <= 0 || width * height > lv::gv::MostPixels || reader.rowBytes() != size_t(width) * 4)
        return {};
    QImage picture = newSharedPicture(int(width), int(height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    // An interlaced picture fills in every row at each pass: what a break leaves must be defined.
    if (passes > 1)
        picture.fill(Missing);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (qint64 y = 0; y < height; ++y)
        rows[size_t(y)] = picture.scanLine(int(y));
    qint64 done = 0;
    reader.readRows(rows, passes, done);
    if (done == 0)
        return {};
    if (passes == 1)
        for (qint64 y = done; y < height; ++y)
            std::fill_n(reinterpret_cast<QRgb *>(rows[size_t(y)]), width, Missing);
    return lv::uprightImage(picture, reader.orientation());
}

} // namespace gv
