#pragma once
// The commands that build and change albums: making one from the browser's list, removing,
// moving, copying, pasting and inserting entries, rotation marks, and deleting saved albums (in
// AlbumDeletion.cpp).
// Every change goes to the list in memory and the grid first; in the album view it is then
// written by SaveEditedAlbum, which forks a saved album into a temporary one instead of
// rewriting it.
#include <QString>
#include <QVector>
#include <functional>

namespace lv {

class App;

class AlbumEditor
{
public:
    explicit AlbumEditor(App &app);

    // Registers the temporary album `title` + ".tmp" in TempDir and makes it current; returns its
    // path. The caller writes the file first (see writeTempAlbum).
    QString MakeTempAlbum(const QString &title);
    void SaveEditedAlbum();
    void MakeAlbum();
    void RemoveEntries();
    void MoveEntryToFront();
    void MoveEntryToEnd();
    void CopyEntries();
    void PasteEntries();
    void InsertEntry();
    // `direction` is "L" or "R".
    void MarkRotation(const QString &direction);
    void DeleteAlbums();

    // The title of an album made from pictures of `folder` (ending with '/'): the folder's own
    // name; in a drive's root the drive's label, or "root" without one. Never holds '/' or NUL.
    QString titleOfFolder(const QString &folder) const;

    // Shows the add-files dialog and returns its InsertResult: the window code's dialog, set with
    // the window; tests answer it themselves. Without a window nothing is chosen.
    std::function<QString()> chooseInsertFile = [] { return QString(); };

    // Puts `path` into the list after the last selected entry (at the start of an empty list),
    // as InsertEntry does with the dialog's answer.
    void insertPath(const QString &path);

private:
    // Writes the current list as the new temporary album `title` and registers it only when the
    // write succeeded; returns false (nothing registered) otherwise.
    bool writeTempAlbum(const QString &title);
    QString UniqueTitleFor(const QString &folder) const;
    void finishMakeAlbum();
    void moveEntry(int from, int to);
    // No edit starts inside another one that lets events run.
    bool editing() const;
    // The cell moves: nothing while the grid is busy; see EditRun.
    bool gridFree() const;
    // The selected cells that the removal, the moves and the rotation marks work on, the anchor
    // last: none without a selection, while the grid is busy, or on the shelf of drives and albums.
    QVector<int> cellsToEdit() const;
    // After cells were moved or drawn again: frames the selection, and writes the album.
    void showEditedSelection();
    // The list index where entries are put: the last selected position (+ `after`), 0 for an empty list.
    int insertionIndex(bool after) const;
    bool growBy(int count);
    void writeAlbumData();

    App &app_;
};

// Held while an edit moves cells or lets events run, until its album is written: the grid is
// busy, and a choice of another place or tab made meanwhile runs when the edit ends.
class EditRun
{
public:
    explicit EditRun(App &app);
    ~EditRun();
    EditRun(const EditRun &) = delete;
    EditRun &operator=(const EditRun &) = delete;

private:
    App &app_;
    bool outer_;
};

} // namespace lv
