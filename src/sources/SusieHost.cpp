#include "sources/SusieHost.h"

#include "core/App.h"
#include "platform/Dib.h"
#include "platform/TextCodec.h"
#include "platform/VbError.h"
#include "platform/VbMath.h"
#include "sources/FileTypes.h"
#include "sources/PictureLoader.h"
#include "sources/SusiePlugin.h"

#include <QPainter>
#include <QtEndian>

namespace lv {

namespace {

enum PluginId : int {
    IdJpeg = 1,
    IdJpegV6 = 13,
};

struct PluginFile {
    const char *file;
    int id;
    bool jpeg;   // reduced previews and the "jpeg" extension
};

// The plug-ins in the order they are probed; the first one that lists an extension serves it.
constexpr PluginFile PluginFiles[] = {
    {"IFCAM.SPI", 12, false},  {"IFGIF.SPI", 2, false},   {"IFHG.SPI", 9, false},    {"IFJPEG.SPI", IdJpeg, true},
    {"IFJPEGV6.SPI", IdJpegV6, true}, {"IFKTY.SPI", 11, false}, {"IFMAG.SPI", 3, false}, {"IFMAKI.SPI", 10, false},
    {"IFPI.SPI", 4, false},    {"IFPIC.SPI", 5, false},   {"IFPIC2.SPI", 6, false},  {"IFXLD4.SPI", 8, false},
    {"IFTIFF.SPI", 7, false},
};

bool isJpegPlugin(int id) { return id == IdJpeg || id == IdJpegV6; }

// Where a plug-in puts a header in front of its picture data, if it has one.
constexpr long HeaderOffset = 128;

constexpr int BitmapSignature = 19778; // "BM"
constexpr qint64 BitCountOffset = 28;

// The first `count` bytes of a GetPluginInfo answer as text; a negative count is an invalid call.
QString infoText(const PluginInfoAnswer &answer, int count)
{
    if (count < 0)
        throw VbError(ErrNo::InvalidCall, QStringLiteral("GetPluginInfo"));
    return text::decode(answer.buffer.left(count));
}

// The load buffer holds exactly the size the picture information gave; a bitmap of another
// size is drawn into it at its top left. The information comes from the plug-in, so a size
// beyond what any picture may have is refused rather than allocated.
QImage sizedForBuffer(const QImage &bitmap, int width, int height)
{
    if (bitmap.isNull() || (bitmap.width() == width && bitmap.height() == height))
        return bitmap;
    if (width <= 0 || height <= 0 || qint64(width) * height > dib::MaxPixels)
        return {};
    QImage buffer(width, height, QImage::Format_RGB32);
    if (buffer.isNull())
        return {};
    buffer.fill(Qt::white);
    QPainter painter(&buffer);
    painter.drawImage(0, 0, bitmap);
    return buffer;
}

} // namespace

SusieHost::SusieHost(App &app) : app_(app) {}
SusieHost::~SusieHost() = default;

void SusieHost::LoadPlugins()
{
    app_.trace(QStringLiteral("Susie Plug-In"));
    PluginNames = QStringList(PluginNameCount);
    SusieExtList = QVector<SusieExtEntry>(InitialExtRows);
    for (auto &plugin : plugins_)
        plugin.reset();
    int answered = 0;
    int nextRow = 0;
    for (const PluginFile &file : PluginFiles) {
        // A plug-in that cannot be opened or lacks an entry is left out without a word; what it
        // stored before it failed stays.
        try {
            auto plugin = std::make_unique<SusiePlugin>(app_.core.AppDir + u'/' + QLatin1String(file.file), file.jpeg);
            const PluginInfoAnswer about = plugin->pluginInfo(SUSIE_INFO_ABOUT);
            PluginNames[answered] = infoText(about, about.count);
            plugin->judgeReentrant(PluginNames[answered]);
            // IFJPEGV6.SPI counts the NUL behind its format name and extensions.
            const int countedNul = file.id == IdJpegV6 ? 1 : 0;
            const PluginInfoAnswer format = plugin->pluginInfo(SUSIE_INFO_FORMAT_NAME);
            const QString formatName = infoText(format, format.count - countedNul);
            const PluginInfoAnswer extensions = plugin->pluginInfo(SUSIE_INFO_EXTENSIONS);
            QString extList = infoText(extensions, extensions.count - countedNul).toLower();
            if (file.jpeg && !extList.contains(QLatin1String("jpeg")))
                extList += QLatin1String(";*.jpeg");
            plugins_[file.id] = std::shared_ptr<const SusiePlugin>(std::move(plugin));
            nextRow = AddPluginRows(formatName, extList, file.id, nextRow);
            ++answered;
            app_.trace(formatName);
        } catch (const VbError &) {
        }
    }
    if (nextRow >= SusieExtList.size())
        SusieExtList.resize(nextRow + 1);
    SusieExtList[nextRow] = SusieExtEntry{};
}

int SusieHost::AddPluginRows(const QString &formatName, const QString &extList, int pluginId, int nextRow)
{
    QString rest = extList;
    int row = nextRow;
    while (!rest.isEmpty()) {
        const qsizetype semicolon = rest.indexOf(u';');
        QString piece = semicolon < 0 ? rest : rest.left(semicolon);
        rest = semicolon < 0 ? QString() : rest.mid(semicolon + 1);
        if (piece.startsWith(QLatin1String("*.")))
            piece = piece.mid(2);
        // A full type table costs the plug-in its remaining extensions.
        if (!app_.fileTypes().AppendRow(piece, TypeKind::Susie,
                                        QStringLiteral("□ SUSIE 32bit Plug-in ") + formatName + QStringLiteral(" (*.") + piece + u')'))
            break;
        if (row >= SusieExtList.size())
            SusieExtList.resize(row + 1);
        SusieExtList[row] = SusieExtEntry{piece, pluginId};
        ++row;
        if (row % ExtRowGrowth == 0)
            SusieExtList.resize(SusieExtList.size() + ExtRowGrowth);
    }
    return row;
}

int SusieHost::pluginIdFor(const QString &path) const
{
    // The NUL makes an extension match only at the end of the name.
    const QString name = path.toLower() + QChar(0);
    for (const SusieExtEntry &row : SusieExtList) {
        if (row.PluginId == 0)
            break;
        if (name.contains(u'.' + row.Ext + QChar(0)))
            return row.PluginId;
    }
    return 0;
}

namespace {

// What a plug-in made of a picture and the size the load buffer takes from its information.
struct PluginDecode {
    PluginPicture picture;
    int width = 0;
    int height = 0;
    QString fullSizeText;
    bool exact = true;   // the picture is of width x height (a reduction asked for is smaller)
};

// Picture information and picture, each tried again behind a header.
PluginDecode decodeWhole(const SusiePlugin &plugin, const PluginInput &path)
{
    PictureInfo info{};
    if (plugin.pictureInfo(path, 0, info) != SUSIE_SUCCESS)
        plugin.pictureInfo(path, HeaderOffset, info);
    PluginDecode d{plugin.picture(path, 0), info.width, info.height, {}};
    if (d.picture.result != SUSIE_SUCCESS)
        d.picture = plugin.picture(path, HeaderOffset);
    return d;
}

bool atLeast(const QImage &image, QSize wanted)
{
    return image.width() >= wanted.width() && image.height() >= wanted.height();
}

// The JPEG plug-ins: the offset of the information for both, and the reduced preview of a
// picture much larger than a grid cell. With `wanted` the reduction is the smallest that gives
// the pixels asked for; the sizes and texts stay those of the preview or the whole picture.
PluginDecode decodeReducible(const SusiePlugin &plugin, const PluginInput &path, int cellSize, const WantedSize &wanted)
{
    // Both decodes start where the picture information was found.
    long offset = 0;
    PictureInfo info{};
    if (plugin.pictureInfo(path, 0, info) != SUSIE_SUCCESS) {
        offset = HeaderOffset;
        plugin.pictureInfo(path, offset, info);
    }
    PluginDecode d{{}, info.width, info.height, {}};
    const bool large = d.height / 4.0 > cellSize || d.width / 4.0 > cellSize;
    const bool previewed = cellSize > 0 && large;
    const QSize quarter(int(vb::roundHalfEven(d.width / 4.0 + 0.3)), int(vb::roundHalfEven(d.height / 4.0 + 0.3)));
    const QSize standsFor = previewed ? quarter : QSize(d.width, d.height);
    const QSize asked = wanted ? wanted(standsFor) : QSize();
    // Without `wanted` the plug-in chooses the preview's size, as for any plug-in.
    const unsigned int reduction = wanted ? SusieHost::reductionFor(QSize(d.width, d.height), asked) : 0;
    if (wanted ? reduction > 0 : previewed) {
        d.picture = plugin.preview(path, offset, reduction);
        if (d.picture.result == SUSIE_SUCCESS && (!wanted || atLeast(d.picture.image, asked))) {
            if (previewed) {
                // The thumbnail's caption tells the size of the whole picture, not of the preview.
                d.fullSizeText = QString::number(d.width) + QStringLiteral(" x ") + QString::number(d.height);
                d.width = quarter.width();
                d.height = quarter.height();
            }
            d.exact = !wanted || reduction == (previewed ? 2u : 0u);
            return d;
        }
    }
    d.picture = plugin.picture(path, offset);
    return d;
}

} // namespace

std::shared_ptr<const SusiePlugin> SusieHost::pluginFor(const QString &path, bool *reducible) const
{
    const int id = pluginIdFor(path);
    if (reducible)
        *reducible = isJpegPlugin(id);
    return id > 0 && id < int(plugins_.size()) ? plugins_[id] : nullptr;
}

unsigned int SusieHost::reductionFor(QSize full, QSize wanted)
{
    // The DCT's reduced sizes are rounded up.
    auto reduced = [full](unsigned int k) { return QSize((full.width() + (1 << k) - 1) >> k, (full.height() + (1 << k) - 1) >> k); };
    for (unsigned int k = 3; k >= 1; --k) {
        const QSize r = reduced(k);
        if (r.width() >= wanted.width() && r.height() >= wanted.height())
            return k;
    }
    return 0;
}

DecodedPicture SusieHost::decode(const SusiePlugin &plugin, bool reducible, const PluginInput &input, int cellSize,
                                 const WantedSize &wanted)
{
    const PluginDecode d = reducible ? decodeReducible(plugin, input, cellSize, wanted) : decodeWhole(plugin, input);
    DecodedPicture out;
    out.file = input.path;
    out.loader = Loader::Susie;
    out.width = d.width;
    out.height = d.height;
    out.fullSizeText = d.fullSizeText;
    if (d.picture.result == SUSIE_SUCCESS)
        out.image = d.exact ? sizedForBuffer(d.picture.image, d.width, d.height) : d.picture.image;
    out.ok = !out.image.isNull();
    return out;
}

void SusieHost::SusieLoad(const QString &path, LoadPurpose purpose)
{
    BusyPointer hourglass(app_.dialogs());
    bool reducible = false;
    const auto plugin = pluginFor(path, &reducible);
    DecodedPicture d;
    if (plugin)
        d = decode(*plugin, reducible, path, purpose == LoadPurpose::GridCell ? app_.grid.CellSize : 0);
    takeDecoded(d);
}

void SusieHost::takeDecoded(const DecodedPicture &d)
{
    const int thumb = app_.grid.ThumbIndex;
    if (!d.fullSizeText.isEmpty() && thumb >= 0 && thumb < app_.list.PictList.size() &&
        app_.list.PictList[thumb].SizeText.isEmpty())
        app_.list.PictList[thumb].SizeText = d.fullSizeText;
    if (!d.ok) {
        app_.loader().ShowText(QStringLiteral("表示できません"));
        return;
    }
    app_.buffer.PicLoad = d.image;
    app_.buffer.Width = double(d.width) * app_.core.PixelTwipsX;
    app_.buffer.Height = double(d.height) * app_.core.PixelTwipsY;
}

int SusieHost::GetColorSize(const QString &path, const QByteArray *readHead)
{
    app_.trace(QStringLiteral("GetColorSize"));
    if (path == ColorSizeCache.path || path.isEmpty())
        return ColorSizeCache.bits;
    ColorSizeCache = ColorSizeEntry{path, 0};
    try {
        if (!readHead && !app_.fs().exists(path))
            return 0;
        // Two small values are all it takes; the rest of a large bitmap is never read.
        const QByteArray head = readHead ? readHead->left(BitCountOffset + 2) : app_.fs().readHead(path, BitCountOffset + 2);
        const auto value16 = [&head](qint64 at) {
            return head.size() >= at + 2 ? int(qFromLittleEndian<qint16>(head.constData() + at)) : 0;
        };
        if (value16(0) == BitmapSignature)
            ColorSizeCache.bits = value16(BitCountOffset);
        else
            app_.trace(QStringLiteral(" GetColorSize Not BM"));
        app_.trace(QStringLiteral("GetColorSize:") + QString::number(ColorSizeCache.bits));
    } catch (const VbError &) {
        return 0;
    }
    return ColorSizeCache.bits;
}

QString SusieHost::ColorText(int bits)
{
    switch (bits) {
    case 1: return QStringLiteral("2");
    case 4: return QStringLiteral("16");
    case 8: return QStringLiteral("256");
    case 24: return QStringLiteral("16M");
    default: return QString();
    }
}

} // namespace lv
