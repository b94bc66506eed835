#pragma once
// What the options dialog shows and takes back, without its widgets: the interval text, the
// rows of its lists and the values that OK puts into effect.
#include "viewer/ViewerState.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace lv {

struct TypeTableState;

namespace options {

// "m分  s秒" for an interval in half seconds: 6 gives "0分  3秒", 601 "5分  0.5秒".
QString IntervalText(int halfSeconds);

// The rows of the key list's drop-down, names with their key codes, in the dialog's order.
const QVector<KeyNameEntry> &KeyComboRows();
// The first name of `code` among those rows, "[未定義]" when it has none.
QString KeyName(int code);
// A key row: the label padded to 13 characters, TAB, ": " and the key's name.
QString KeyRowText(const QString &label, const QString &keyName);

// The thumbnail sizes offered, in pixels.
inline constexpr std::array<int, 7> PictSizes{60, 80, 100, 120, 160, 200, 256};

// One row of the folder list: its text and its value.
struct FolderRow {
    QString text;
    QString value;
    QString ext;   // "" for the album and GV folders
};
// The album folder, the GV folder, then one row per extension of the type table, in the order
// of its first row.
QVector<FolderRow> FolderRows(const TypeTableState &types, const QString &albumFolder, const QString &gvFolder);

// Everything OK takes over, read off the dialog at once so that it can be applied later.
struct OptionValues {
    int Color = 0;
    int PlaySpeed = 1;
    QString AlbumFolder;
    QString GvFolder;
    QVector<FolderRow> programs;   // the external-program rows
    int EndSave = 0, ErsName = 0, AutoBrowser = 0, AutoSearch = 0, AutoStart = 0, AutoAlbum = 0;
    int CacheFolder = 0, CacheAlbum = 0, CacheLow = 1;
    std::array<int, CommandKeyCount> CommandKeys{};
    int PictSize = 60;
};

// A folder's value without its final '/' (the root stays "/").
QString withoutFinalSlash(const QString &folder);

} // namespace options
} // namespace lv
