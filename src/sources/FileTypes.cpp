#include "sources/FileTypes.h"

#include "core/App.h"
#include "platform/TextCodec.h"
#include "platform/VbError.h"

#include <climits>

namespace lv {

namespace {

QString joined(QStringView a, QStringView b)
{
    QString s;
    s.reserve(a.size() + b.size());
    s += a;
    s += b;
    return s;
}

struct BuiltinRow {
    const char *ext;
    TypeKind kind;
    int selected;
    const char *item;
    RowFormat format;
};

const BuiltinRow BuiltinRows[] = {
    {"bmp", TypeKind::Builtin, -1, "□ ビットマップファイル (*.bmp)", RowFormat::Bitmap},
    {"wmf", TypeKind::Builtin, -1, "□ メタファイル (*.wmf)", RowFormat::Other},
    {"ico", TypeKind::Builtin, -1, "□ アイコンファイル (*.ico)", RowFormat::Other},
    {"cur", TypeKind::Builtin, 0, "□ カーソルファイル (*.cur)", RowFormat::Other},
    {"rle", TypeKind::Builtin, 0, "□ RLEファイル (*.rle)", RowFormat::Rle},
    {"dib", TypeKind::Builtin, 0, "□ DIBファイル (*.dib)", RowFormat::Other},
};

// Gives up reading LVGVEXT.TXT; the number tells the handler which message to show.
constexpr int StepOpen = 200;
constexpr int StepRead = 210;

} // namespace

void FileTypes::FillBuiltinRows()
{
    TypeTableState &t = app_.types;
    t.LstSearchPat.clear();
    t.TypeLast = -1;
    for (const BuiltinRow &r : BuiltinRows) {
        AppendRow(QString::fromLatin1(r.ext), r.kind, QString::fromUtf8(r.item));
        t.TypeTable[t.TypeLast].Selected = r.selected;
        t.TypeTable[t.TypeLast].Format = r.format;
    }
    if (app_.core.LhaReady)
        AppendRow(QStringLiteral("lzh"), TypeKind::Lzh, QStringLiteral("□ LHAファイル (*.lzh)"));
}

bool FileTypes::AppendRow(const QString &ext, TypeKind kind, const QString &item)
{
    TypeTableState &t = app_.types;
    if (t.TypeLast + 1 >= TypeRows)
        return false;
    ++t.TypeLast;
    t.TypeTable[t.TypeLast] = TypeEntry{ext, QString(), kind, 0};
    while (t.LstSearchPat.size() > t.TypeLast)
        t.LstSearchPat.removeLast();
    t.LstSearchPat.append(item);
    return true;
}

QString FileTypes::GvProgram() const
{
    // GV ships beside the program: without a folder of the user's own it is found there.
    const QString folder = app_.cfg.GvFolder.isEmpty() ? app_.core.AppDir : app_.cfg.GvFolder;
    return folder + QStringLiteral("/GV");
}

void FileTypes::GVFolderChk()
{
    TypeTableState &t = app_.types;
    if (FileFound(GvProgram())) {
        if (t.GvReady)
            return;
        t.GvReady = true;
        const QString listPath = app_.core.AppDir + QStringLiteral("/LVGVEXT.TXT");
        int step = StepOpen;
        try {
            QString content;
            try {
                content = text::decode(app_.fs().readFile(listPath));
            } catch (const VbError &) {
                throw VbError(ErrNo::FileNotFound, listPath);
            }
            step = StepRead;
            for (const QString &line : text::lines(content)) {
                if (line.startsWith(u'#'))
                    continue;
                const int comma = line.indexOf(u',');
                if (comma < 0)
                    continue;
                // The extension is kept as written but for its case: no blanks or "*." removed.
                const QString ext = line.left(comma).toLower();
                if (!AppendRow(ext, TypeKind::Gv, QStringLiteral("□ GV-") + line.mid(comma + 1)))
                    throw VbError(ErrNo::InvalidCall, listPath);
            }
        } catch (const VbError &e) {
            if (step == StepOpen) {
                app_.dialogs().message(listPath + QStringLiteral("ファイルが見付かりませんのでＧＶを使うことが出来ません。"),
                                       MsgButtons::Ok, MsgIcon::Information);
                t.GvReady = false;
            } else if (step == StepRead) {
                app_.dialogs().message(listPath + QStringLiteral("ファイルの内容が異常です。ＧＶを使うことが出来ません。"),
                                       MsgButtons::Ok, MsgIcon::Information);
                t.GvReady = false;
            } else {
                app_.dialogs().ok(QStringLiteral("ﾌﾟﾛｼｰｼﾞｬ GVFolderChkでｴﾗｰが発生しました。ｴﾗｰ番号:") + QString::number(e.number()));
            }
        }
        return;
    }
    t.GvReady = false;
    int first = -1;
    for (int row = 5; row <= t.TypeLast; ++row) {
        if (t.TypeTable[row].Kind == TypeKind::Gv) {
            first = row;
            break;
        }
    }
    if (first < 0)
        return;
    // GV rows are always the last ones, so this removes exactly them.
    while (t.TypeLast >= first) {
        t.TypeTable[t.TypeLast] = TypeEntry{};
        if (t.LstSearchPat.size() > t.TypeLast)
            t.LstSearchPat.removeAt(t.TypeLast);
        --t.TypeLast;
    }
}

Loader FileTypes::ChooseLoader(const QString &path) const
{
    const TypeTableState &t = app_.types;
    // The NUL makes an extension match only at the end of the name.
    const QString name = CutRotation(path.toLower()) + QChar(0);
    int gvState = 0, susieState = 0;
    QString matched;
    for (int row = 0; row <= t.TypeLast; ++row) {
        const TypeEntry &e = t.TypeTable[row];
        if (!name.contains(u'.' + e.Ext + QChar(0)))
            continue;
        matched = e.Ext;
        if (e.Kind == TypeKind::Builtin)
            break;
        if (e.Kind == TypeKind::Susie)
            susieState = e.Selected ? 2 : 1;
        else if (e.Kind == TypeKind::Gv)
            gvState = e.Selected ? 2 : 1;
    }
    Loader choice;
    if (!path.contains(QLatin1String(" >"))) {
        if (susieState == 2)
            choice = Loader::Susie;
        else if (gvState == 2)
            choice = Loader::Gv;
        else if (susieState == 1)
            choice = Loader::Susie;
        else if (gvState == 1)
            choice = Loader::Gv;
        else
            choice = Loader::Builtin;
    } else if (gvState != 0 || matched == QLatin1String("bmp") || matched == QLatin1String("dib") || matched == QLatin1String("rle")) {
        choice = Loader::Gv;
    } else {
        choice = susieState != 0 ? Loader::Susie : Loader::Builtin;
    }
    if (app_.core.ScreenColors <= 256 && gvState != 0)
        choice = Loader::Gv;
    return choice;
}

bool FileTypes::FileFound(const QString &path) const
{
    app_.trace(QStringLiteral("FileFound"));
    if (!CanNameAFile(path))
        return false;
    try {
        app_.fs().attributes(DiskFile(path));
        return true;
    } catch (const VbError &) {
        return false;
    }
}

bool FileTypes::FileFound(QStringView folder, QStringView name, bool knownThere) const
{
    if (!knownThere || !CanNameAFile(folder, name))
        return FileFound(folder, name);
    app_.trace(QStringLiteral("FileFound"));
    return true;
}

bool FileTypes::FileFound(QStringView folder, QStringView name) const
{
    if (CanNameAFile(folder, name))
        return FileFound(joined(folder, name));
    app_.trace(QStringLiteral("FileFound"));
    return false;
}

QString FileTypes::CutRotation(const QString &path)
{
    const int mark = path.indexOf(QLatin1String(" >"));
    return mark < 0 ? path : path.left(mark);
}

QString FileTypes::DiskFile(const QString &path)
{
    // Searched in the path itself: lower-casing may change its length (U+0130 becomes two
    // characters), and the position must be one in the path.
    const qsizetype archive = path.indexOf(QLatin1String(".lzh|"), 0, Qt::CaseInsensitive);
    return archive >= 0 ? path.left(archive + 4) : CutRotation(path);
}

bool FileTypes::CanNameAFile(const QString &path) { return CanNameAFile(path, QStringView()); }

bool FileTypes::CanNameAFile(QStringView folder, QStringView name)
{
    // UTF-8 takes at least one byte per UTF-16 unit, so a file part this long in units is too
    // long in bytes as well (PATH_MAX counts the closing NUL). Only the head is searched: a
    // file part that ends beyond it is too long wherever it ends.
    if (folder.size() + name.size() < PATH_MAX)
        return true;
    constexpr qsizetype HeadSize = PATH_MAX + 4;
    QString head = folder.left(HeadSize).toString();
    head += name.left(HeadSize - head.size());
    const qsizetype archive = head.indexOf(QLatin1String(".lzh|"), 0, Qt::CaseInsensitive);
    if (archive >= 0)
        return archive + 4 < PATH_MAX;
    const qsizetype mark = head.indexOf(QLatin1String(" >"));
    if (mark < 0 || mark >= PATH_MAX)
        return false;
    // A rotation mark ends the file part unless an archive name follows it (also one that
    // spans the two pieces).
    const QLatin1String archiveMark(".lzh|");
    const QString seam = joined(folder.right(archiveMark.size() - 1), name.left(archiveMark.size() - 1));
    return !folder.contains(archiveMark, Qt::CaseInsensitive) && !name.contains(archiveMark, Qt::CaseInsensitive) &&
           !seam.contains(archiveMark, Qt::CaseInsensitive);
}

QString FileTypes::FileNamePart(const QString &path)
{
    const int slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace lv
