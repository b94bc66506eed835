#include "fileops/FileCopier.h"

#include "core/App.h"
#include "core/HelpViewer.h"
#include "fileops/ExtractedMember.h"
#include "core/MainWindow.h"
#include "fileops/CopyWindow.h"
#include "platform/UserFolders.h"
#include "platform/OpenFolder.h"
#include "platform/VbError.h"
#include "sources/FileTypes.h"


#include <memory>
#include <optional>

namespace lv {

namespace {

// The bar is part of the mark: a path that merely ends in .lzh is an archive file, not a member.
const QString ArchiveMark = QStringLiteral(".lzh|");
const QString Arrow = QStringLiteral(" → ");
const QString SameName = QStringLiteral("同名ﾌｧｲﾙです");

bool isMember(const QString &path) { return path.contains(ArchiveMark, Qt::CaseInsensitive); }

// Needs a path that passes isMember. For "a.lzh|b.jpg" the mark is found at 1 and is 5 long, so
// the text from 6 on, "b.jpg", is returned.
QString memberOf(const QString &path)
{
    return path.mid(path.indexOf(ArchiveMark, 0, Qt::CaseInsensitive) + ArchiveMark.size());
}

// The outcome of an error that the copy goes on after; "" for any other number.
QString errorOutcome(int number, const QString &destination)
{
    // The empty default is a signal, not a message: DubPic ends the whole run on it.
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
FileCopier::~FileCopier() = default;

CopyWindow &FileCopier::form() { return app_.mainWindow().copy(); }

void FileCopier::stopForTheEnd()
{
    if (!app_.hasMainWindow())
        return;
    CopyWindow &f = form();
    if (f.isLoaded() && f.started() && !f.mayClose())
        f.requestStop();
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
    CopyWindow &f = form();
    f.load([this] { DubPic(); });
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
    for (int pict : picts) {
        QString text = FileTypes::CutRotation(l.PictList[pict].FileName);
        if (!s.ExtractOnCopy && isMember(text)) {
            text = FileTypes::DiskFile(text);
            if (f.hasLine(text))
                continue;
        }
        f.addLine(text, pict);
    }

    // 9.
    f.setProgressRange(f.lineCount());
    f.setProgressValue(0);
    f.showModal(app_.dialogs());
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
    CopyWindow &f = form();
    if (f.started())
        return;
    f.setStarted();
    // The form shows its lines before the first file is copied.
    app_.processEvents();
    int errors = 0;
    bool overwriteAsked = false;
    bool overwrite = false;
    const int count = f.lineCount();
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
        const QString text = f.lineText(i);
        QString outcome;
        try {
            if (!destination)
                throw *unopened;
            copyLine(text, f.linePict(i), *destination, outcome, overwriteAsked, overwrite);
        } catch (const VbError &e) {
            outcome = errorOutcome(e.number(), app_.fileops.CopyDestFolder);
            if (outcome.isEmpty()) {
                app_.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬDubPicでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(e.number()));
                f.setStopEnabled(false);
                f.setCloseEnabled(true);
                return;
            }
            ++errors;
        }
        // 4-6.
        app_.processEvents();
        f.setLineText(i, text + Arrow + outcome);
        f.setProgressValue(i + 1);
        if (f.stopRequested())
            break;
    }
    f.setCloseEnabled(true);
    f.setStopEnabled(false);
    QString closing;
    if (errors > 0)
        closing = QString::number(errors) + QStringLiteral("個のﾌｧｲﾙがｺﾋﾟｰ出来ませんでした");
    else if (f.stopRequested())
        closing = QStringLiteral("ｺﾋﾟｰを中止しました");
    else
        closing = QStringLiteral("全てのﾌｧｲﾙがｺﾋﾟｰが終わりました");
    f.addClosingLine(closing);
}

} // namespace lv
