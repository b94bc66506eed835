#include "fileops/FileCopier.h"

#include "core/App.h"
#include "core/HelpViewer.h"
#include "fileops/ExtractedMember.h"
#include "forms/FrmDub.h"
#include "forms/FrmPanel.h"
#include "platform/UserFolders.h"
#include "platform/OpenFolder.h"
#include "platform/VbError.h"
#include "sources/FileTypes.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <memory>
#include <optional>

namespace lv {

namespace {

const QString ArchiveMark = QStringLiteral(".lzh|");
const QString Arrow = QStringLiteral(" → ");
const QString SameName = QStringLiteral("同名ﾌｧｲﾙです");

bool isMember(const QString &path) { return path.contains(ArchiveMark, Qt::CaseInsensitive); }

QString memberOf(const QString &path)
{
    return path.mid(path.indexOf(ArchiveMark, 0, Qt::CaseInsensitive) + ArchiveMark.size());
}

// The outcome of an error that the copy goes on after; "" for any other number.
QString errorOutcome(int number, const QString &destination)
{
    switch (static_cast<ErrNo>(number)) {
    case ErrNo::FileNotFound: return QStringLiteral("ｺﾋﾟｰ元のﾌｧｲﾙがありません");
    case ErrNo::DiskFull: return QStringLiteral("ﾃﾞｨｽｸの容量不足の為ｺﾋﾟｰしてません");
    case ErrNo::PermissionDenied: return QStringLiteral("ｺﾋﾟｰできません");
    case ErrNo::DiskNotReady:
    case ErrNo::DeviceUnavailable: return destination + QStringLiteral("が無い為ｺﾋﾟｰしてません");
    case ErrNo::PathFileAccess:
    case ErrNo::PathNotFound: return destination + QStringLiteral("はﾊﾟｽ名が見つからないか無効なﾊﾟｽです");
    default: return {};
    }
}

} // namespace

FileCopier::FileCopier(App &app) : app_(app) {}
FileCopier::~FileCopier() { delete dub_.data(); }

void FileCopier::stopForTheEnd()
{
    if (dub_ && dub_->Started && !dub_->mayClose())
        dub_->StopRequested = true;
}

void FileCopier::CopyMarkedFiles()
{
    ListState &l = app_.list;
    FileOpsState &s = app_.fileops;
    // 1-2. The selected pictures, in selection order; folders are passed over.
    QList<int> picts;
    for (int k = 1; k <= l.selCount() && k < l.SelList.size(); ++k) {
        const int pict = l.SelList[k] - l.DirCount;
        if (pict >= 0 && pict < l.PictCount)
            picts.append(pict);
    }
    if (picts.isEmpty())
        return;

    // 3-5. The destination folder; the dialog starts in the last one, else in the user's
    // pictures (or home) folder, never in the program's own.
    FileDialogRequest request;
    request.title = QStringLiteral("コピー先のフォルダー選択");
    request.startFolder = s.CopyDestFolder.isEmpty() ? userfolders::picturesOrHome() : s.CopyDestFolder;
    const QString chosen = app_.dialogs().chooseFolder(request);
    if (chosen.isEmpty())
        return;
    s.CopyDestFolder = chosen.endsWith(u'/') ? chosen : chosen + u'/';

    // 6. The form, loaded and not yet shown.
    delete dub_.data();
    dub_ = new FrmDub(app_.twips, app_.hasPanel() ? &app_.panel() : nullptr);
    dub_->activated = [this] { DubPic(); };
    app_.help().KeepNotTopmost();
    s.ExtractOnCopy = false;

    // 7. Members of archives: extract them, or copy their archives?
    for (int pict : picts) {
        if (isMember(l.PictList[pict].FileName)) {
            s.ExtractOnCopy = app_.dialogs().message(QStringLiteral("LZHﾌｧｲﾙの中のﾋﾟｸﾁｬｰﾌｧｲﾙを解凍してｺﾋﾟｰしますか？"),
                                                     MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
            break;
        }
    }

    // 8. One line per file; an archive copied whole is listed once.
    QListWidget *lines = dub_->LstCopyFile;
    for (int pict : picts) {
        QString text = FileTypes::CutRotation(l.PictList[pict].FileName);
        if (!s.ExtractOnCopy && isMember(text)) {
            text = FileTypes::DiskFile(text);
            if (!lines->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
                continue;
        }
        auto *item = new QListWidgetItem(text, lines);
        item->setData(Qt::UserRole, pict);
    }

    // 9.
    dub_->PBarCount->setRange(0, lines->count());
    dub_->PBarCount->setValue(0);
    app_.dialogs().showModal(*dub_);
}

void FileCopier::copyLine(const QString &text, int pict, const OpenFolder &destination, QString &outcome,
                          bool &overwriteAsked, bool &overwrite)
{
    const FileOpsState &s = app_.fileops;
    // 1.
    const QString fileName = FileTypes::DiskFile(text);
    const QString source = app_.list.PictList[pict].Folder + fileName;
    const QString target = s.CopyDestFolder + fileName;
    // 2. A member extracted: into a folder of its own beside the target, then into place.
    if (isMember(text) && s.ExtractOnCopy) {
        outcome = extractMember(source, memberOf(text), destination);
        return;
    }
    // 3. A file copied whole; a name clash is asked about once a run.
    if (app_.fs().existsIn(destination, fileName)) {
        if (!overwriteAsked) {
            overwriteAsked = true;
            overwrite = app_.dialogs().message(QStringLiteral("ｺﾋﾟｰ先に同じﾌｧｲﾙ名があります\n重ね書きしますか？"),
                                               MsgButtons::YesNo) == MsgAnswer::Yes;
        }
        if (!overwrite) {
            outcome = SameName;
            return;
        }
    }
    app_.fs().copyFileInPieces(source, destination, fileName, [this] { app_.processEvents(); });
    outcome = target;
}

QString FileCopier::extractMember(const QString &archive, const QString &member, const OpenFolder &destination)
{
    // The library takes a path: one that reaches the open folder itself.
    ExtractedMember extracted(app_, destination.anchoredPath(), QStringLiteral(".~lv-"), archive, member);
    if (extracted.file().isEmpty())
        throw VbError(ErrNo::FileNotFound, archive + u'|' + member);
    const QString target = app_.fileops.CopyDestFolder + extracted.name();
    // An extracted member never replaces a file of its name.
    if (app_.fs().existsIn(destination, extracted.name()))
        return SameName;
    app_.fs().renameInto(extracted.file(), destination, extracted.name());
    extracted.released();
    return target;
}

void FileCopier::DubPic()
{
    FrmDub &f = *dub_;
    if (f.Started)
        return;
    f.Started = true;
    // The form shows its lines before the first file is copied.
    app_.processEvents();
    int errors = 0;
    bool overwriteAsked = false;
    bool overwrite = false;
    QListWidget *lines = f.LstCopyFile;
    const int count = lines->count();
    // The destination is opened once: a folder renamed, and a link put in its place, during the
    // copy does not send the rest of the files elsewhere.
    std::unique_ptr<OpenFolder> destination;
    std::optional<VbError> unopened;
    try {
        destination = std::make_unique<OpenFolder>(app_.fileops.CopyDestFolder);
    } catch (const VbError &e) {
        unopened = e;
    }
    for (int i = 0; i < count; ++i) {
        QListWidgetItem *line = lines->item(i);
        const QString text = line->text();
        QString outcome;
        try {
            if (!destination)
                throw *unopened;
            copyLine(text, line->data(Qt::UserRole).toInt(), *destination, outcome, overwriteAsked, overwrite);
        } catch (const VbError &e) {
            outcome = errorOutcome(e.number(), app_.fileops.CopyDestFolder);
            if (outcome.isEmpty()) {
                app_.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬDubPicでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(e.number()));
                f.cmdStop->setEnabled(false);
                f.cmdClose->setEnabled(true);
                return;
            }
            ++errors;
        }
        // 4-6.
        app_.processEvents();
        line->setText(text + Arrow + outcome);
        f.PBarCount->setValue(i + 1);
        if (f.StopRequested)
            break;
    }
    f.cmdClose->setEnabled(true);
    f.cmdStop->setEnabled(false);
    QString closing;
    if (errors > 0)
        closing = QString::number(errors) + QStringLiteral("個のﾌｧｲﾙがｺﾋﾟｰ出来ませんでした");
    else if (f.StopRequested)
        closing = QStringLiteral("ｺﾋﾟｰを中止しました");
    else
        closing = QStringLiteral("全てのﾌｧｲﾙがｺﾋﾟｰが終わりました");
    lines->addItem(closing);
    lines->scrollToBottom();
}

} // namespace lv
