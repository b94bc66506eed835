#include "PictureDecoder.h"

#include "PixelOrder.h"
#include "PngDecoder.h"
#include "SharedPixels.h"
#include "WebpDecoder.h"

#include "platform/BitmapRows.h"
#include "platform/GvProtocol.h"
#include "platform/OutsideFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <jxl/decode_cxx.h>
#include <jxl/thread_parallel_runner_cxx.h>
#include <libheif/heif.h>

#include <memory>

namespace gv {

namespace {

using lv::gv::MostPixels;

// The largest file read whole into memory for the libraries that decode from memory.
constexpr qint64 LargestFile = qint64(1) << 30;

bool tooLarge(qint64 width, qint64 height) { return width <= 0 || height <= 0 || width * height > MostPixels; }

// The whole file, or nothing: only a regular file is read (a FIFO would hold GV for ever, a
// link to /dev/zero would never end), up to the size it had when it was opened.
QByteArray readWhole(const QString &path)
{
    const lv::outside::File file = lv::outside::open(QFile::encodeName(path).constData());
    if (!file.isOpen() || file.size() > quint64(LargestFile))
        return {};
    QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
    const long long got = lv::outside::readFully(file.fd(), bytes.data(), file.size());
    if (got <= 0)
        return {};
    bytes.truncate(qsizetype(got));
    return bytes;
}

struct Known {
    const char *ext;
    const char *description;
    const char *qtFormat;   // the Qt reader that serves it; null for the libraries of our own
};

// Every extension GV may claim, in the order of the list; an entry is listed when its reader
// is there. The built-in reader serves ico, cur, wmf, rle and dib first, so GV leaves them out.
const Known KnownFormats[] = {
    {"png", "PNGファイル (*.png)", "png"},
    {"webp", "WebPファイル (*.webp)", "webp"},
    {"heic", "HEICファイル (*.heic)", nullptr},
    {"heif", "HEIFファイル (*.heif)", nullptr},
    {"avif", "AVIFファイル (*.avif)", nullptr},
    {"jxl", "JPEG XLファイル (*.jxl)", nullptr},
    {"svg", "SVGファイル (*.svg)", "svg"},
    {"svgz", "SVGZファイル (*.svgz)", "svgz"},
    {"tga", "TGAファイル (*.tga)", "tga"},
    {"xpm", "XPMファイル (*.xpm)", "xpm"},
    {"xbm", "XBMファイル (*.xbm)", "xbm"},
    {"pbm", "PBMファイル (*.pbm)", "pbm"},
    {"pgm", "PGMファイル (*.pgm)", "pgm"},
    {"ppm", "PPMファイル (*.ppm)", "ppm"},
    {"icns", "ICNSファイル (*.icns)", "icns"},
    {"wbmp", "WBMPファイル (*.wbmp)", "wbmp"},
    // The formats of the built-in reader and the shipped plug-ins, so that turned album entries
    // of those types reach GV as the type table routes them.
    {"jpg", "JPEGファイル (*.jpg)", "jpeg"},
    {"jpeg", "JPEGファイル (*.jpeg)", "jpeg"},
    {"gif", "GIFファイル (*.gif)", "gif"},
    {"tif", "TIFFファイル (*.tif)", "tiff"},
    {"tiff", "TIFFファイル (*.tiff)", "tiff"},
    {"bmp", "ビットマップファイル (*.bmp)", "bmp"},
};

bool heifDecodes(const QString &ext)
{
    if (ext == u"avif")
        return heif_have_decoder_for_format(heif_compression_AV1);
    return heif_have_decoder_for_format(heif_compression_HEVC);
}

// libheif wants heif_init once; the rest of the program never ends it.
void initHeif()
{
    static const bool once = [] {
        heif_init(nullptr);
        return true;
    }();
    Q_UNUSED(once);
}

bool isHeifExt(const QString &ext) { return ext == u"heic" || ext == u"heif" || ext == u"avif"; }

QImage decodeWithQt(QByteArray data, const QString &ext)
{
    // Qt's bitmap reader leaves the rows a cut file lacks as the allocation found them.
    if (ext == u"bmp")
        data = lv::bitmaprows::completed(data, LargestFile);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, ext.toLatin1());
    // Photos stored on their side come out upright: Qt's readers turn those whose orientation
    // they know (JPEG, TIFF).
    reader.setAutoTransform(true);
    // Our own bound on pixels stands; Qt's allocation limit must not cut below it.
    QImageReader::setAllocationLimit(int((MostPixels * 4) >> 20) + 1);
    const QSize size = reader.size();
    if (size.isValid() && tooLarge(size.width(), size.height()))
        return {};
    QImage picture = reader.read();
    if (picture.isNull() || tooLarge(picture.width(), picture.height()))
        return {};
    return picture;
}

} // namespace

QList<Format> readableFormats()
{
    initHeif();
    const QList<QByteArray> qt = QImageReader::supportedImageFormats();
    QList<Format> formats;
    for (const Known &k : KnownFormats) {
        const QString ext = QString::fromLatin1(k.ext);
        const bool readable = k.qtFormat ? qt.contains(QByteArray(k.qtFormat))
                                         : (isHeifExt(ext) ? heifDecodes(ext) : ext == u"jxl");
        if (readable)
            formats.append({ext, QString::fromUtf8(k.description)});
    }
    return formats;
}

QImage decodeHeif(const QByteArray &data)
{
    initHeif();
    std::unique_ptr<heif_context, decltype(&heif_context_free)> ctx(heif_context_alloc(), heif_context_free);
    if (!ctx)
        return {};
    heif_context_set_maximum_image_size_limit(ctx.get(), 1 << 14);   // width * height within 2^28
    if (heif_context_read_from_memory_without_copy(ctx.get(), data.constData(), size_t(data.size()), nullptr).code !=
        heif_error_Ok)
        return {};
    heif_image_handle *rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(ctx.get(), &rawHandle).code != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> handle(rawHandle, heif_image_handle_release);
    if (tooLarge(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get())))
        return {};
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    heif_image *rawImage = nullptr;
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                          alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
            .code != heif_error_Ok)
        return {};
    std::unique_ptr<heif_image, decltype(&heif_image_release)> image(rawImage, heif_image_release);
    const int w = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int h = heif_image_get_height(image.get(), heif_channel_interleaved);
    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (!plane || tooLarge(w, h) || stride < w * (alpha ? 4 : 3))
        return {};
    // Straight into a picture that can be handed over as it is.
    QImage picture = newSharedPicture(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    copyInOwnOrder(plane, stride, alpha, picture);
    return picture;
}

QImage decodeJxl(const QByteArray &data)
{
    JxlDecoderPtr dec = JxlDecoderMake(nullptr);
    // A worker for every core, as djxl runs.
    JxlThreadParallelRunnerPtr runner =
        JxlThreadParallelRunnerMake(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads());
    if (!dec || !runner)
        return {};
    if (JxlDecoderSubscribeEvents(dec.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS ||
        JxlDecoderSetParallelRunner(dec.get(), JxlThreadParallelRunner, runner.get()) != JXL_DEC_SUCCESS)
        return {};
    if (JxlDecoderSetInput(dec.get(), reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size())) !=
        JXL_DEC_SUCCESS)
        return {};
    JxlDecoderCloseInput(dec.get());
    const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    JxlBasicInfo info{};
    QImage picture;
    for (;;) {
        switch (JxlDecoderProcessInput(dec.get())) {
        case JXL_DEC_BASIC_INFO:
            if (JxlDecoderGetBasicInfo(dec.get(), &info) != JXL_DEC_SUCCESS || tooLarge(info.xsize, info.ysize))
                return {};
            break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            size_t bytes = 0;
            if (info.xsize == 0 || JxlDecoderImageOutBufferSize(dec.get(), &format, &bytes) != JXL_DEC_SUCCESS)
                return {};
            // libjxl turns the picture upright itself and gives its sides as they are shown.
            picture = newSharedPicture(int(info.xsize), int(info.ysize),
                                       info.alpha_bits ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            if (picture.isNull() || size_t(picture.sizeInBytes()) != bytes ||
                JxlDecoderSetImageOutBuffer(dec.get(), &format, picture.bits(), bytes) != JXL_DEC_SUCCESS)
                return {};
            break;
        }
        case JXL_DEC_FULL_IMAGE:
            // The first frame is the picture; an animation shows its first frame.
            if (picture.isNull())
                return {};
            // The bytes are put in order in place: no second picture.
            rgbaToOwnOrder(picture);
            return picture;
        case JXL_DEC_SUCCESS:
        default:
            return {};
        }
    }
}

QImage decodeFile(const QString &path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (isHeifExt(ext))
        return decodeHeif(readWhole(path));
    if (ext == u"jxl")
        return decodeJxl(readWhole(path));
    if (ext == u"png")
        return decodePng(readWhole(path));
    if (ext == u"webp") {
        const QByteArray data = readWhole(path);
        return isAnimatedWebp(data) ? decodeWithQt(data, ext) : decodeWebp(data);
    }
    return decodeWithQt(readWhole(path), ext);
}

} // namespace gv
