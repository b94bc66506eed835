#include "browser/ThumbnailSheet.h"

#include "browser/SheetBitmap.h"
#include "browser/SheetCompaction.h"
#include "browser/SheetDataFile.h"
#include "browser/SheetEntries.h"
#include "browser/SheetGeometry.h"
#include "browser/ListingWait.h"
#include "browser/ThumbnailGrid.h"
#include "core/App.h"
#include "platform/BitmapRows.h"
#include "platform/Dib.h"
#include "platform/VbError.h"
#include "sources/BackgroundDecode.h"
#include "sources/FileTypes.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

#include <QtEndian>

#include <QThreadPool>

#include <cstring>
#include <limits>
#include <exception>
#include <optional>

namespace lv {

namespace {

const QString PictureReDraw = QStringLiteral("PictureReDraw");

// True when the entry's thumbnail is below `limit` on both sides and smaller than its picture
// (its "W x H" text): it was shrunk for cells smaller than the cells now drawn.
bool madeForSmallerCells(const PictEntry &e, int limit)
{
    const int side = std::max(e.ThumbWidth, e.ThumbHeight);
    if (side >= limit)
        return false;
    const qsizetype x = e.SizeText.indexOf(QLatin1String(" x "));
    bool wOk = false, hOk = false;
    const int w = x < 0 ? 0 : e.SizeText.left(x).toInt(&wOk);
    const int h = x < 0 ? 0 : e.SizeText.mid(x + 3).toInt(&hOk);
    // A picture of unknown size is taken as whole in its thumbnail.
    return wOk && hOk && std::max(w, h) > side;
}
const QString FolderBase = QStringLiteral("LvBrows");
const QString PictureExt = QStringLiteral(".lvc");
const QString DataExt = QStringLiteral(".lvd");
// The new pair is written under these names first and renamed into place.
using sheet::NewSuffix;

// A bitmap larger than any sheet is refused before it is decoded.
constexpr qint64 MaxPictureFileBytes = qint64(sheet::MaxWidth) * sheet::MaxHeight * 4 + 4096;

void uncacheAll(ListState &l)
{
    for (int j = 0; j < l.PictCount; ++j) {
        l.PictList[j].Cached = 0;
        l.PictList[j].ThumbSheet = 0;
    }
}

bool thumbnailsOn(App &app)
{
    return app.window.Thumbnails;
}

// The sheet as this program writes it (24-bit rows, no palette, no compression) is converted a
// row at a time, in bands of rows on several threads, straight into the room the sheet will
// grow in; QImageReader's pixel-at-a-time reading costs most of a warm drawing's time. Any other
// bitmap is left to the reader.
std::optional<QImage> plainSheetRows(const QByteArray &data, SheetRoom &room)
{
    constexpr qsizetype FileHeaderSize = 14;
    if (data.size() < FileHeaderSize + qsizetype(sizeof(DibHeader)) || !data.startsWith("BM"))
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 bitsOffset = qFromLittleEndian<quint32>(bytes + 10);
    DibHeader h;
    std::memcpy(&h, bytes + FileHeaderSize, sizeof h);
    const int width = qFromLittleEndian(h.width), height = qFromLittleEndian(h.height);
    if (qFromLittleEndian(h.size) != dib::InfoHeaderSize || qFromLittleEndian(h.planes) != 1 || qFromLittleEndian(h.bitCount) != 24
        || qFromLittleEndian(h.compression) != dib::Rgb || qFromLittleEndian(h.clrUsed) != 0 || width <= 0 || height <= 0
        || width > sheet::MaxWidth || height > sheet::MaxHeight || bitsOffset < FileHeaderSize + sizeof h)
        return std::nullopt;
    const qsizetype rowBytes = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    if (bitsOffset > quint64(data.size()) || data.size() - qsizetype(bitsOffset) < rowBytes * height)
        return std::nullopt;
    QImage image = room.make(width, height);
    if (image.isNull())
        return std::nullopt;
    uchar *const pixels = image.bits();
    const qsizetype line = image.bytesPerLine();
    const uchar *const rows = bytes + bitsOffset;
    // Bands of whole rows, enough of them for every core (the rows' pages are fetched from the
    // system as they are written); the file's rows run from the bottom up.
    constexpr int BandRows = 32;
    QVector<int> bandTops;
    for (int top = 0; top < height; top += BandRows)
        bandTops.append(top);
    QtConcurrent::blockingMap(bandTops, [=](int top) {
        for (int y = top; y < std::min(height, top + BandRows); ++y) {
            const uchar *from = rows + rowBytes * (height - 1 - y);
            auto *to = reinterpret_cast<QRgb *>(pixels + line * y);
            for (int x = 0; x < width; ++x, from += 3)
                to[x] = 0xFF000000u | uint32_t(from[2]) << 16 | uint32_t(from[1]) << 8 | from[0];
        }
    });
    // What the reader keeps of the header, so that a sheet written back says the same.
    image.setDotsPerMeterX(qFromLittleEndian(h.xPelsPerMeter));
    image.setDotsPerMeterY(qFromLittleEndian(h.yPelsPerMeter));
    return image;
}

// A sheet's bitmap file as bytes, on any thread; nothing when it cannot be read or is larger
// than any sheet.
std::optional<QByteArray> readSheetBytes(const FileSystem &fs, const QString &path)
{
    try {
        if (fs.size(path) > MaxPictureFileBytes)
            return std::nullopt;
        return fs.readFile(path, MaxPictureFileBytes);
    } catch (const VbError &) {
        return std::nullopt;
    }
}

std::optional<QImage> sheetFromBytes(QByteArray data, SheetRoom &room)
{
    try {
        if (std::optional<QImage> rows = plainSheetRows(data, room))
            return rows;
        // A sheet cut short among its rows is no sheet: padded, its lost thumbnails would pass
        // for fresh ones in one colour; absent, they are drawn anew from the pictures.
        if (bitmaprows::missingBytes(data) > 0)
            return std::nullopt;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        reader.setAllocationLimit(int(MaxPictureFileBytes / (1024 * 1024)) + 1);
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > sheet::MaxWidth || size.height() > sheet::MaxHeight)
            return std::nullopt;
        QImage image = reader.read();
        if (image.isNull())
            return std::nullopt;
        return image.convertToFormat(QImage::Format_RGB32);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

std::optional<QImage> readSheetPicture(App &app, const QString &path)
{
    std::optional<QByteArray> bytes = readSheetBytes(app.fs(), path);
    return bytes ? sheetFromBytes(std::move(*bytes), app.sheet().room()) : std::nullopt;
}

// The data file's bytes, or nothing when it is larger than any honest one (by its name's size,
// then by what the opened file holds): such a file is never read into memory, and counts as a data file that cannot be read to its end.
std::optional<QByteArray> readSheetData(const FileSystem &fs, const QString &path)
{
    try {
        if (fs.size(path) > sheetdata::MaxDataFileBytes)
            return std::nullopt;
        return fs.readFile(path, sheetdata::MaxDataFileBytes);
    } catch (const VbError &) {
        return std::nullopt;
    }
}

// What the reading of a folder's pair finds, on the worker, in the order the files are asked.
struct FolderPairRead {
    bool present = false;               // both files there and the picture's date read
    QDateTime date;
    std::optional<QByteArray> picture;  // nothing: the bitmap cannot be read
    std::optional<QByteArray> data;
    std::vector<SheetContinuations::Found> continuations;
};

FolderPairRead readFolderPair(const FileSystem &fs, const QString &base)
{
    FolderPairRead r;
    const QString dataPath = base + DataExt, picturePath = base + PictureExt;
    if (!fs.exists(dataPath) || !fs.exists(picturePath))
        return r;
    try {
        r.date = fs.modified(picturePath);
    } catch (const VbError &) {
        return r;
    }
    r.present = true;
    // The continuations' data are read beside the first pair's picture, not after it.
    QFuture<std::vector<SheetContinuations::Found>> more =
        QtConcurrent::run([&fs, base] { return SheetContinuations::read(fs, base); });
    r.picture = readSheetBytes(fs, picturePath);
    if (r.picture)
        r.data = readSheetData(fs, dataPath);
    r.continuations = more.result();
    return r;
}

} // namespace

std::optional<QImage> ThumbnailSheet::readPicture(const QString &path) { return readSheetPicture(app_, path); }

std::optional<QByteArray> ThumbnailSheet::readPictureBytes(const FileSystem &fs, const QString &path) { return readSheetBytes(fs, path); }
std::optional<QByteArray> ThumbnailSheet::readDataBytes(const FileSystem &fs, const QString &path) { return readSheetData(fs, path); }

std::optional<QImage> ThumbnailSheet::pictureFrom(QByteArray bytes) { return sheetFromBytes(std::move(bytes), room_); }

const QImage *ThumbnailSheet::sheetOf(const PictEntry &e)
{
    return e.ThumbSheet >= SheetContinuations::FirstNumber ? continuations_.picture(e.ThumbSheet) : &app_.sheetState.PicCash;
}

QString ThumbnailSheet::AlbumBase(const QString &album)
{
    return album.endsWith(QLatin1String(".lvl"), Qt::CaseInsensitive) ? album.left(album.size() - 4) : album;
}

void ThumbnailSheet::EmptySheet()
{
    SheetState &s = app_.sheetState;
    s.PicCash = QImage(1, 1, QImage::Format_RGB32);
    s.PicCash.fill(Qt::white);
    s.SheetTop = s.SheetNextX = s.SheetRowHeight = 0;
    s.SheetStale = false;
    s.SheetFile.clear();
    stamps_.clear();
    continuations_.clear();
}

void ThumbnailSheet::ForgetSheet()
{
    ListState &l = app_.list;
    for (int j = 0; j <= l.PictCount && j < l.PictList.size(); ++j) {
        l.PictList[j].Cached = 0;
        l.PictList[j].ThumbSheet = 0;
        l.PictList[j].SizeText.clear();
    }
}

bool ThumbnailSheet::IsFresh(const PictEntry &e, const FileStamp *opened) const
{
    const SheetState &s = app_.sheetState;
    if (!e.Cached)
        return false;
    const QString path = e.path();
    if (path.contains(QLatin1String(" >")))
        return false;
    const bool continued = e.ThumbSheet >= SheetContinuations::FirstNumber;
    // The sheet must hold the whole rectangle, so that a damaged data file can point nowhere else.
    if (!continued && !sheetdata::thumbnailInside(e, s.PicCash.size()))
        return false;
    // A thumbnail made for smaller cells than these, smaller than its picture, would show the
    // picture smaller than a fresh decode: it is made again at the cells' size.
    if (madeForSmallerCells(e, sheet::thumbLimit(app_.grid.CellSize * app_.thumbnails().surfaceScale())))
        return false;
    try {
        // The file's date against the sheet's as milliseconds since the epoch, the way the
        // dates compare, without making a local date for every picture.
        if (!continued && !s.SheetDate.isValid())
            return app_.fs().modified(FileTypes::DiskFile(path)) <= s.SheetDate;
        const QString disk = FileTypes::DiskFile(path);
        const qint64 *ahead = stamps_.find(disk);
        const qint64 ns = opened ? opened->modifiedNs : ahead ? *ahead : app_.fs().stamp(disk).modifiedNs;
        const qint64 ms = ns >= 0 ? ns / 1000000 : -((-ns + 999999) / 1000000);
        if (continued)
            return continuations_.fresh(e, ms);
        return ms <= s.SheetDate.toMSecsSinceEpoch();
    } catch (const VbError &) {
        return false;
    }
}

void ThumbnailSheet::stampAhead(int first, int count) { stamps_.ask(first, count); }

bool ThumbnailSheet::seenAhead(const PictEntry &e) const
{
    if (stamps_.isEmpty() || !e.Cached || !FileTypes::CanNameAFile(e.Folder, e.FileName))
        return false;
    const qint64 *date = stamps_.find(FileTypes::DiskFile(e.path()));
    return date && *date != StampsAhead::NoDate;
}

bool ThumbnailSheet::LoadFolderSheet(const QString &folder)
{
    SheetState &s = app_.sheetState;
    ListState &l = app_.list;
    if (folder != PictureReDraw)
        s.SheetFolder = folder;
    if (!thumbnailsOn(app_) || l.PictCount <= 0)
        return true;
    const QString base = s.SheetFolder + FolderBase;
    BusyPointer hourglass(app_.dialogs());
    // The files are read on a worker while the window paints and answers; the list is only
    // given its thumbnails here, once they are read.
    auto read = std::make_shared<FolderPairRead>();
    {
        ListingHold hold(app_);
        const FileSystem &fs = app_.fs();
        if (!wait_.run(app_, [read, &fs, base] { *read = readFolderPair(fs, base); })) {
            hold.stopped();
            return false;
        }
    }
    if (!read->present || !read->picture)
        return true;
    std::optional<QImage> picture = sheetFromBytes(std::move(*read->picture), room_);
    if (!picture)
        return true;
    s.SheetDirty = false;
    s.SheetDate = read->date;
    s.PicCash = std::move(*picture);
    // Positions into the sheet that was there before point nowhere now.
    uncacheAll(l);

    sheetdata::Contents data;
    if (read->data)
        data = sheetdata::parse(*read->data, sheetdata::Key::Name);
    if (data.hasRowState) {
        s.SheetTop = data.rows.top;
        s.SheetNextX = data.rows.nextX;
        s.SheetRowHeight = data.rows.rowHeight;
    }
    sheetdata::applyByName(data, l);
    if (!data.complete)
        ForgetSheet();
    s.SheetStale = sheetpack::holdsStale(l, int(data.lines.size()), data.complete);
    if (data.complete)
        continuations_.adopt(base, sheetdata::Key::Name, read->continuations);
    return true;
}

void ThumbnailSheet::LoadAlbumSheet(const QString &album)
{
    SheetState &s = app_.sheetState;
    ListState &l = app_.list;
    if (album != PictureReDraw)
        s.SheetAlbum = album;
    if (!thumbnailsOn(app_))
        return;
    const QString base = AlbumBase(s.SheetAlbum);
    s.SheetFile = base + DataExt;
    const QString picturePath = base + PictureExt;
    if (!app_.fs().exists(s.SheetFile) || !app_.fs().exists(picturePath))
        return;
    BusyPointer hourglass(app_.dialogs());
    s.SheetDirty = false;
    uncacheAll(l);
    try {
        s.SheetDate = app_.fs().modified(picturePath);
    } catch (const VbError &) {
    }
    sheetdata::Contents data;
    if (const std::optional<QByteArray> bytes = readSheetData(app_.fs(), s.SheetFile))
        data = sheetdata::parse(*bytes, sheetdata::Key::Index);
    if (data.hasRowState) {
        s.SheetTop = data.rows.top;
        s.SheetNextX = data.rows.nextX;
        s.SheetRowHeight = data.rows.rowHeight;
    }
    bool forgotten = false;
    if (!sheetdata::applyByIndex(data, l)) {
        ForgetSheet();
        forgotten = true;
    }
    if (!data.complete && !forgotten) {
        ForgetSheet();
        forgotten = true;
    }
    if (std::optional<QImage> picture = readSheetPicture(app_, picturePath))
        s.PicCash = std::move(*picture);
    else if (!forgotten) {
        ForgetSheet();
        forgotten = true;
    }
    s.SheetStale = sheetpack::holdsStale(l, int(data.lines.size()), data.complete);
    if (!forgotten)
        continuations_.load(base, sheetdata::Key::Index);
}

std::optional<ThumbnailSheet::PairName> ThumbnailSheet::pairName(const QString &folder) const
{
    const ListState &l = app_.list;
    if (l.PictCount < std::max(1, app_.cfg.CacheLow))
        return std::nullopt;
    if (l.ViewKind == int(ViewKindCode::Folder) && app_.cfg.CacheFolder)
        return PairName{folder + FolderBase, false};
    if (l.ViewKind == int(ViewKindCode::Album) && app_.cfg.CacheAlbum && albumRowChosen())
        return PairName{AlbumBase(app_.cat.LstTitleList[app_.cat.TitleIndex].text), true};
    return std::nullopt;
}

bool ThumbnailSheet::albumRowChosen() const
{
    // Only an album row names a file to keep the pair beside; after an album was saved outside
    // the album folder the current row can be a drive.
    const CatalogueState &c = app_.cat;
    return c.TitleIndex >= 0 && c.TitleIndex < c.LstTitleList.size() && c.LstTitleList[c.TitleIndex].code >= CodeSavedAlbum;
}

bool ThumbnailSheet::placeContinued(PictEntry &e, const QImage &thumbnail)
{
    const bool placed = continuations_.place(e, thumbnail);
    // A full continuation is not held in memory until the drawing ends.
    const ListState &l = app_.list;
    if (!writingPair_ && l.ViewKind != int(ViewKindCode::Shelf))
        if (const std::optional<PairName> name = pairName(l.PictCount > 0 ? l.PictList[0].Folder : QString()))
            continuations_.writeAhead(name->base);
    return placed;
}

void ThumbnailSheet::SaveSheet(const QString &folder)
{
    SheetState &s = app_.sheetState;
    const ListState &l = app_.list;
    if (l.ViewKind == int(ViewKindCode::Shelf))
        return;
    // Thumbnails no entry uses are not written again: the pair is written anew, packed.
    if (s.SheetStale)
        sheetpack::compact(s, app_.list, room_);
    if (!s.SheetDirty && !continuations_.dirty())
        return;
    if (const std::optional<PairName> name = pairName(folder)) {
        if (!writePair(name->base, name->byIndex))
            return;
    } else if (l.ViewKind == int(ViewKindCode::Album) && app_.cfg.CacheAlbum && l.PictCount >= std::max(1, app_.cfg.CacheLow)
               && !albumRowChosen()) {
        // Kept for a row that names the album.
        return;
    }
    s.SheetDirty = false;
}

QByteArray ThumbnailSheet::dataBytes(bool byIndex) const
{
    const SheetState &s = app_.sheetState;
    const ListState &l = app_.list;
    QVector<sheetdata::Line> lines;
    for (int j = 0; j < l.PictCount; ++j) {
        const PictEntry &e = l.PictList[j];
        if (!e.Cached || e.ThumbSheet != 0)
            continue;
        lines.append({e.FileName, j, e.SizeText, int(e.ThumbTop), int(e.ThumbLeft), e.ThumbWidth, e.ThumbHeight});
    }
    return sheetdata::write({s.SheetTop, s.SheetNextX, s.SheetRowHeight}, lines, byIndex ? sheetdata::Key::Index : sheetdata::Key::Name);
}

bool ThumbnailSheet::WriteAlbumData(const QString &dataPath)
{
    try {
        app_.fs().writeFileReplacing(dataPath, dataBytes(true));
    } catch (const VbError &) {
        return false;
    }
    // The continuations' positions follow the new order too.
    return continuations_.writeData(dataPath.left(dataPath.size() - DataExt.size()));
}

bool ThumbnailSheet::writePair(const QString &base, bool byIndex)
{
    SheetState &s = app_.sheetState;
    FileSystem &fs = app_.fs();
    const QString picturePath = base + PictureExt;
    const QString dataPath = base + DataExt;
    const QString newPicture = picturePath + NewSuffix;
    const QString newData = dataPath + NewSuffix;
    const QByteArray data = dataBytes(byIndex);
    SheetContinuations::Write more = continuations_.prepareWrite(base, byIndex ? sheetdata::Key::Index : sheetdata::Key::Name);

    // The bitmap is made and both files written on a worker while the window's events run: with
    // the disk's sync that takes from tens of milliseconds to a second. The worker has its own
    // reference to the sheet; a paint into the sheet meanwhile gives the interface thread a copy.
    const QImage sheetPicture = s.PicCash;
    const qint64 sheetKey = s.PicCash.cacheKey();
    struct Outcome {
        bool empty = false, renamed = false, continued = false;
        std::optional<QDateTime> date;
        std::exception_ptr failure;
    } out;
    auto write = [&] {
        const QByteArray picture = sheetbitmap::bytes(sheetPicture);
        if (picture.isEmpty()) {
            out.empty = true;
            return;
        }
        try {
            fs.writeFileReplacing(newPicture, picture);
            fs.writeFileReplacing(newData, data);
            // From here on a crash leaves at worst a bitmap without its data file, which is never read.
            if (fs.exists(dataPath))
                fs.removeFile(dataPath);
            fs.renameFile(newPicture, picturePath);
            fs.renameFile(newData, dataPath);
            out.renamed = true;
            out.date = fs.modified(picturePath);
            // The continuations after the first pair, which is written first: a continuation
            // that failed is written again with the next pair.
            out.continued = more.run(fs);
        } catch (const VbError &) {
            for (const QString &p : {newPicture, newData}) {
                try {
                    if (fs.exists(p))
                        fs.removeFile(p);
                } catch (const VbError &) {
                }
            }
        }
    };
    writingPair_ = true;
    awaitLettingEventsRun(app_, QtConcurrent::run([&] {
                              try {
                                  write();
                              } catch (...) {
                                  out.failure = std::current_exception();
                              }
                          }),
                          [] { return false; });
    writingPair_ = false;
    if (out.failure)
        std::rethrow_exception(out.failure);
    if (out.renamed)
        continuations_.written(more);
    // A sheet drawn into or replaced while it was written keeps its state: the files hold what
    // it was, the sheet holds more.
    if (out.empty || s.PicCash.cacheKey() != sheetKey)
        return false;
    if (out.renamed)
        s.SheetFile = dataPath;
    if (!out.date)
        return false;
    s.SheetDate = *out.date;
    return out.continued;
}

} // namespace lv
