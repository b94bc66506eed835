#pragma once
// Text files of the program (albums, cache data, LVGVEXT.TXT, the trace) are UTF-8; an older
// file that is not valid UTF-8 is read as Shift_JIS.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lv::text {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);
// The lines of a text, split at CR LF, LF or CR; a last line without an end counts.
QStringList lines(const QString &text);

} // namespace lv::text
