// The grid's cells: a picture's cell from a decode or the sheet, a type's cell, the caption
// under a cell, and the thumbnails taken into and out of the sheet.
#include "browser/ThumbnailGrid.h"

#include "browser/CaptionFit.h"
#include "browser/CellFit.h"
#include "browser/IconStrip.h"
#include "browser/SheetCellScaler.h"
#include "browser/SheetCompaction.h"
#include "browser/SheetGeometry.h"
#include "browser/SurfaceLines.h"
#include "browser/ThumbnailPrefetch.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "browser/GridWindow.h"
#include "platform/VbError.h"
#include "platform/VbMath.h"
#include "sources/FileTypes.h"
#include "sources/PictureLoader.h"

#include <QFontMetrics>
#include <QPainter>

namespace lv {

namespace {

// The word a cell shows for a file that could not be read: missing, or there but unreadable.
QString unreadWord(int error)
{
    switch (static_cast<ErrNo>(error)) {
    case ErrNo::FileNotFound:
    case ErrNo::PathNotFound:
    case ErrNo::PathFileAccess:
        return QStringLiteral("NoFile");
    default:
        return QStringLiteral("表示できません");
    }
}

int readErrorOf(const CellPicture *cell) { return cell && !cell->decoded.ok ? cell->decoded.readError : 0; }

} // namespace

void ThumbnailGrid::DrawPictCell(int j, int x, int y, int w, int h, const CellPicture *ready)
{
    ListState &l = app_.list;
    // The path is only joined for a name a file can have: an album line can be megabytes long.
    const QString folder = l.PictList[j].Folder, name = l.PictList[j].FileName;
    QString word;
    // A file a worker has just read is not looked for again: on a network share every such call
    // is a round trip the window waits for. Nor is one it could not read (the share away): the
    // cell says so at once, with no second try here.
    const bool served = ready && ready->decoded.stamped;
    const int unread = readErrorOf(ready);
    const bool found = app_.fileTypes().FileFound(folder, name, served || unread != 0 || app_.sheet().seenAhead(l.PictList[j]));
    if (onPictureCell)
        onPictureCell(l.PictList[j]);
    // The existence test may let events run; a list replaced meanwhile is not ours to draw.
    if (j >= l.PictCount || l.PictList[j].Folder != folder || l.PictList[j].FileName != name)
        return;
    const QString path = found ? folder + name : QString();
    const bool rotated = path.contains(QLatin1String(" >"));
    if (!found)
        word = QStringLiteral("NoFile");
    else if (unread)
        word = unreadWord(unread);
    else if (path.contains(QLatin1String(".lzh|"), Qt::CaseInsensitive) && !app_.core.LhaReady)
        word = QStringLiteral("LZH");
    const auto wordCell = [&](const QString &text) {
        l.PictList[j].Shown = 0;
        LoadIcon(int(StripIcon::NotShown));
        DrawCell(l.PictList[j].caption(), x, y, w, h, false);
        printCentred(text, x, y, w, h);
    };
    if (!word.isEmpty()) {
        wordCell(word);
        return;
    }
    app_.grid.ThumbIndex = j;
    // A picture decoded ahead arrives scaled for the cell and the sheet; the load buffer then
    // holds the cell's picture, not the whole one.
    const CellPicture *taken = nullptr;
    const bool fromSheet = app_.sheet().IsFresh(l.PictList[j], served ? &ready->decoded.stamp : nullptr);
    std::optional<CellPicture> decodedHere;
    if (fromSheet) {
        CopyFromSheet(j);
    } else {
        // The thumbnail the sheet holds for it is out of date: that room is no one's now.
        if (l.PictList[j].Cached) {
            l.PictList[j].Cached = 0;
            app_.sheetState.SheetStale = true;
        }
        // No worker made it: this thread decodes it as a worker would, for the same pixels.
        if (!ready) {
            decodedHere = prefetch_->decodeHere(j, cellfit::room(w, h, captionHeight(true)));
            if (decodedHere)
                ready = &*decodedHere;
            if (const int error = readErrorOf(ready)) {
                wordCell(unreadWord(error));
                return;
            }
        }
        if (app_.loader().PicLoad(path, LoadPurpose::GridCell, ready ? &ready->decoded : nullptr))
            taken = ready;
        // Decoding may let events run; a list replaced meanwhile is not ours to write into.
        if (j >= l.PictCount || !l.PictList[j].hasPath(path))
            return;
        if (!rotated) {
            if (taken)
                placeInSheet(j, QSize(taken->decoded.width, taken->decoded.height), [taken](QSize) { return taken->sheetImage; });
            else
                AddToSheet(j);
        }
    }
    PictEntry &e = l.PictList[j];
    const QImage &pic = app_.buffer.PicLoad;
    const QSize size = taken ? QSize(taken->decoded.width, taken->decoded.height) : pic.size();
    if (taken)
        drawCellFrom(e.caption(), x, y, w, h, true, size, [taken](QSize) { return taken->decoded.image; });
    else if (fromSheet)
        drawCellFrom(e.caption(), x, y, w, h, true, size, [this, j, &pic](QSize scaled) {
            const ListState &l = app_.list;
            if (j < l.PictCount)
                if (std::optional<QImage> ahead = sheetCells_->take(j, l.PictList[j], app_.sheetState.PicCash, scaled))
                    return *ahead;
            return pic.isNull() ? QImage() : cellfit::shrunk(pic, scaled);
        });
    else
        DrawCell(e.caption(), x, y, w, h, true);
    // A thumbnail from the sheet is no decode of the picture: its size is the thumbnail's; a
    // message drawn in its place has no picture's size at all.
    if (e.SizeText.isEmpty() && !fromSheet && !size.isEmpty() && !app_.buffer.holdsText())
        e.SizeText = QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height());
    e.Shown = -1;
}

void ThumbnailGrid::DrawTypeCell(int j, int x, int y, int w, int h)
{
    const PictEntry &e = app_.list.PictList[j];
    LoadIcon(int(StripIcon::NotShown));
    DrawCell(e.caption(), x, y, w, h, false);
    const TypeTableState &t = app_.types;
    auto validRow = [&t](int row) { return row >= 0 && row <= t.TypeLast; };
    const int row = validRow(e.TypeNo - TypeNoArchive) ? e.TypeNo - TypeNoArchive : e.TypeNo;
    QString word = validRow(row) ? t.TypeTable[row].Ext.toUpper() : QString();
    if (word.isEmpty())
        word = QStringLiteral("???");
    printCentred(word, x, y, w, h);
}

void ThumbnailGrid::printCentred(const QString &word, int x, int y, int w, int h)
{
    QImage &s = surface();
    if (s.isNull())
        return;
    const QFont font = window().font();
    const QFontMetrics fm(font, &s);
    const int left = int(vb::roundHalfEven((w - fm.horizontalAdvance(word)) / 2.0 + x - 3));
    const int top = int(vb::roundHalfEven((h - fm.height()) / 2.0 + y - 5));
    QPainter p(&s);
    p.translate(0, -window().imageTop());
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(left, top + fm.ascent(), word);
}

int ThumbnailGrid::captionHeight(bool isPicture)
{
    if (app_.grid.HideNames && isPicture)
        return 0;
    QImage &s = surface();
    return QFontMetrics(window().font(), s.isNull() ? static_cast<QPaintDevice *>(nullptr) : &s).height();
}

void ThumbnailGrid::DrawCell(const QString &text, int x, int y, int w, int h, bool isPicture)
{
    const QImage &pic = app_.buffer.PicLoad;
    // An icon of a HiDPI grid has more pixels than it is big.
    const QSize logical = pic.size() / std::max(1, int(pic.devicePixelRatio()));
    drawCellFrom(text, x, y, w, h, isPicture, logical,
                 [&pic](QSize size) { return pic.isNull() ? QImage() : cellfit::shrunk(pic, size); });
}

void ThumbnailGrid::drawCellFrom(const QString &text, int x, int y, int w, int h, bool isPicture, QSize source,
                                 const Scaler &scaled)
{
    GridState &g = app_.grid;
    QImage &s = surface();
    const QFont font = window().font();
    const QFontMetrics fm(font, s.isNull() ? static_cast<QPaintDevice *>(nullptr) : &s);

    // 1. The caption, shortened with a "*" until it fits.
    const bool withCaption = !(g.HideNames && isPicture);
    QString caption = text;
    int f = 0, tw = 0;
    if (withCaption) {
        caption = caption::fit(text, w - 5, fm, &tw);
        f = fm.height();
    }

    // 2. Room and size of the image.
    const QSize room = cellfit::room(w, h, f);
    const int rw = room.width(), rh = room.height();
    const QSize image = cellfit::inCell(source, room);
    const int iw = image.width(), ih = image.height();
    const int ix = x + int(vb::fixPart((rw - iw) / 2.0)) + 4;
    const int iy = y + int(vb::fixPart((rh - ih) / 2.0)) + 6;

    // 3. The frame of a picture.
    if (s.isNull()) {
        if (isPicture && g.GridBusy) {
            app_.dialogs().message(QStringLiteral("ﾒﾓﾘ不足です。\r\n絵を減らすかサイズを小さくして下さい"), MsgButtons::Ok, MsgIcon::Critical);
            g.StopAsked = true;
        }
        return;
    }
    QPainter p(&s);
    p.translate(0, -window().imageTop());
    if (isPicture) {
        lines::box(p, ix - 1, iy - 1, ix + iw, iy + ih, Qt::white);
        lines::box(p, ix - 2, iy - 2, ix + iw + 1, iy + ih + 1, Qt::white);
        lines::horizontal(p, ix, ix + iw + 3, iy + ih + 2, Qt::black);
        lines::vertical(p, ix + iw + 2, iy, iy + ih + 2, Qt::black);
    }

    // 4. The picture, scaled into its place: on a HiDPI surface from as many of its pixels as
    // the screen shows there.
    const int scale = surfaceScale();
    const QImage picture = scaled(image * scale);
    if (!picture.isNull())
        p.drawImage(QRect(ix, iy, iw, ih), picture);

    // 5. The caption, centred under the image.
    if (withCaption) {
        int offset = int(vb::fixPart((rw - tw) / 2.0));
        if (offset <= 4)
            offset = 5;
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(x + offset, y + h - f + fm.ascent(), caption);
    }
}

void ThumbnailGrid::AddToSheet(int j)
{
    const QImage &pic = app_.buffer.PicLoad;
    placeInSheet(j, pic.size(), [&pic](QSize size) { return cellfit::shrunk(pic, size); });
}

void ThumbnailGrid::placeInSheet(int j, QSize source, const Scaler &scaled)
{
    SheetState &s = app_.sheetState;
    PictEntry &e = app_.list.PictList[j];
    // 1. At most the cell's picture room (107 pixels or more) on each side; smaller pictures
    // keep their size.
    const QSize thumb = cellfit::inSheet(source, sheet::thumbLimit(app_.grid.CellSize * surfaceScale()));
    const int tw = thumb.width(), th = thumb.height();
    if (tw < 1 || th < 1) {
        e.Cached = 0;
        return;
    }

    // A sheet out of room that holds thumbnails no one uses is packed first.
    if (s.SheetStale && sheetpack::wouldOverflow(s, thumb))
        sheetpack::compact(s, app_.list, app_.sheet().room());
    // 2-3. Rows are filled left to right; past the last row the sheet is full.
    const std::optional<QPoint> place = sheetpack::take(s, thumb);
    if (!place) {
        // Past the first sheet's end the continuation sheets take it.
        e.Cached = 0;
        app_.sheet().placeContinued(e, scaled(thumb));
        return;
    }
    const int x = place->x();

    // 4. The sheet grows to hold the new row; what it held stays.
    e.ThumbTop = s.SheetTop;
    e.ThumbLeft = x;
    e.ThumbWidth = tw;
    e.ThumbHeight = th;
    e.ThumbSheet = 0;
    const int needW = std::max(s.PicCash.width(), s.SheetNextX);
    const int needH = std::max(s.PicCash.height(), s.SheetTop + s.SheetRowHeight);
    if (needW != s.PicCash.width() || needH != s.PicCash.height())
        app_.sheet().room().grow(s.PicCash, needW, needH);
    const QImage thumbnail = scaled(thumb);
    QPainter p(&s.PicCash);
    // The pair keeps no transparency: a transparent picture is kept as its cell shows it.
    if (thumbnail.hasAlphaChannel())
        p.fillRect(x, s.SheetTop, tw, th, lines::GridGrey);
    p.drawImage(x, s.SheetTop, thumbnail);
    e.Cached = -1;
    s.SheetDirty = true;
}

void ThumbnailGrid::CopyFromSheet(int j)
{
    const PictEntry &e = app_.list.PictList[j];
    const QImage *sheet = app_.sheet().sheetOf(e);
    app_.buffer.PicLoad = sheet ? sheet->copy(int(e.ThumbLeft), int(e.ThumbTop), e.ThumbWidth, e.ThumbHeight) : QImage();
}

} // namespace lv
