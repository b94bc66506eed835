#include "albums/AlbumFormat.h"

#include "platform/TextCodec.h"

namespace lv::album {

int typeNumberOf(const QString &fileName, const TypeTableState &types)
{
    QString name = fileName.toLower();
    int offset = 0;
    static const QString archiveMark = QStringLiteral(".lzh|");
    if (const qsizetype archive = name.indexOf(archiveMark); archive >= 0) {
        name = name.mid(archive + archiveMark.size());
        offset = TypeNoArchive;
    }
    const qsizetype dot = name.indexOf(u'.');
    QString ext = dot < 0 ? QString() : name.mid(dot + 1);
    if (const qsizetype mark = ext.indexOf(QLatin1String(" >")); mark >= 0)
        ext.truncate(mark);
    const int rows = types.TypeLast + 1;
    for (int row = 0; row < rows; ++row)
        if (types.TypeTable[row].Ext == ext)
            return row + offset;
    return rows;
}

std::optional<PictEntry> entryOfLine(const QString &line, const TypeTableState &types)
{
    // A byte-order mark that an editor put in front is no part of the path either.
    qsizetype start = 0;
    while (start < line.size() && (line[start] == u' ' || line[start] == QChar(0xFEFF)))
        ++start;
    if (start == line.size())
        return std::nullopt;
    const QString path = line.mid(start);
    const qsizetype slash = path.lastIndexOf(u'/');
    PictEntry e;
    e.Folder = path.left(slash + 1);
    e.FileName = path.mid(slash + 1);
    e.TypeNo = typeNumberOf(e.FileName, types);
    return e;
}

QVector<PictEntry> parse(const QByteArray &bytes, const TypeTableState &types)
{
    QVector<PictEntry> entries;
    for (const QString &line : text::lines(text::decode(bytes)))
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
