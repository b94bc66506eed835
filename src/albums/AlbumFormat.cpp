#include "albums/AlbumFormat.h"

#include "platform/TextCodec.h"

#include <QStringDecoder>

#include <algorithm>

namespace lv::album {

namespace {

// Where ".lzh|" first starts in `name`, in any case, or -1; found at the '|'s, without
// lower-casing a name that can be megabytes long. No letter but 'L', 'Z' and 'H' lower-cases to
// those of the mark.
qsizetype archiveMarkIn(QStringView name)
{
    for (qsizetype bar = name.indexOf(u'|', 4); bar >= 0; bar = name.indexOf(u'|', bar + 1))
        if (name.sliced(bar - 4, 4).compare(QLatin1String(".lzh"), Qt::CaseInsensitive) == 0)
            return bar - 4;
    return -1;
}

template <typename View, typename Unit>
qsizetype lastSlashIn(View path, Unit slash)
{
    // Searched forwards, a stretch at a time, as a long line is read fastest.
    qsizetype last = -1;
    for (qsizetype k = path.indexOf(slash); k >= 0; k = path.indexOf(slash, k + 1))
        last = k;
    return last;
}

// The entries of an album in UTF-8, or nothing when its bytes are not UTF-8. Each line's folder
// and name are found in the bytes and decoded on their own, so that a line of megabytes is
// decoded once, straight into its entry. They give what decoding the whole text and splitting
// it would: the bytes skipped and split at are characters of their own in UTF-8 (blanks, the
// byte-order mark, '/', CR and LF), and every other byte is decoded.
std::optional<QVector<PictEntry>> parseUtf8(QByteArrayView bytes, const TypeTableState &types)
{
    const QByteArrayView byteOrderMark("\xEF\xBB\xBF");
    bool valid = true;
    const auto decoded = [&valid](QByteArrayView piece) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString text = utf8.decode(piece);
        valid = valid && !utf8.hasError();
        return text;
    };
    QVector<PictEntry> entries;
    for (const QByteArrayView line : text::lineViews(bytes)) {
        qsizetype start = 0;
        for (;;) {
            if (start < line.size() && line[start] == ' ')
                ++start;
            else if (line.sliced(start).startsWith(byteOrderMark))
                start += byteOrderMark.size();
            else
                break;
        }
        if (start == line.size())
            continue;
        const QByteArrayView path = line.sliced(start);
        const qsizetype slash = lastSlashIn(path, '/');
        PictEntry e;
        e.Folder = decoded(path.first(slash + 1));
        e.FileName = decoded(path.sliced(slash + 1));
        if (!valid)
            return std::nullopt;
        e.TypeNo = typeNumberOf(e.FileName, types);
        entries.append(std::move(e));
    }
    return entries;
}

} // namespace

int typeNumberOf(QStringView fileName, const TypeTableState &types)
{
    // The rule lower-cases the name first; only the extension is, as lower-casing goes a
    // character at a time and turns nothing else into the dot, the mark or " >".
    QStringView name = fileName;
    int offset = 0;
    if (const qsizetype archive = archiveMarkIn(name); archive >= 0) {
        name = name.sliced(archive + 5);
        offset = TypeNoArchive;
    }
    const qsizetype dot = name.indexOf(u'.');
    QStringView ext = dot < 0 ? QStringView() : name.sliced(dot + 1);
    if (const qsizetype mark = ext.indexOf(QLatin1String(" >")); mark >= 0)
        ext.truncate(mark);
    const int rows = types.TypeLast + 1;
    qsizetype longest = 0;
    for (int row = 0; row < rows; ++row)
        longest = std::max(longest, types.TypeTable[row].Ext.size());
    // Lower-casing keeps at least one unit of the two a character takes at most: an extension
    // longer than twice the longest row's is no row's.
    if (ext.size() > 2 * longest)
        return rows;
    const QString lower = ext.toString().toLower();
    for (int row = 0; row < rows; ++row)
        if (types.TypeTable[row].Ext == lower)
            return row + offset;
    return rows;
}

std::optional<PictEntry> entryOfLine(QStringView line, const TypeTableState &types)
{
    // A byte-order mark that an editor put in front is no part of the path either.
    qsizetype start = 0;
    while (start < line.size() && (line[start] == u' ' || line[start] == QChar(0xFEFF)))
        ++start;
    if (start == line.size())
        return std::nullopt;
    const QStringView path = line.sliced(start);
    const qsizetype slash = lastSlashIn(path, u'/');
    PictEntry e;
    e.Folder = path.first(slash + 1).toString();
    e.FileName = path.sliced(slash + 1).toString();
    e.TypeNo = typeNumberOf(e.FileName, types);
    return e;
}

QVector<PictEntry> parse(const QByteArray &bytes, const TypeTableState &types)
{
    if (std::optional<QVector<PictEntry>> entries = parseUtf8(bytes, types))
        return std::move(*entries);
    // An older file in Shift_JIS.
    QVector<PictEntry> entries;
    const QString text = text::decode(bytes);
    for (const QStringView line : text::lineViews(text))
        if (auto e = entryOfLine(line, types))
            entries.append(std::move(*e));
    return entries;
}

QByteArray format(const QVector<PictEntry> &entries, int count)
{
    QString content;
    for (int i = 0; i < count && i < entries.size(); ++i)
        content += entries[i].Folder + entries[i].FileName + QStringLiteral("\r\n");
    return text::encode(content);
}

} // namespace lv::album
