#pragma once
// The text of an album file: one absolute picture path per line, CR LF line ends. Reading it
// needs no window or file system, so the fuzzer and the tests can feed it bytes directly.
#include "browser/ListState.h"
#include "sources/TypeTableState.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>
#include <optional>

namespace lv::album {

// The picture entry of one album line, or none for a blank line. Leading blanks (and a
// byte-order mark) are dropped; the path splits at its last '/' into Folder and FileName.
std::optional<PictEntry> entryOfLine(QStringView line, const TypeTableState &types);

// The type table row of an album entry's name: the extension after the first dot (of the
// member name for an archive member, plus 100), rotation mark cut; the row count when no row has it.
int typeNumberOf(QStringView fileName, const TypeTableState &types);

// Every entry of an album file's bytes, in order (UTF-8, or Shift_JIS for an older file).
QVector<PictEntry> parse(const QByteArray &bytes, const TypeTableState &types);

// The file text of entries 0 to count - 1.
QByteArray format(const QVector<PictEntry> &entries, int count);

} // namespace lv::album
