#pragma once
// What the add-files dialog shows, without its widgets: the two file patterns, the rows of its
// file list (plain pictures and the members of LZH archives), the shortened folder label and
// the size of the preview.
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

namespace lv {

class App;
struct TypeTableState;

namespace insertfiles {

// "*." + Ext of every row joined by ';' in table order: the selected rows only, or all of them.
QString pattern(const TypeTableState &types, bool selectedOnly);

// The plain files of `folder` (ending with '/') that match one piece of `pattern`, in the
// folder's order, hidden files and folders left out. Raises the listing's VbError.
QStringList matchingFiles(App &app, const QString &folder, const QString &pattern);

// The rows of the file list for those files: a name not ending in ".lzh" (exactly) as it is;
// an archive, while the library is ready, as archive + '|' + member for each member of a
// selected picture type (a member of two types twice); nothing when its listing fails.
QStringList listRows(App &app, const QString &folder, const QStringList &files);

// `path` for a label: whole when `fits` says so; otherwise the drive's mount point `root`,
// ".../" and the rest of the path with leading folders dropped one at a time until it fits or
// only the last folder is left.
QString shortenedPath(const QString &path, const QString &root, const std::function<bool(const QString &)> &fits);

// The preview's size and place inside an area (in twips): the picture shrunk to fit, never
// enlarged, and centred in whole twips.
struct PreviewPlace {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};
PreviewPlace previewPlace(double pictureWidth, double pictureHeight, double areaWidth, double areaHeight);

} // namespace insertfiles
} // namespace lv
