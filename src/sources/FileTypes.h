#pragma once
// The file type table's procedures: the GV rows from LVGVEXT.TXT, the decoder for a path,
// and the helpers for picture paths ("archive.lzh|member", rotation marks " >L", " >R").
#include "sources/TypeTableState.h"

#include <QString>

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
    // Adds a row at TypeLast + 1; false when the table is full.
    bool AppendRow(const QString &ext, TypeKind kind, const QString &item);

    static QString CutRotation(const QString &path);
    static QString DiskFile(const QString &path);
    // False when the file part of `path` (DiskFile) is longer than any path the file system
    // takes: such an entry names no file, and nothing on its road need look at it again.
    static bool CanNameAFile(const QString &path);
    static QString FileNamePart(const QString &path);
    // The GV program inside the GV folder (AppDir while no folder is set).
    QString GvProgram() const;

private:
    App &app_;
};

} // namespace lv
