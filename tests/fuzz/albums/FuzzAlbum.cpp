// Album file bytes through the album reader: whatever the bytes, every entry must be one
// non-blank line split at its last '/', with a type number the type table can carry, the
// entries must be those of decoding the whole text and splitting it into lines (the reader
// splits UTF-8 in its bytes), and writing the entries back and reading them again must give the
// same entries.
#include "albums/AlbumFormat.h"
#include "platform/TextCodec.h"

#include <cstdlib>

namespace {

lv::TypeTableState typeTable()
{
    lv::TypeTableState t;
    for (const char *e : {"bmp", "wmf", "ico", "cur", "rle", "dib", "lzh", "jpg", "gif", "tif", ""})
        t.TypeTable[++t.TypeLast].Ext = QLatin1String(e);
    return t;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const lv::TypeTableState types = typeTable();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QVector<lv::PictEntry> entries = lv::album::parse(bytes, types);
    const int rows = types.TypeLast + 1;
    for (const lv::PictEntry &e : entries) {
        check(!e.FileName.contains(u'/'));
        check(e.Folder.isEmpty() || e.Folder.endsWith(u'/'));
        check(!e.Folder.startsWith(u' ') && !e.path().isEmpty());
        check(!e.path().contains(u'\r') && !e.path().contains(u'\n'));
        check((e.TypeNo >= 0 && e.TypeNo <= rows) || (e.TypeNo >= lv::TypeNoArchive && e.TypeNo < lv::TypeNoArchive + rows));
    }
    QVector<lv::PictEntry> whole;
    for (const QString &line : lv::text::lines(lv::text::decode(bytes)))
        if (auto e = lv::album::entryOfLine(line, types))
            whole.append(*e);
    check(whole.size() == entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        check(whole[i].Folder == entries[i].Folder && whole[i].FileName == entries[i].FileName && whole[i].TypeNo == entries[i].TypeNo);
    const QVector<lv::PictEntry> again = lv::album::parse(lv::album::format(entries, int(entries.size())), types);
    check(again.size() == entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        check(again[i].path() == entries[i].path() && again[i].TypeNo == entries[i].TypeNo);
    return 0;
}
