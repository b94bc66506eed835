#include "platform/TextCodec.h"

#include <QStringDecoder>

#include <algorithm>

namespace lv::text {

QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    QStringDecoder sjis("Shift_JIS");
    if (sjis.isValid())
        return sjis.decode(bytes);
    return QString::fromLatin1(bytes);
}

QByteArray encode(const QString &text) { return text.toUtf8(); }

QStringList lines(const QString &text)
{
    QStringList out;
    for (const QStringView line : lineViews(text))
        out.append(line.toString());
    return out;
}

namespace {

template <typename View, typename Unit>
QList<View> splitLines(View text, Unit cr, Unit lf)
{
    QList<View> out;
    // The next CR and LF at or after `start` (-1: none left), each searched for again only once
    // passed, so that the text is read once whichever of them its lines end with.
    qsizetype start = 0, nextCr = -2, nextLf = -2;
    while (start < text.size()) {
        if (nextCr != -1 && nextCr < start)
            nextCr = text.indexOf(cr, start);
        if (nextLf != -1 && nextLf < start)
            nextLf = text.indexOf(lf, start);
        const qsizetype end = nextCr < 0 ? nextLf : nextLf < 0 ? nextCr : std::min(nextCr, nextLf);
        if (end < 0) {
            out.append(text.sliced(start));
            break;
        }
        out.append(text.sliced(start, end - start));
        start = end + 1;
        if (text[end] == cr && start < text.size() && text[start] == lf)
            ++start;
    }
    return out;
}

} // namespace

QList<QStringView> lineViews(QStringView text) { return splitLines(text, QChar(u'\r'), QChar(u'\n')); }

QList<QByteArrayView> lineViews(QByteArrayView bytes) { return splitLines(bytes, '\r', '\n'); }

} // namespace lv::text
