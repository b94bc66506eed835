/*
 * Builds the contents of a file-adding dialog as plain values, with no widget touched. A wildcard
 * string made from the type table selects names in a folder, and those names are then turned into
 * list rows, archives being opened and replaced by their members. The label and preview
 * calculations stand apart from that path and depend only on their arguments.
 */
#include "albums/InsertFiles.h"

#include "browser/ArchiveListing.h"
#include "core/App.h"
#include "sources/LhaLibrary.h"
#include "sources/TypeTableState.h"

#include <cmath>

namespace lv::insertfiles {

QString pattern(const TypeTableState &types, bool selectedOnly)
{
    QStringList pieces;
    for (int row = 0; row <= types.TypeLast && row < TypeRows; ++row)
        if (!selectedOnly || types.TypeTable[row].Selected)
            pieces << QStringLiteral("*.") + types.TypeTable[row].Ext;
    return pieces.join(u';');
}

QStringList matchingFiles(App &app, const QString &folder, const QString &pattern)
{
    // With no row selected, pattern() gives an empty string; it has no pieces, so no file matches.
    const QStringList pieces = pattern.split(u';', Qt::SkipEmptyParts);
    QStringList out;
    for (const FsEntry &e : app.fs().readFolder(folder)) {
        if (e.isDirectory() || (e.attributes & AttrHidden))
            continue;
        for (const QString &piece : pieces) {
            if (FileSystem::matchesWildcard(e.name, piece.trimmed())) {
                out << e.name;
                // One matching piece is enough; going on would list a name twice when two pieces
                // match it.
                break;
            }
        }
    }
    return out;
}

// Folder and name are joined as they are, so `folder` must already end with '/'.
QStringList listRows(App &app, const QString &folder, const QStringList &files)
{
    QStringList rows;
    for (const QString &name : files) {
        if (!name.endsWith(QLatin1String(".lzh"))) {
            rows << name;
            continue;
        }
        if (!app.core.LhaReady)
            continue;
        QString listing;
        if (!app.lha().ListArchiveText(folder + name, listing))
            continue;
        // Every member of a selected type, whatever the dialog's pattern is.
        for (const PictEntry &member : picturesInListing(listing, app.types, QStringLiteral("*"), folder, name))
            rows << member.FileName;
    }
    return rows;
}

QString shortenedPath(const QString &path, const QString &root, const std::function<bool(const QString &)> &fits)
{
    if (fits(path) || !path.startsWith(root))
        return path;
    QStringList rest = path.mid(root.size()).split(u'/');
    // A folder path ends with '/': its last piece is empty and belongs to the last folder.
    const bool trailing = !rest.isEmpty() && rest.last().isEmpty();
    if (trailing)
        rest.removeLast();
    auto text = [&] { return root + QStringLiteral(".../") + rest.join(u'/') + (trailing ? QStringLiteral("/") : QString()); };
    // With root "/m/" and path "/m/a/b/c/" the tries are "/m/.../a/b/c/" and "/m/.../b/c/";
    // "/m/.../c/" is then returned unmeasured, even if it is too wide.
    while (rest.size() > 1 && !fits(text()))
        rest.removeFirst();
    return text();
}

PreviewPlace previewPlace(double pictureWidth, double pictureHeight, double areaWidth, double areaHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    const double sx = areaWidth < pictureWidth ? areaWidth / pictureWidth : 1.0;
    const double sy = areaHeight < pictureHeight ? areaHeight / pictureHeight : 1.0;
    // The smaller factor serves both sides, keeping the proportions: 4000 x 3000 in 2000 x 2000
    // gives factors 0.5 and 0.67, so 2000 x 1500 at left 0, top 250.
    const double scale = std::min(sx, sy);
    PreviewPlace p;
    p.width = pictureWidth * scale;
    p.height = pictureHeight * scale;
    p.left = std::trunc((areaWidth - p.width) / 2);
    p.top = std::trunc((areaHeight - p.height) / 2);
    return p;
}

} // namespace lv::insertfiles
