#include "core/CommandLine.h"

#include "albums/AlbumCatalogue.h"
#include "albums/AlbumFile.h"
#include "browser/FolderLister.h"
#include "browser/Navigator.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"
#include "core/App.h"
#include "viewer/Player.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "platform/VbError.h"
#include "sources/FileTypes.h"
#include "viewer/WindowLayout.h"

#include <QDir>

namespace lv {

namespace {

// Statement numbers that the generic message reports.
enum Step : int { StepStart = 0, StepOpen = 1200, StepEmpty = 1210, StepFirstField = 1220, StepFindDrive = 1230,
                  StepSelectDrive = 1240, StepRest = 1250, StepLevel = 1260, StepLevelPath = 1270 };

const QString FolderMark = QStringLiteral("└");

// More than the longest line a path can make: a picture or a film named here is never read whole.
constexpr qint64 FirstLineBytes = 64 * 1024;

// The first line of a file's start that holds more than blanks, each line decoded on its own so
// that a character cut at the end of the start cannot turn a line's encoding.
QString firstNonBlankLine(const QByteArray &head)
{
    qsizetype from = 0;
    while (from < head.size()) {
        qsizetype end = head.size();
        for (const char mark : {'\r', '\n'})
            if (const qsizetype at = head.indexOf(mark, from); at >= 0 && at < end)
                end = at;
        const QString line = text::decode(head.mid(from, end - from));
        if (!line.trimmed().isEmpty())
            return line;
        from = end + 1;
    }
    return QString();
}

// An entry as albums store it: an absolute, clean path with a name, in a folder that exists
// (the archive's folder for an archive member). A comment such as "/* XPM */" is none.
bool isAlbumEntry(const QString &entry, const FileSystem &fs)
{
    const QString disk = FileTypes::DiskFile(entry);
    if (!disk.startsWith(u'/') || disk.endsWith(u'/') || QDir::cleanPath(disk) != disk)
        return false;
    const QString folder = disk.left(disk.lastIndexOf(u'/') + 1);
    try {
        return fs.attributes(folder) & AttrDirectory;
    } catch (const VbError &) {
        return false;
    }
}

// A path as the program's rules expect it: absolute, and a folder named without its
// trailing '/' taken as that folder.
QString completePath(const QString &path, const FileSystem &fs)
{
    QString full = path;
    if (!full.startsWith(u'/')) {
        const bool folder = full.endsWith(u'/');
        full = QDir::cleanPath(QDir::current().absoluteFilePath(full));
        if (folder && !full.endsWith(u'/'))
            full += u'/';
    }
    if (!full.endsWith(u'/')) {
        try {
            if (fs.attributes(full) & AttrDirectory)
                full += u'/';
        } catch (const VbError &) {
        }
    }
    return full;
}

// The entry of the list that is the file at `path`; -1 when the listing left it out.
int listedPicture(const ListState &list, const QString &path)
{
    for (int i = 0; i < list.PictCount; ++i) {
        const PictEntry &p = list.PictList[i];
        if (p.FileName.size() + p.Folder.size() == path.size() && path.startsWith(p.Folder) && path.endsWith(p.FileName))
            return i;
    }
    return -1;
}

} // namespace

QString CommandLine::firstListField(const QString &line)
{
    const QString text = line.trimmed();
    if (text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(u'"', 1);
        return close < 0 ? text.mid(1) : text.mid(1, close - 1);
    }
    const qsizetype comma = text.indexOf(u',');
    return (comma < 0 ? text : text.left(comma)).trimmed();
}

bool CommandLine::openFolderLevels(const QString &path, const QString &folder, int &step)
{
    App &a = app_;
    Navigator &nav = a.navigator();
    step = StepFindDrive;
    const QString drive = Drives::rootOfPath(path, a.drives().list());
    {
        ListBusyHold hold(a.busy);
        for (int row = 0; row < nav.placeCount(); ++row) {
            if (nav.placeCode(row) == PlaceDrive &&
                Drives::rootOfText(nav.placeText(row).mid(1)).compare(drive, Qt::CaseInsensitive) == 0) {
                step = StepSelectDrive;
                nav.selectPlace(row);
                break;
            }
        }
        // One indented folder row per level below the drive, the deepest one chosen.
        step = StepRest;
        QString levelPath = drive;
        int level = 1;
        for (const QString &name : folder.mid(drive.size()).split(u'/', Qt::SkipEmptyParts)) {
            step = StepLevel;
            levelPath += name + u'/';
            const int row = nav.currentPlace() + 1;
            nav.insertPlace(row, QString(level + 1, u' ') + FolderMark + name, PlaceFolder, levelPath);
            nav.selectPlace(row);
            ++level;
        }
    }
    a.thumbnails().ClearBrowser();
    a.list.ViewKind = int(ViewKindCode::Folder);
    return a.lister().GetDirList(folder) && a.sheet().LoadFolderSheet(folder);
}

void CommandLine::ComLine()
{
    App &a = app_;
    a.trace(QStringLiteral("ComLine"));
    QString path = a.core.CommandLine;
    if (path.startsWith(u'"'))
        path = path.mid(1, path.size() - 2);
    // The trace switch alone names no folder, although it looks like a path here.
    if (path == QLatin1String("/t") || path == QLatin1String("/T"))
        return;
    // A bare name opens nothing.
    if (!path.contains(u'/'))
        return;
    path = completePath(path, a.fs());
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    const bool fileNamed = path != folder;

    BusyPointer busy(a.dialogs());
    a.processEvents();
    int step = StepStart;
    try {
        bool album = false;
        if (fileNamed) {
            step = StepOpen;
            const QByteArray head = a.fs().readHead(path, FirstLineBytes);
            step = StepEmpty;
            // An album by its name, or by an entry that names a real folder: a picture, a source
            // file or another program's ".tmp" file whose first line merely begins with '/' is none.
            album = path.endsWith(QLatin1String(".lvl"), Qt::CaseInsensitive);
            if (!album && !head.isEmpty()) {
                step = StepFirstField;
                album = isAlbumEntry(firstListField(firstNonBlankLine(head)), a.fs());
            }
        }
        if (album) {
            a.list.ViewKind = int(ViewKindCode::Album);
            a.catalogue().MakeAlbumCurrent(path);
            a.albumFile().GetPictList(path);
            a.sheet().LoadAlbumSheet(path);
        } else if (!openFolderLevels(path, folder, step)) {
            return;
        }
        step = StepLevelPath;
        a.list.CurPict = -1;
        if (fileNamed && a.cfg.AutoStart == 1) {
            // A picture named (what a double click in a file manager runs) is the first shown,
            // and the show goes on from it through its folder.
            if (!album)
                a.list.CurPict = listedPicture(a.list, path);
            a.player().StartOnPictureTab();
        }
        a.layout().TooBarDisp();
        a.navigator().drawBrowser();
    } catch (const VbError &e) {
        if (e.is(ErrNo::FileNotFound) || e.is(ErrNo::PathNotFound)) {
            a.dialogs().ok(path + QStringLiteral(" ﾌｧｲﾙが見つかりません。"));
        } else if (e.isDriveNotReady()) {
            a.dialogs().ok(Drives::rootOfPath(path, a.drives().list()) + QStringLiteral("ﾄﾞﾗｲﾌﾞが準備されていません。"));
        } else if (!e.is(ErrNo::InputPastEnd)) {
            a.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬComLineでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(e.number()) +
                           QStringLiteral(" ｴﾗｰ行:") + QString::number(step));
        }
    }
}

} // namespace lv
