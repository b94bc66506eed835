#pragma once
// Text files of the program (albums, cache data, LVGVEXT.TXT, the trace) are UTF-8; an older
// file that is not valid UTF-8 is read as Shift_JIS.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace lv::text {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);
// The lines of a text, split at CR LF, LF or CR; a last line without an end counts.
QStringList lines(const QString &text);
// The same lines as views into `text`, nothing copied (an album line can be megabytes long).
QList<QStringView> lineViews(QStringView text);
// The lines of text bytes, split the same way (CR and LF are single bytes in UTF-8 and in
// Shift_JIS alike).
QList<QByteArrayView> lineViews(QByteArrayView bytes);

} // namespace lv::text
