#pragma once
// The file type table's procedures: the GV rows from LVGVEXT.TXT, the decoder for a path,
// and the helpers for picture paths ("archive.lzh|member", rotation marks " >L", " >R").
#include "sources/TypeTableState.h"

#include <QString>
#include <QStringView>

namespace lv {

class App;

class FileTypes
{
public:
    explicit FileTypes(App &app) : app_(app) {}

    // Rows 0 to 5 (and the archive row when the library answered) with their filter items.
    void FillBuiltinRows();
    void GVFolderChk();
    Loader ChooseLoader(const QString &path) const;
    bool FileFound(const QString &path) const;
    // The same for the path `folder` + `name`; a name too long for any file is not joined.
    bool FileFound(QStringView folder, QStringView name) const;
    // The same when the file is known to be there (a worker read it just now): the same trace,
    // and no call that reaches the file system.
    bool FileFound(QStringView folder, QStringView name, bool knownThere) const;
    // Adds a row at TypeLast + 1; false when the table is full.
    bool AppendRow(const QString &ext, TypeKind kind, const QString &item);

    static QString CutRotation(const QString &path);
    static QString DiskFile(const QString &path);
    // False when the file part of `path` (DiskFile) is longer than any path the file system
    // takes: such an entry names no file, and nothing on its road need look at it again.
    static bool CanNameAFile(const QString &path);
    // The same for the path `folder` + `name`, without joining a name of megabytes first.
    static bool CanNameAFile(QStringView folder, QStringView name);
    static QString FileNamePart(const QString &path);
    // The GV program inside the GV folder (AppDir while no folder is set).
    QString GvProgram() const;

private:
    App &app_;
};

} // namespace lv
