#include "sources/PictureLoader.h"

#include "browser/CaptionFit.h"
#include "core/App.h"
#include "platform/BuiltinPictureReader.h"
#include "platform/Drives.h"
#include "platform/QuarterTurn.h"
#include "platform/VbError.h"
#include "sources/FileTypes.h"
#include "sources/GvLink.h"
#include "sources/LhaLibrary.h"
#include "sources/SusieHost.h"
#include "viewer/Player.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <new>

namespace lv {

namespace {

// The widest message picture ShowText makes.
constexpr int MaxTextPixels = 4096;

// The statement numbers that the generic message reports.
constexpr int StepClipboardEmpty = 10;
constexpr int StepClipboardPut = 12;
constexpr int StepReDraw = 13;
constexpr int StepEmpty = 21;
constexpr int StepFind = 22;
constexpr int StepDecodeMember = 23;
constexpr int StepChoose = 24;
constexpr int StepDelete = 24;
constexpr int StepDecode = 25;

const QString MissingText = QStringLiteral("File Not Found : ");

// A folder of its own inside TempDir for one extracted member. Whatever the load leaves in it
// goes with it, and nothing outside it is ever deleted.
class MemberFolder
{
public:
    explicit MemberFolder(App &app) : app_(app) {}
    ~MemberFolder()
    {
        if (path_.isEmpty())
            return;
        try {
            if (!file_.isEmpty() && app_.fs().exists(file_))
                app_.fs().removeFile(file_);
            app_.fs().removeFolder(path_);
        } catch (const VbError &) {
            // TempDir goes at shutdown with whatever is left.
        }
    }
    MemberFolder(const MemberFolder &) = delete;
    MemberFolder &operator=(const MemberFolder &) = delete;

    // Makes the folder (once); the member `name` is to land in it.
    QString make(const QString &name)
    {
        if (path_.isEmpty()) {
            QTemporaryDir dir(app_.core.TempDir + QStringLiteral("/member-XXXXXX"));
            if (!dir.isValid())
                throw VbError(ErrNo::PathFileAccess, app_.core.TempDir);
            dir.setAutoRemove(false);
            path_ = dir.path();
        }
        file_ = path_ + u'/' + name;
        return path_;
    }
    const QString &path() const { return path_; }

private:
    App &app_;
    QString path_;
    QString file_;
};

} // namespace

bool PictureLoader::isSafeMemberName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(u'/') && !name.contains(QLatin1String("..")) &&
           !name.contains(QChar(0)) && !name.contains(u'\r') && !name.contains(u'\n');
}

PictureLoader::Flow PictureLoader::attempt(int step, const QString &source, const QString &missingName,
                                           const std::function<void()> &statement)
{
    for (;;) {
        int number = 0;
        try {
            statement();
            return Flow::Next;
        } catch (const VbError &e) {
            number = e.number();
        } catch (const std::bad_alloc &) {
            number = int(ErrNo::OutOfMemory);
        }
        switch (static_cast<ErrNo>(number)) {
        case ErrNo::FileNotFound:
        case ErrNo::PathFileAccess:
        case ErrNo::PathNotFound:
            ShowText(MissingText, missingName);
            return Flow::Next;
        case ErrNo::InvalidPicture:
        case ErrNo::InvalidPictureFormat:
            ShowText(QStringLiteral("表示できません"));
            return Flow::Next;
        case ErrNo::DiskNotReady:
        case ErrNo::DeviceUnavailable:
            if (app_.dialogs().retryCancel(Drives::rootOfPath(source, app_.drives().list()) +
                                           QStringLiteral("ﾄﾞﾗｲﾌﾞが準備されていません。")))
                continue;
            // A show would only ask again at its next picture.
            app_.player().StopShow();
            break;
        case ErrNo::OutOfMemory:
            app_.dialogs().ok(QStringLiteral("ﾒﾓﾘ不足です。ﾌｧｲﾙが異常の可能性があります。"));
            break;
        case ErrNo::Overflow:
            app_.dialogs().ok(QStringLiteral("ｵｰﾊﾞｰﾌﾛｰが起きました。ﾌｧｲﾙの表示が出来ません。"));
            break;
        default:
            app_.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬPicLoadでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(number) +
                              QStringLiteral(" ｴﾗｰ行:") + QString::number(step));
            break;
        }
        app_.busy.ResizeEnabled = true;
        return Flow::End;
    }
}

bool PictureLoader::PicLoad(const QString &source, LoadPurpose purpose, const DecodedPicture *ready)
{
    // The buffer sizes itself to whatever picture a decoder put into it, or to the whole picture
    // a stand-in decoded ahead is for.
    QSize standInFor;
    struct AutoSize {
        PictureLoader &loader;
        const QSize &standInFor;
        ~AutoSize()
        {
            LoadBuffer &b = loader.app_.buffer;
            loader.putPicture(b.PicLoad);
            if (standInFor.isEmpty() || loader.textShown_ || b.PicLoad.isNull())
                return;
            b.StandInKey = b.PicLoad.cacheKey();
            b.StandInFor = standInFor;
            b.Width = double(standInFor.width()) * loader.app_.core.PixelTwipsX;
            b.Height = double(standInFor.height()) * loader.app_.core.PixelTwipsY;
        }
    } autoSize{*this, standInFor};

    LoadBuffer &buffer = app_.buffer;
    buffer.SourceFolder.clear();
    if (source == QLatin1String("ClipboardCopy")) {
        buffer.Source.clear();
        if (attempt(StepClipboardEmpty, source, source, [&] { putPicture(QImage()); }) == Flow::End)
            return false;
        // GV's pictures come through the conversation's own exchange, never the desktop clipboard.
        attempt(StepClipboardPut, source, source, [&] { putPicture(app_.gv().ReadExchange()); });
        return false;
    }
    if (source == QLatin1String("PictureReDraw")) {
        // Every new layout (a zoom, a fit, full screen, the clipboard) starts from the whole picture.
        wholeBackup();
        buffer.SourceFolder = buffer.BakSourceFolder;
        buffer.Source = buffer.BakSource;
        buffer.TextKey = buffer.BakTextKey;
        attempt(StepReDraw, source, source, [&] { putPicture(app_.buffer.ImgBak); });
        return false;
    }

    buffer.Source = source;
    textShown_ = false;
    if (attempt(StepEmpty, source, source, [&] { putPicture(QImage()); }) == Flow::End)
        return false;
    bool found = false;
    // A picture decoded ahead was read through its file's one open just now: it is there.
    const bool read = ready && ready->ok && ready->stamped && ready->file == FileTypes::CutRotation(source);
    if (attempt(StepFind, source, source, [&] { found = app_.fileTypes().FileFound(QStringView(), source, read); }) == Flow::End)
        return false;
    if (!found) {
        ShowText(MissingText, source);
        return false;
    }
    const qsizetype archiveEnd = source.indexOf(QLatin1String(".lzh|"), 0, Qt::CaseInsensitive);
    if (archiveEnd >= 0) {
        loadMember(source, archiveEnd, purpose);
        return false;
    }

    // Messages name the path as the file system has it; only the choice of decoder goes by
    // the lower-cased name.
    Loader choice = Loader::Builtin;
    if (attempt(StepChoose, source, source, [&] { choice = app_.fileTypes().ChooseLoader(source.toLower()); }) == Flow::End)
        return false;
    const QString file = FileTypes::CutRotation(source);
    const bool taken = ready && ready->ok && ready->loader == choice && ready->file == file && choice != Loader::Gv;
    if (taken && ready->image.size() != QSize(ready->width, ready->height)) {
        const bool turned = source.endsWith(QLatin1String(" >L")) || source.endsWith(QLatin1String(" >R"));
        standInFor = turned ? QSize(ready->height, ready->width) : QSize(ready->width, ready->height);
    }
    switch (choice) {
    case Loader::Gv:
        // GV gets the rotation mark and turns the picture itself. It is given only a regular
        // file: anything else (a FIFO, a device) fails here as it does for the other loaders,
        // rather than holding GV or ending in its message.
        attempt(StepChoose, source, file, [&] {
            app_.fs().readHead(file, 0);
            app_.gv().GvOpen(source, purpose);
        });
        break;
    case Loader::Susie:
        attempt(StepChoose, source, file, [&] {
            if (taken)
                app_.susie().takeDecoded(*ready);
            else
                app_.susie().SusieLoad(file, purpose);
        });
        turnByMark(source);
        break;
    case Loader::Builtin:
        attempt(StepDecode, source, file, [&] {
            if (taken)
                putPicture(ready->image);
            else
                decodeBuiltin(file);
        });
        turnByMark(source);
        break;
    }
    return taken;
}

bool PictureLoader::PicLoad(const PictEntry &entry, LoadPurpose purpose, const DecodedPicture *ready)
{
    if (FileTypes::CanNameAFile(entry.Folder, entry.FileName))
        return PicLoad(entry.path(), purpose, ready);
    // The road of PicLoad(entry.path()) for such a path, on its pieces (shared, as the existence
    // test may let events run): the buffer emptied, the test, the message, the buffer sized.
    const QString folder = entry.Folder, name = entry.FileName;
    LoadBuffer &buffer = app_.buffer;
    buffer.SourceFolder = folder;
    buffer.Source = name;
    textShown_ = false;
    putPicture(QImage());
    app_.fileTypes().FileFound(folder, name);
    ShowText(MissingText, folder, name);
    putPicture(buffer.PicLoad);
    return false;
}

void PictureLoader::turnByMark(const QString &source)
{
    // A text drawn in place of the picture is never turned.
    if (textShown_ || app_.buffer.PicLoad.isNull())
        return;
    if (source.endsWith(QLatin1String(" >L")))
        app_.buffer.PicLoad = quarterTurn(app_.buffer.PicLoad, TurnDirection::Left);
    else if (source.endsWith(QLatin1String(" >R")))
        app_.buffer.PicLoad = quarterTurn(app_.buffer.PicLoad, TurnDirection::Right);
}

void PictureLoader::loadMember(const QString &source, qsizetype archiveEnd, LoadPurpose purpose)
{
    const QString archive = source.left(archiveEnd + 4);
    if (!app_.core.LhaReady) {
        ShowText(QStringLiteral("UNLHA32.DLLが無いので ") + archive + QStringLiteral("は表示出来ません。"));
        return;
    }
    const QString member = source.mid(archiveEnd + 5);
    const QString file = FileTypes::CutRotation(member);
    if (!isSafeMemberName(file)) {
        ShowText(MissingText, source);
        return;
    }

    MemberFolder folder(app_);
    QString extracted;
    if (attempt(StepFind, source, source, [&] {
            const QString path = folder.make(file);
            extracted = path + u'/' + file;
            app_.lha().LhaExtractInto(path, archive, file);
        }) == Flow::End)
        return;
    Loader choice = Loader::Builtin;
    if (attempt(StepFind, source, source, [&] { choice = app_.fileTypes().ChooseLoader(member); }) == Flow::End)
        return;
    switch (choice) {
    case Loader::Gv:
        if (attempt(StepFind, source, source, [&] { app_.gv().GvOpen(folder.path() + u'/' + member, purpose); }) == Flow::End)
            return;
        break;
    case Loader::Susie:
        if (attempt(StepFind, source, source, [&] { app_.susie().SusieLoad(extracted, purpose); }) == Flow::End)
            return;
        turnByMark(source);
        break;
    case Loader::Builtin:
        if (attempt(StepDecodeMember, source, source, [&] { decodeBuiltin(extracted); }) == Flow::End)
            return;
        turnByMark(source);
        break;
    }
    attempt(StepDelete, source, source, [&] { app_.fs().removeFile(extracted); });
}

QImage PictureLoader::readBuiltin(const FileSystem &fs, const QString &path)
{
    const auto kind = BuiltinPictureReader::kindOf(path);
    if (!kind)
        throw VbError(ErrNo::InvalidPicture, path);
    if (*kind != BuiltinPictureReader::Kind::Bitmap)
        return readBuiltin(fs.readFile(path, BuiltinPictureReader::MaxFileBytes), path);
    // Read through one open file, a big bitmap straight into the picture's rows.
    QImage picture;
    fs.readPositioned(path, BuiltinPictureReader::MaxFileBytes, [&](const PositionedFile &file) {
        picture = BuiltinPictureReader::decode(file, *kind, path);
    });
    if (picture.isNull())
        throw VbError(ErrNo::InvalidPicture, path);
    return picture;
}

QImage PictureLoader::readBuiltin(const QByteArray &bytes, const QString &path)
{
    const auto kind = BuiltinPictureReader::kindOf(path);
    if (!kind)
        throw VbError(ErrNo::InvalidPicture, path);
    QImage picture = BuiltinPictureReader::decode(bytes, *kind);
    if (picture.isNull())
        throw VbError(ErrNo::InvalidPicture, path);
    return picture;
}

void PictureLoader::decodeBuiltin(const QString &path) { putPicture(readBuiltin(app_.fs(), path)); }

void PictureLoader::putPicture(const QImage &picture)
{
    LoadBuffer &b = app_.buffer;
    b.PicLoad = picture;
    b.Width = double(picture.width()) * app_.core.PixelTwipsX;
    b.Height = double(picture.height()) * app_.core.PixelTwipsY;
}

void PictureLoader::wholeBackup()
{
    LoadBuffer &b = app_.buffer;
    if (!b.backupIsStandIn())
        return;
    b.BakStandInKey = 0;
    // A stand-in is only ever made of a plain path (never an entry held in two pieces).
    const QString source = b.BakSource;
    PicLoad(source, LoadPurpose::Viewing);
    b.ImgBak = b.PicLoad;
    b.BakSourceFolder = b.SourceFolder;
    b.BakSource = b.Source;
    b.BakTextKey = b.TextKey;
}

void PictureLoader::ShowText(const QString &text, QStringView path, QStringView pathEnd)
{
    textShown_ = true;
    const QFont font = app_.windowFont();
    const QFontMetrics metrics(font);
    // A message names a path from outside, which can be an album line of megabytes: the picture
    // of it is held to a width a screen shows, cut as a cell caption is.
    const QString shown = caption::fitJoined({text, path, pathEnd}, MaxTextPixels, metrics);
    QImage picture(std::max(1, metrics.horizontalAdvance(shown)), std::max(1, metrics.height()), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), shown);
    painter.end();
    putPicture(picture);
    app_.buffer.TextKey = app_.buffer.PicLoad.cacheKey();
}

} // namespace lv
