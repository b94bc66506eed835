#pragma once
// Filling the current list from one folder (its albums, sub-folders, pictures of the selected
// types and the pictures inside its LZH archives), and the name sort.
#include "browser/ListState.h"

#include <QString>
#include <QVector>

namespace lv {

class App;

class FolderLister
{
public:
    explicit FolderLister(App &app) : app_(app) {}

    void GetDirList(const QString &text);
    int ListArchive(const QString &folder, const QString &archive, QVector<PictEntry> &result);
    void SortList();
    void mnuSort();

private:
    App &app_;
};

} // namespace lv
