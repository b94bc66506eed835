#pragma once
// LVGVEXT.TXT: the extensions GV reads, for Lumivue's file type table.
#include <QByteArray>

namespace gv {

// The most rows GV claims, so the type table's 61 rows are never exceeded.
inline constexpr int MostFormatLines = 40;

// The file's text: comment lines, then "ext,description" per readable format, CR LF ends.
QByteArray formatListText();

} // namespace gv
