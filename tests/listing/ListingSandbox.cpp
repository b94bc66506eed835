/*
 * Fills a folder with files for the listing tests and reads names back out of the App's list,
 * going by its counts and not by the size of its arrays.
 */
#include "ListingSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace lv::test {

void FolderMaker::file(const QString &name, const QByteArray &content) const
{
    const QString p = root_ + u'/' + name;
    // Opening a file for writing makes no folders, so the parents of "a/b.bmp" must exist first.
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(p);
    f.write(content);
}

void FolderMaker::folder(const QString &name) const { ASSERT_TRUE(QDir().mkpath(root_ + u'/' + name)); }

void FolderMaker::copy(const QString &source, const QString &name) const
{
    ASSERT_TRUE(QFile::copy(source, root_ + u'/' + name)) << qPrintable(source);
}

QStringList dirNames(const App &app)
{
    QStringList names;
    for (int i = 0; i < app.list.DirCount; ++i)
        names.append(app.list.DirList[i].FileName);
    return names;
}

QStringList pictNames(const App &app)
{
    QStringList names;
    for (int i = 0; i < app.list.PictCount; ++i)
        names.append(app.list.PictList[i].FileName);
    return names;
}

void selectType(App &app, const QString &ext, bool on)
{
    // TypeLast is the last row's index, not a count, hence <=.
    for (int row = 0; row <= app.types.TypeLast; ++row)
        if (app.types.TypeTable[row].Ext == ext)
            app.types.TypeTable[row].Selected = on ? -1 : 0;
}

} // namespace lv::test
