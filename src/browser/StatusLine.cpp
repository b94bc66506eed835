#include "browser/StatusLine.h"

#include "core/App.h"
#include "core/CommandWindow.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "sources/FileTypes.h"
#include "sources/SusieHost.h"


#include <cmath>

namespace lv {

namespace {

constexpr qint64 ProgressRepaintMs = 50;
QString n(int v) { return QString::number(v); }

// The start of a name that a panel can show: what follows it in the panel's text is cut off
// there anyway, and a name can be an album line of megabytes.
QString shownStart(const QString &name) { return name.left(StatusWindow::MaxShownChars); }

// "###": a whole number, nothing at all for 0.
QString wholePercent(double v)
{
    // Rounding comes before the test for 0, so 0.4 gives an empty text while 0.5 gives "1".
    const double r = std::round(v);
    return r == 0 ? QString() : QString::number(qint64(r));
}

// The size and the colour word: "640 x 480 x 256", "256" alone without a size.
QString sizeAndColours(const PictEntry &e)
{
    QString text = e.SizeText;
    // Zero bits means the depth is not known, and only the size is shown.
    if (e.ColorBits > 0) {
        const QString word = SusieHost::ColorText(e.ColorBits);
        text += e.SizeText.isEmpty() ? word : QStringLiteral(" x ") + word;
    }
    return text;
}

} // namespace

QString StatusLine::DriveText(int code)
{
    // Codes 1 and 3 share a word; an unlisted code gives an empty text.
    switch (code) {
    case 0: return QStringLiteral("ﾌｫﾙﾀﾞ");
    case 1:
    case 3: return QStringLiteral("HDD");
    case 2: return QStringLiteral("REMOVABLE");
    case 4: return QStringLiteral("NET");
    case 5: return QStringLiteral("CD-ROM");
    case 6: return QStringLiteral("RAM");
    default: return QString();
    }
}

void StatusLine::showStatusBar(bool simple)
{
    StatusWindow &w = app_.mainWindow().status();
    w.setProgressPainting(true);
    progressPainted_.invalidate();
    if (!w.statusBarShown())
        w.showStatusBar();
    if (w.isSimple() != simple)
        w.setSimple(simple);
}

void StatusLine::ShowStatus(int index, int mode)
{
    StatusWindow &w = app_.mainWindow().status();
    ListState &l = app_.list;
    CommandWindow &commands = app_.mainWindow().commands();
    const QString save = QStringLiteral("mnuNewSave");

    // 1.
    if (mode == StatusProgress && index > w.progressMaximum())
        w.setProgressMaximum(index);

    switch (app_.window.Tab) {
    case tab::Picture:
        // 3. The picture tab describes the current picture.
        commands.setMenuEnabled(save, false);
        if (mode == StatusProgress)
            return;
        if (l.PictCount == 0) {
            showStatusBar(true);
            w.setSimpleText(QString());
            return;
        }
        showStatusBar(false);
        describePicture(index);
        return;
    case tab::Browser:
        break;
    default:
        return;
    }

    if (l.ViewKind == int(ViewKindCode::Shelf)) {
        // 5. Drives and albums.
        if (mode == StatusDescribe) {
            showStatusBar(false);
            describeShelfRow(index);
            return;
        }
        showStatusBar(true);
        const QString drives = n(app_.cat.DriveCount);
        w.setSimpleText(index < 1 ? drives + QStringLiteral("台のﾄﾞﾗｲﾌﾞがあります。")
                                             : drives + QStringLiteral("台のﾄﾞﾗｲﾌﾞと ") + n(index) + QStringLiteral("冊のｱﾙﾊﾞﾑがあります。"));
        commands.setMenuEnabled(save, false);
        return;
    }

    // 4. A folder or an album.
    switch (mode) {
    case StatusDescribe:
        showStatusBar(false);
        describeCell(index);
        commands.setMenuEnabled(save, l.PictCount != 0);
        break;
    case StatusSummary:
        showStatusBar(true);
        if (l.PictCount > 0) {
            w.setSimpleText(n(l.PictCount) + QStringLiteral("個のﾋﾟｸﾁｬｰﾌｧｲﾙがあります。"));
            commands.setMenuEnabled(save, true);
        } else {
            w.setSimpleText(QStringLiteral("表示できるﾋﾟｸﾁｬｰﾌｧｲﾙがありません。"));
            commands.setMenuEnabled(save, false);
        }
        break;
    case StatusSimple:
        showStatusBar(true);
        break;
    case StatusProgress: {
        if (!w.progressBarShown())
            w.showProgressBar();
        // The bar repaints itself at once on every value that moves it; between its paints the
        // value only changes, and the paint that is due shows the latest.
        const bool due = !progressPainted_.isValid() || progressPainted_.elapsed() >= ProgressRepaintMs;
        w.setProgressPainting(due);
        if (due)
            progressPainted_.start();
        w.setProgressValue(index);
        commands.setMenuEnabled(save, false);
        break;
    }
    default:
        break;
    }
}

void StatusLine::describePicture(int index)
{
    StatusWindow &w = app_.mainWindow().status();
    ListState &l = app_.list;
    if (index < 0 || index >= l.PictCount)
        return;
    PictEntry &e = l.PictList[index];
    w.setPanelText(1, shownStart(e.FileName) + u'[' + n(index + 1) + u'/' + n(l.PictCount) + u']');
    // The size comes from the picture's own decode: the buffer may hold another list's picture,
    // or a message or nothing in place of this one, which have no size.
    if (e.SizeText.isEmpty() && !app_.buffer.PicLoad.isNull() && !app_.buffer.holdsText() &&
        e.hasPath(app_.buffer.SourceFolder, app_.buffer.Source)) {
        const QSize pic = app_.buffer.pictureSize();
        e.SizeText = n(pic.width()) + QStringLiteral(" x ") + n(pic.height());
        if (app_.types.depthInHeader(e.TypeNo) && e.ColorBits == 0) {
            const int bits = app_.susie().GetColorSize(FileTypes::DiskFile(e.path()));
            // The listing may have been replaced while the file was read.
            if (index < l.PictCount)
                l.PictList[index].ColorBits = bits;
        }
    }
    PictEntry now = l.PictList[index];
    // The picture shown may since have been turned on this tab: its size is the one shown.
    const LoadBuffer &b = app_.buffer;
    if (!now.SizeText.isEmpty() && !b.backupIsText() && !b.ImgBak.isNull() && now.hasPath(b.BakSourceFolder, b.BakSource))
        now.SizeText = n(b.backupSize().width()) + QStringLiteral(" x ") + n(b.backupSize().height());
    w.setPanelText(2, sizeAndColours(now) + QStringLiteral(" [") + wholePercent(app_.view.ShownScale * 100) + QStringLiteral("%]"));
    w.setPanelText(3, now.Folder);
}

void StatusLine::describeCell(int cell)
{
    StatusWindow &w = app_.mainWindow().status();
    const ListState &l = app_.list;
    if (cell < 0 || cell >= l.cellCount())
        return;
    if (cell < l.DirCount) {
        const DirEntry &d = l.DirList[cell];
        w.setPanelText(1, d.FileName);
        w.setPanelText(2, QStringLiteral("ﾌｫﾙﾀﾞ"));
        w.setPanelText(3, d.Folder);
        return;
    }
    const int j = cell - l.DirCount;
    const PictEntry &e = l.PictList[j];
    w.setPanelText(1, shownStart(e.FileName) + QStringLiteral(" [") + n(j + 1) + u'/' + n(l.PictCount) + u']');
    w.setPanelText(2, sizeAndColours(e));
    w.setPanelText(3, e.Folder);
}

void StatusLine::describeShelfRow(int row)
{
    StatusWindow &w = app_.mainWindow().status();
    const CatalogueState &c = app_.cat;
    CommandWindow &commands = app_.mainWindow().commands();
    const QString save = QStringLiteral("mnuNewSave");
    if (row < 0 || row >= c.LstTitleList.size())
        return;
    const CodedRow &r = c.LstTitleList[row];
    if (row < c.DriveCount) {
        w.setPanelText(1, r.text);
        w.setPanelText(2, DriveText(r.code));
        w.setPanelText(3, QString());
        commands.setMenuEnabled(save, false);
        return;
    }
    const int slash = r.text.lastIndexOf(u'/');
    w.setPanelText(1, r.text.mid(slash + 1));
    w.setPanelText(2, QStringLiteral("ｱﾙﾊﾞﾑ"));
    w.setPanelText(3, r.text.left(slash + 1));
    commands.setMenuEnabled(save, true);
}

} // namespace lv
