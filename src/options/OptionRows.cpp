/*
 * Builds the texts and rows of the options dialog from plain values. The key rows are built once
 * and serve both the drop-down and the lookup in KeyName(), while the folder rows are a fresh copy
 * of the settings at each call. Order matters in both lists: code 0 comes first among the keys,
 * and the two folders come before the programs.
 */
#include "options/OptionRows.h"

#include "sources/TypeTableState.h"
#include "viewer/KeyBindings.h"

#include <QSet>

namespace lv::options {

// 120 half seconds make a minute: 125 is 1 minute and 5 halves, shown as 2.5 seconds.
QString IntervalText(int v)
{
    const int minutes = v / 120;
    const int halves = v % 120;
    const QString seconds = halves % 2 ? QString::number(halves / 2) + QStringLiteral(".5") : QString::number(halves / 2);
    return QString::number(minutes) + QStringLiteral("分  ") + seconds + QStringLiteral("秒");
}

const QVector<KeyNameEntry> &KeyComboRows()
{
    static const QVector<KeyNameEntry> rows = [] {
        const auto named = [](int code) {
            for (const KeyNameEntry &e : keys::KeyNameTable())
                if (e.code == code)
                    return e;
            // A code that the name table lacks still gets a row, with an empty name.
            return KeyNameEntry{QString(), code};
        };
        QVector<KeyNameEntry> r;
        r.append(named(0));
        for (int c = '0'; c <= '9'; ++c)
            r.append({QString(QChar(c)), c});
        for (int c = 'A'; c <= 'Z'; ++c)
            r.append({QString(QChar(c)), c});
        for (int c : {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222, 8, 36, 35, 16, 17, 32, 45, 46, 34, 33})
            r.append(named(c));
        for (int c = 96; c <= 105; ++c)
            r.append(named(c));
        for (int c : {106, 107, 109, 111, 146})
            r.append(named(c));
        return r;
    }();
    return rows;
}

QString KeyName(int code)
{
    for (const KeyNameEntry &e : KeyComboRows())
        if (e.code == code)
            return e.name;
    // Row 0 is code 0, whose name stands in for a code without a row.
    return KeyComboRows().first().name;
}

QString KeyRowText(const QString &label, const QString &keyName)
{
    return label.leftJustified(13, u' ') + u'\t' + QStringLiteral(": ") + keyName;
}

QVector<FolderRow> FolderRows(const TypeTableState &types, const QString &albumFolder, const QString &gvFolder)
{
    QVector<FolderRow> rows{{QStringLiteral("ｱﾙﾊﾞﾑ保存ﾌｫﾙﾀﾞ"), albumFolder, QString()}, {QStringLiteral("Gvﾌｫﾙﾀﾞ"), gvFolder, QString()}};
    QSet<QString> seen;
    // TypeLast is an index, not a count. A repeated extension is skipped, so the program shown is
    // that of its first row.
    for (int row = 0; row <= types.TypeLast; ++row) {
        const TypeEntry &t = types.TypeTable[row];
        if (seen.contains(t.Ext))
            continue;
        seen.insert(t.Ext);
        rows.append({t.Ext + u'\t' + QStringLiteral("の外部ﾌﾟﾛｸﾞﾗﾑ"), t.ExtProgram, t.Ext});
    }
    return rows;
}

QString withoutFinalSlash(const QString &folder)
{
    return folder.size() > 1 && folder.endsWith(u'/') ? folder.left(folder.size() - 1) : folder;
}

} // namespace lv::options
