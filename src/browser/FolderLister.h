#pragma once
// Filling the current list from one folder (its albums, sub-folders, pictures of the selected
// types and the pictures inside its LZH archives), and the name sort.
#include "browser/ListState.h"
#include "browser/ListingWait.h"

#include <QString>
#include <QVector>
#include <functional>

namespace lv {

class App;

class FolderLister
{
public:
    explicit FolderLister(App &app) : app_(app) {}

    // Lists a folder path ending with '/', or CurFolder again for "PictureReDraw". The folder is
    // read on a worker while events run; false when a stop was asked meanwhile (a place chosen
    // again, the shelf, a close): the list is then left empty, and the caller neither reads the
    // cache nor draws.
    bool GetDirList(const QString &text);
    // The pictures of the selected types inside one archive of `folder`; `result` is replaced.
    int ListArchive(const QString &folder, const QString &archive, QVector<PictEntry> &result);
    void SortList();
    void mnuSort();

private:
    // Runs one step of the listing under its handler; false when the listing ends there.
    bool runStep(const int &step, const std::function<void()> &work);

    App &app_;
    ListingWait wait_;
};

} // namespace lv
