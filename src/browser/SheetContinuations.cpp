#include "browser/SheetContinuations.h"
#include "browser/SheetContinuationAhead.h"

#include "browser/CellFit.h"
#include "browser/ListState.h"
#include "browser/SheetBitmap.h"
#include "browser/SheetCompaction.h"
#include "browser/SheetEntries.h"
#include "browser/SheetGeometry.h"
#include "browser/SurfaceLines.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "platform/FileSystem.h"
#include "platform/Leftovers.h"
#include "platform/VbError.h"
#include "sources/BackgroundDecode.h"

#include <QHash>
#include <QPainter>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

namespace lv {

namespace {

using sheet::NewSuffix;

// The width and height a bitmap file's header gives; nothing for what is no bitmap.
std::optional<QSize> bitmapSize(const QByteArray &head)
{
    if (head.size() < 26 || !head.startsWith("BM"))
        return std::nullopt;
    const auto *b = reinterpret_cast<const uchar *>(head.constData());
    const int w = qFromLittleEndian<qint32>(b + 18), h = qFromLittleEndian<qint32>(b + 22);
    if (w < 1 || w > sheet::MaxWidth || h == 0 || std::abs(h) > sheet::MaxHeight)
        return std::nullopt;
    return QSize(w, std::abs(h));
}

// Sheets written ahead go one after another through one thread, so that each reuses the
// memory the last one's file took.
QThreadPool &aheadWriter()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

} // namespace

SheetContinuations::~SheetContinuations() { clear(); }

QString SheetContinuations::picturePath(const QString &base, int k) { return base + QStringLiteral(".lvc.") + QString::number(k); }
QString SheetContinuations::dataPath(const QString &base, int k) { return base + QStringLiteral(".lvd.") + QString::number(k); }

QStringList SheetContinuations::existingFiles(const FileSystem &fs, const QString &base)
{
    QStringList files;
    for (int k = FirstNumber; k < FirstNumber + MaxSheets; ++k) {
        const QString picture = picturePath(base, k), data = dataPath(base, k);
        const bool hasPicture = fs.exists(picture), hasData = fs.exists(data);
        if (!hasPicture && !hasData)
            break;
        if (hasData)
            files << data;
        if (hasPicture)
            files << picture;
    }
    return files;
}

void SheetContinuations::awaitWritesAhead()
{
    for (Sheet &s : sheets_)
        if (s.writing)
            s.writing->done.waitForFinished();
    settle();
}

void SheetContinuations::clear()
{
    awaitWritesAhead();
    for (Sheet &s : sheets_)
        dropWritten(s);
    base_.clear();
    sheets_.clear();
    lastPainted_ = 0;
}

void SheetContinuations::dropWritten(Sheet &s)
{
    if (!s.written)
        return;
    removeQuietly(app_.fs(), s.written->path);
    s.written.reset();
}

void SheetContinuations::settle()
{
    for (Sheet &s : sheets_) {
        if (!s.writing || !s.writing->done.isFinished())
            continue;
        const std::shared_ptr<Ahead> a = std::move(s.writing);
        if (!a->ok)
            continue;
        // One written before under another name goes; under this name it was replaced.
        if (s.written && s.written->path != a->path)
            dropWritten(s);
        s.written = a;
        // Not drawn into since: its file holds it, and its pixels go.
        if (s.rows.PicCash.cacheKey() == a->key) {
            s.rows.SheetDirty = false;
            s.rows.PicCash = QImage();
        }
    }
}

void SheetContinuations::writeAhead(const QString &base)
{
    settle();
    for (size_t i = 0; i + 1 < sheets_.size(); ++i) {
        Sheet &s = sheets_[i];
        const int k = int(i) + FirstNumber;
        if (k == lastPainted_ || !s.rows.SheetDirty || s.writing || s.rows.PicCash.isNull())
            continue;
        auto a = std::make_shared<Ahead>();
        a->path = picturePath(base, k) + NewSuffix;
        a->key = s.rows.PicCash.cacheKey();
        FileSystem &fs = app_.fs();
        // The worker has its own reference to the pixels: a paint into the sheet meanwhile
        // gives the interface thread a copy, and the sheet is written again with its pair.
        a->done = QtConcurrent::run(&aheadWriter(), [a, &fs, picture = s.rows.PicCash, size = s.size]() mutable {
            const QByteArray bytes = sheetbitmap::bytes(picture, size);
            picture = QImage();
            if (bytes.isEmpty())
                return;
            try {
                fs.writeFileReplacing(a->path, bytes);
                a->hold = std::make_unique<leftovers::FileHold>(a->path);
                a->ok = true;
            } catch (const VbError &) {
            }
        });
        s.writing = std::move(a);
    }
}

SheetContinuations::Sheet *SheetContinuations::sheet(int k)
{
    const int i = k - FirstNumber;
    return i >= 0 && i < int(sheets_.size()) ? &sheets_[size_t(i)] : nullptr;
}

void SheetContinuations::load(const QString &base, sheetdata::Key key) { adopt(base, key, read(app_.fs(), base)); }

std::vector<SheetContinuations::Found> SheetContinuations::read(const FileSystem &fs, const QString &base)
{
    const auto one = [&fs, &base](int k) -> std::optional<Found> {
        const QString picture = picturePath(base, k), data = dataPath(base, k);
        Found f;
        try {
            if (!fs.exists(data) || !fs.exists(picture))
                return std::nullopt;
            const std::optional<QSize> size = bitmapSize(fs.readHead(picture, 26));
            if (!size)
                return std::nullopt;
            f.size = *size;
            f.date = fs.modified(picture);
            f.data = ThumbnailSheet::readDataBytes(fs, data);
        } catch (const VbError &) {
            return std::nullopt;
        }
        return f;
    };
    // A few continuations at a time, each on a thread of its own: on a network share every
    // call is a round trip, and one after the other they add up.
    constexpr int AtOnce = 8;
    static QThreadPool readers;
    readers.setMaxThreadCount(AtOnce);
    std::vector<Found> found;
    for (int k = FirstNumber; k < FirstNumber + MaxSheets - 1; k += AtOnce) {
        QList<int> numbers;
        for (int n = k; n < std::min(k + AtOnce, FirstNumber + MaxSheets - 1); ++n)
            numbers << n;
        const QList<std::optional<Found>> batch = QtConcurrent::blockingMapped(&readers, numbers, one);
        for (const std::optional<Found> &f : batch) {
            if (!f)
                return found;
            found.push_back(*f);
        }
    }
    return found;
}

void SheetContinuations::adopt(const QString &base, sheetdata::Key key, const std::vector<Found> &found)
{
    clear();
    base_ = base;
    ListState &l = app_.list;
    // Names are looked up once for all the files.
    QHash<QString, int> firstByName;
    if (key == sheetdata::Key::Name)
        for (int j = l.PictCount - 1; j >= 0; --j)
            firstByName.insert(l.PictList[j].FileName, j);
    for (size_t i = 0; i < found.size(); ++i) {
        const int k = FirstNumber + int(i);
        const Found &f = found[i];
        Sheet s;
        s.size = f.size;
        s.rows.SheetDate = f.date;
        // A continuation that cannot be read whole ends the chain: what follows it was written
        // after it, and is written again with it.
        const sheetdata::Contents contents = f.data ? sheetdata::parse(*f.data, key) : sheetdata::Contents{};
        if (!contents.complete || !contents.hasRowState)
            break;
        s.rows.SheetTop = contents.rows.top;
        s.rows.SheetNextX = contents.rows.nextX;
        s.rows.SheetRowHeight = contents.rows.rowHeight;
        s.rows.PicCash = QImage();
        sheets_.push_back(s);
        // An entry that an earlier sheet gave a thumbnail keeps it.
        for (const sheetdata::Line &line : contents.lines) {
            int j = -1;
            if (key == sheetdata::Key::Name)
                j = firstByName.value(line.name, -1);
            else if (line.index >= 0 && line.index < l.PictCount)
                j = line.index;
            if (j < 0 || l.PictList[j].Cached)
                continue;
            PictEntry &e = l.PictList[j];
            sheetdata::Contents one;
            one.lines = {line};
            one.lines[0].index = j;
            sheetdata::applyByIndex(one, l);
            e.ThumbSheet = k;
        }
    }
}

void SheetContinuations::letGoOfOthers(int keep)
{
    int held = 0;
    for (const Sheet &s : sheets_)
        held += s.rows.PicCash.isNull() ? 0 : 1;
    while (held > MaxHeld) {
        Sheet *oldest = nullptr;
        for (size_t i = 0; i < sheets_.size(); ++i) {
            Sheet &s = sheets_[i];
            // A sheet with thumbnails not yet written stays until it is written.
            if (int(i) + FirstNumber == keep || s.rows.PicCash.isNull() || s.rows.SheetDirty)
                continue;
            if (!oldest || s.lastUse < oldest->lastUse)
                oldest = &s;
        }
        if (!oldest)
            return;
        oldest->rows.PicCash = QImage();
        --held;
    }
}

const QImage *SheetContinuations::picture(int k)
{
    settle();
    Sheet *s = sheet(k);
    if (!s)
        return nullptr;
    s->lastUse = ++uses_;
    if (s->rows.PicCash.isNull()) {
        std::optional<QImage> read;
        if (s->ahead.isValid()) {
            std::optional<QByteArray> bytes = s->ahead.result();
            s->ahead = {};
            if (bytes)
                read = app_.sheet().pictureFrom(std::move(*bytes));
        } else {
            // Written ahead of its pair: that file holds it, not the one in place.
            read = app_.sheet().readPicture(s->written ? s->written->path : picturePath(base_, k));
        }
        if (!read || read->size() != s->size)
            return nullptr;
        s->rows.PicCash = std::move(*read);
        letGoOfOthers(k);
    }
    return &s->rows.PicCash;
}

void SheetContinuations::readAhead()
{
    int room = MaxHeld;
    for (const Sheet &s : sheets_)
        room -= s.rows.PicCash.isNull() && !s.ahead.isValid() ? 0 : 1;
    const FileSystem &fs = app_.fs();
    for (size_t i = 0; i < sheets_.size() && room > 0; ++i) {
        Sheet &s = sheets_[i];
        // Only a sheet as its file in place holds it: one written ahead is read where it lies.
        if (!s.rows.PicCash.isNull() || s.ahead.isValid() || s.size.isEmpty() || s.writing || s.written)
            continue;
        s.ahead = QtConcurrent::run(&readers_, [&fs, path = picturePath(base_, int(i) + FirstNumber)] {
            return ThumbnailSheet::readPictureBytes(fs, path);
        });
        --room;
    }
}

bool SheetContinuations::awaitSheet(const PictEntry &e, const std::function<bool()> &giveUp)
{
    const Sheet *s = sheet(e.ThumbSheet);
    if (!s || !s->rows.PicCash.isNull() || !s->ahead.isValid())
        return true;
    return awaitLettingEventsRun(app_, QFuture<void>(s->ahead), giveUp);
}

bool SheetContinuations::fresh(const PictEntry &e, qint64 fileMs) const
{
    const int i = e.ThumbSheet - FirstNumber;
    if (i < 0 || i >= int(sheets_.size()))
        return false;
    const Sheet &s = sheets_[size_t(i)];
    return sheetdata::thumbnailInside(e, s.size) && fileMs <= s.rows.SheetDate.toMSecsSinceEpoch();
}

void SheetContinuations::paint(int k, QPoint at, const QImage &thumbnail)
{
    Sheet &s = sheets_[size_t(k - FirstNumber)];
    QPainter p(&s.rows.PicCash);
    if (thumbnail.hasAlphaChannel())
        p.fillRect(QRect(at, thumbnail.size()), lines::GridGrey);
    p.drawImage(at, thumbnail);
    s.rows.SheetDirty = true;
    s.lastUse = ++uses_;
    lastPainted_ = k;
}

bool SheetContinuations::place(PictEntry &e, const QImage &thumbnail)
{
    const QSize size = thumbnail.size();
    // A picture decoded again (changed since its thumbnail was made) takes its old place when
    // the new thumbnail has the old one's size, so that a continuation does not fill up with
    // thumbnails no one uses.
    if (e.ThumbSheet >= FirstNumber && QSize(e.ThumbWidth, e.ThumbHeight) == size && picture(e.ThumbSheet)
        && sheetdata::thumbnailInside(e, sheets_[size_t(e.ThumbSheet - FirstNumber)].size)) {
        paint(e.ThumbSheet, QPoint(int(e.ThumbLeft), int(e.ThumbTop)), thumbnail);
        e.Cached = -1;
        return true;
    }
    if (sheets_.empty() || sheetpack::wouldOverflow(sheets_.back().rows, size)) {
        if (int(sheets_.size()) + 1 >= MaxSheets)
            return false;
        Sheet fresh;
        fresh.rows.PicCash = QImage();
        sheets_.push_back(fresh);
    }
    const int k = int(sheets_.size()) - 1 + FirstNumber;
    Sheet &s = sheets_.back();
    // A continuation read from its file grows from what it holds.
    if (s.rows.PicCash.isNull() && !s.size.isEmpty() && !picture(k))
        return false;
    const std::optional<QPoint> at = sheetpack::take(s.rows, size);
    if (!at)
        return false;
    s.lastUse = ++uses_;
    // A sheet that takes thumbnails is held at the largest size a sheet has, so that it is not
    // copied for every row it gains; `size` is the part in use, which its file holds.
    const QSize full(sheet::MaxWidth, sheet::MaxHeight);
    if (s.rows.PicCash.size() != full) {
        QImage room(full, QImage::Format_RGB32);
        if (room.isNull())
            return false;
        room.fill(Qt::white);
        QPainter(&room).drawImage(0, 0, s.rows.PicCash);
        s.rows.PicCash = room;
    }
    s.size = s.size.expandedTo(QSize(s.rows.SheetNextX, s.rows.SheetTop + s.rows.SheetRowHeight)).boundedTo(full);
    paint(k, *at, thumbnail);
    e.ThumbTop = at->y();
    e.ThumbLeft = at->x();
    e.ThumbWidth = size.width();
    e.ThumbHeight = size.height();
    e.ThumbSheet = k;
    e.Cached = -1;
    letGoOfOthers(k);
    return true;
}

} // namespace lv
