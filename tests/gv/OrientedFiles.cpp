/*
 * Encodes a picture as TIFF, WebP, JPEG XL or HEIC with an orientation noted beside pixels that
 * stay unturned. Each encoder first converts to RGB888, so alpha is dropped. `orientation` takes
 * the EXIF values 1 to 8, whose numbering the TIFF tag, JPEG XL and libheif share. TIFF goes
 * through a temporary file, while the others are built in memory.
 */
#include "OrientedFiles.h"

#include "OrientedJpeg.h"

#include <QBuffer>
#include <QTemporaryFile>

#include <jxl/encode_cxx.h>
#include <libheif/heif.h>
#include <tiffio.h>
#include <webp/encode.h>

#include <cstring>
#include <vector>

namespace gvtest {

namespace {

void put32(QByteArray &out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// RIFF chunks start on even offsets, so odd data gets a zero byte that the size leaves out: 5
// bytes are announced as 5 and take 6. `name` must have four characters.
void putChunk(QByteArray &out, const char *name, const QByteArray &data)
{
    out.append(name, 4);
    put32(out, quint32(data.size()));
    out.append(data);
    if (data.size() & 1)
        out.append('\0');
}

} // namespace

QByteArray tiffOf(const QImage &stored, int orientation)
{
    const QImage rgb = stored.convertToFormat(QImage::Format_RGB888);
    QTemporaryFile file;
    if (!file.open())
        return {};
    // libtiff rewrites the same file by name, while `file` keeps its own handle, still at offset
    // 0, for reading it back.
    TIFF *tiff = TIFFOpen(file.fileName().toLocal8Bit().constData(), "w");
    if (!tiff)
        return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, rgb.width());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, rgb.height());
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    // Row by row, because QImage pads its lines to a multiple of four bytes and a TIFF scanline
    // has no padding.
    for (int y = 0; y < rgb.height(); ++y)
        TIFFWriteScanline(tiff, const_cast<uchar *>(rgb.constScanLine(y)), uint32_t(y), 0);
    // Closing writes the directory with the tags, so it must come before the read.
    TIFFClose(tiff);
    return file.readAll();
}

QByteArray webpOf(const QImage &stored, int orientation)
{
    const QImage rgb = stored.convertToFormat(QImage::Format_RGB888);
    uint8_t *encoded = nullptr;
    const size_t size = WebPEncodeLosslessRGB(rgb.constBits(), rgb.width(), rgb.height(), int(rgb.bytesPerLine()), &encoded);
    // The simple file is RIFF, size, WEBP and one VP8L chunk; that chunk goes into the extended one.
    const QByteArray simple(reinterpret_cast<const char *>(encoded), qsizetype(size));
    WebPFree(encoded);
    QByteArray body("WEBP");
    QByteArray header;
    header.append(char(0x08));   // an EXIF chunk follows
    header.append(3, '\0');
    // The canvas sides are stored less one, in three bytes, low byte first: a width of 300 is 299,
    // written as 2B 01 00.
    for (const int side : {rgb.width() - 1, rgb.height() - 1})
        for (int i = 0; i < 3; ++i)
            header.append(char((side >> (8 * i)) & 0xFF));
    putChunk(body, "VP8X", header);
    // Skips the 12 bytes of RIFF, size and WEBP; the VP8L chunk goes in with its own header and
    // padding.
    body.append(simple.mid(12));
    putChunk(body, "EXIF", lv::test::exifWithOrientation(orientation, false).mid(6));
    QByteArray file("RIFF");
    // The size counts from WEBP onward, so the finished file is 8 bytes longer than it says.
    put32(file, quint32(body.size()));
    return file + body;
}

QByteArray jxlOf(const QImage &stored, int orientation)
{
    const QImage rgb = stored.convertToFormat(QImage::Format_RGB888);
    JxlEncoderPtr enc = JxlEncoderMake(nullptr);
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = uint32_t(rgb.width());
    info.ysize = uint32_t(rgb.height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    // Lossless coding requires this; otherwise the encoder would convert to its own colour space.
    info.uses_original_profile = JXL_TRUE;
    info.orientation = JxlOrientation(orientation);
    if (JxlEncoderSetBasicInfo(enc.get(), &info) != JXL_ENC_SUCCESS)
        return {};
    JxlColorEncoding colour;
    JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
    JxlEncoderSetColorEncoding(enc.get(), &colour);
    JxlEncoderFrameSettings *settings = JxlEncoderFrameSettingsCreate(enc.get(), nullptr);
    JxlEncoderSetFrameLossless(settings, JXL_TRUE);
    // Rows packed without padding, as the encoder takes them.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < rgb.height(); ++y)
        pixels.insert(pixels.end(), rgb.constScanLine(y), rgb.constScanLine(y) + 3 * rgb.width());
    const JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    if (JxlEncoderAddImageFrame(settings, &format, pixels.data(), pixels.size()) != JXL_ENC_SUCCESS)
        return {};
    // Must come after the last frame and before output is fetched, so that the encoder can finish
    // the stream.
    JxlEncoderCloseInput(enc.get());
    QByteArray out(4096, '\0');
    size_t used = 0;
    for (;;) {
        // Worked out anew each round, since resize() may move the buffer; only the offset `used`
        // carries over as it grows from 4096 to 8192 and on.
        uint8_t *next = reinterpret_cast<uint8_t *>(out.data()) + used;
        size_t avail = size_t(out.size()) - used;
        const JxlEncoderStatus status = JxlEncoderProcessOutput(enc.get(), &next, &avail);
        used = size_t(next - reinterpret_cast<uint8_t *>(out.data()));
        if (status == JXL_ENC_SUCCESS)
            break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT)
            return {};
        out.resize(out.size() * 2);
    }
    out.truncate(qsizetype(used));
    return out;
}

QByteArray heicOf(const QImage &stored, int orientation)
{
    // Given the stored picture and its orientation, libheif writes the irot and imir boxes that
    // put it upright, and leaves the pixels as they are.
    const QImage rgb = stored.convertToFormat(QImage::Format_RGB888);
    heif_context *ctx = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    QByteArray out;
    if (heif_context_get_encoder_for_format(ctx, heif_compression_HEVC, &encoder).code == heif_error_Ok) {
        heif_image *image = nullptr;
        heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
        heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
        int stride = 0;
        // libheif chooses the stride, which may be wider than 3 bytes a pixel, so rows are copied
        // one at a time.
        uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < rgb.height(); ++y)
            std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
        heif_encoder_set_lossy_quality(encoder, 95);
        heif_encoding_options *options = heif_encoding_options_alloc();
        options->image_orientation = heif_orientation(orientation);
        if (heif_context_encode_image(ctx, image, encoder, options, nullptr).code == heif_error_Ok) {
            heif_writer writer{};
            writer.writer_api_version = 1;
            // A lambda without captures, as the C interface takes a plain function pointer; `into`
            // is the &out given to heif_context_write.
            writer.write = [](heif_context *, const void *data, size_t size, void *into) {
                static_cast<QByteArray *>(into)->append(static_cast<const char *>(data), qsizetype(size));
                return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
            };
            heif_context_write(ctx, &writer, &out);
        }
        heif_encoding_options_free(options);
        heif_image_release(image);
        heif_encoder_release(encoder);
    }
    heif_context_free(ctx);
    return out;
}

} // namespace gvtest
