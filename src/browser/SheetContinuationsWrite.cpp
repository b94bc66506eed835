#include "browser/SheetContinuations.h"
#include "browser/SheetContinuationAhead.h"

#include "browser/SheetBitmap.h"
#include "browser/SheetEntries.h"
#include "browser/SheetGeometry.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "platform/FileSystem.h"
#include "platform/VbError.h"

// The continuation pairs' write with the first pair, and their data written anew for a new order.
namespace lv {

using sheet::NewSuffix;

bool SheetContinuations::dirty() const
{
    for (const Sheet &s : sheets_)
        if (s.rows.SheetDirty || s.writing || s.written)
            return true;
    return false;
}

QByteArray SheetContinuations::dataBytes(int k, sheetdata::Key key) const
{
    const ListState &l = app_.list;
    const Sheet &s = sheets_[size_t(k - FirstNumber)];
    QVector<sheetdata::Line> lines;
    for (int j = 0; j < l.PictCount; ++j) {
        const PictEntry &e = l.PictList[j];
        if (e.Cached && e.ThumbSheet == k)
            lines.append({e.FileName, j, e.SizeText, int(e.ThumbTop), int(e.ThumbLeft), e.ThumbWidth, e.ThumbHeight});
    }
    return sheetdata::write({s.rows.SheetTop, s.rows.SheetNextX, s.rows.SheetRowHeight}, lines, key);
}

SheetContinuations::Write SheetContinuations::prepareWrite(const QString &base, sheetdata::Key key)
{
    settle();
    Write w;
    w.base = base;
    // The sheets up to the last one an entry still uses: those after it go, with their pairs.
    const ListState &l = app_.list;
    for (int j = 0; j < l.PictCount; ++j)
        if (l.PictList[j].Cached && l.PictList[j].ThumbSheet >= FirstNumber)
            w.count = std::max(w.count, l.PictList[j].ThumbSheet - FirstNumber + 1);
    w.count = std::min(w.count, int(sheets_.size()));
    // Written under another name (an album saved anew), every sheet goes, each read first.
    const bool elsewhere = base != base_;
    for (size_t i = 0; i < size_t(w.count); ++i) {
        const Sheet &s = sheets_[i];
        const int k = int(i) + FirstNumber;
        if (!s.rows.SheetDirty && !elsewhere && !s.written)
            continue;
        Write::Part part;
        part.k = k;
        part.picture = s.rows.PicCash;
        part.key = s.rows.PicCash.cacheKey();
        part.size = s.size;
        part.data = dataBytes(k, key);
        const QString aheadPath = picturePath(base, k) + NewSuffix;
        if (s.writing && s.writing->path == aheadPath && s.writing->key == part.key) {
            // Being written ahead as it is: awaited and renamed into place, its pixels kept
            // should that write fail.
            part.ahead = s.writing;
            part.useAhead = true;
        } else if (!s.rows.SheetDirty && s.written && s.written->path == aheadPath) {
            part.ahead = s.written;
            part.useAhead = true;
        } else {
            // A write ahead under the same name ends before this one replaces it.
            part.ahead = s.writing;
            // Not held: read from where it was written ahead, from where it was read, or from
            // the new name it was copied to.
            if (part.picture.isNull() && s.written)
                if (std::optional<QImage> read = app_.sheet().readPicture(s.written->path); read && read->size() == s.size)
                    part.picture = *read;
            for (const QString &from : {base_, base})
                if (part.picture.isNull() && !s.written)
                    if (std::optional<QImage> read = app_.sheet().readPicture(picturePath(from, k)); read && read->size() == s.size)
                        part.picture = *read;
            if (part.picture.isNull()) {
                // A sheet that cannot be read ends the chain here.
                w.count = k - FirstNumber;
                break;
            }
        }
        w.parts.push_back(std::move(part));
    }
    return w;
}

bool SheetContinuations::Write::run(FileSystem &fs)
{
    bool ok = true;
    std::vector<std::pair<Part *, bool>> staged;   // with whether its picture was written ahead
    for (Part &p : parts) {
        const QString picture = picturePath(base, p.k), data = dataPath(base, p.k);
        if (p.ahead)
            p.ahead->done.waitForFinished();
        const bool ahead = p.useAhead && p.ahead->ok;
        try {
            if (!ahead) {
                const QByteArray bytes = sheetbitmap::bytes(p.picture, p.size);
                if (bytes.isEmpty())
                    throw VbError(ErrNo::OutOfMemory, picture);
                fs.writeFileReplacing(picture + NewSuffix, bytes);
            }
            fs.writeFileReplacing(data + NewSuffix, p.data);
            p.tookAhead = ahead;
            staged.emplace_back(&p, ahead);
        } catch (const VbError &) {
            // A picture written ahead stays for the next write of the pair.
            if (!ahead)
                removeQuietly(fs, picture + NewSuffix);
            removeQuietly(fs, data + NewSuffix);
            ok = false;
        }
    }
    for (const auto &[p, ahead] : staged) {
        const QString picture = picturePath(base, p->k), data = dataPath(base, p->k);
        try {
            // As for the first pair: a crash leaves at worst a bitmap without its data file.
            removeQuietly(fs, data);
            fs.renameFile(picture + NewSuffix, picture);
            fs.renameFile(data + NewSuffix, data);
            p->date = fs.modified(picture);
        } catch (const VbError &) {
            if (!ahead)
                removeQuietly(fs, picture + NewSuffix);
            removeQuietly(fs, data + NewSuffix);
            ok = false;
        }
    }
    // Continuations past the last there is now belonged to a longer list.
    for (int k = FirstNumber + count; k < FirstNumber + MaxSheets; ++k) {
        const QString picture = picturePath(base, k), data = dataPath(base, k);
        if (!fs.exists(picture) && !fs.exists(data))
            break;
        removeQuietly(fs, data);
        removeQuietly(fs, picture);
    }
    return ok;
}

void SheetContinuations::written(const Write &w)
{
    settle();
    base_ = w.base;
    // Sheets that could not be read to be written under the new name are gone: their entries
    // are decoded again.
    if (int(sheets_.size()) > w.count) {
        ListState &l = app_.list;
        for (int j = 0; j < l.PictCount; ++j)
            if (l.PictList[j].ThumbSheet >= FirstNumber + w.count)
                l.PictList[j].Cached = 0;
        awaitWritesAhead();
        for (size_t i = size_t(w.count); i < sheets_.size(); ++i)
            dropWritten(sheets_[i]);
        sheets_.resize(size_t(w.count));
    }
    for (const Write::Part &p : w.parts) {
        Sheet *s = sheet(p.k);
        if (!s || !p.date)
            continue;
        // What stood under the new name is in place now; written ahead under another name, it goes.
        if (s->written && s->written->path == picturePath(w.base, p.k) + NewSuffix)
            s->written.reset();
        dropWritten(*s);
        // A sheet drawn into while it was written keeps its state: the files hold what it was.
        if (p.tookAhead ? s->rows.SheetDirty : s->rows.PicCash.cacheKey() != p.key)
            continue;
        s->rows.SheetDate = *p.date;
        s->rows.SheetDirty = false;
    }
    letGoOfOthers(0);
}

bool SheetContinuations::writeData(const QString &base)
{
    settle();
    try {
        for (size_t i = 0; i < sheets_.size(); ++i) {
            const Sheet &s = sheets_[i];
            const int k = int(i) + FirstNumber;
            // A sheet whose bitmap in place is not what it holds (not written yet, or written
            // ahead only) loses its data file: the chain ends there until the pair is written,
            // rather than positions pointing into another bitmap.
            if (base != base_ || s.rows.SheetDirty || s.writing || s.written)
                removeQuietly(app_.fs(), dataPath(base, k));
            else
                app_.fs().writeFileReplacing(dataPath(base, k), dataBytes(k, sheetdata::Key::Index));
        }
        return true;
    } catch (const VbError &) {
        return false;
    }
}

} // namespace lv
