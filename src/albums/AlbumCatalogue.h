#pragma once
// The album catalogue (LstTitleList): the drives, the saved albums of the album folder and the
// temporary albums; opening an album file and saving the current list as an album.
#include <QString>

namespace lv {

class App;
struct FileDialogRequest;

class AlbumCatalogue
{
public:
    explicit AlbumCatalogue(App &app) : app_(app) {}

    void GetTitleList();
    // Menu "開く(&O)".
    void mnuOpen();
    // Menu "保存(&A)".
    void mnuNewSave();

    // Makes the album at `path` the current catalogue row (reusing the row of the same file)
    // and chooses its row of the place list.
    void MakeAlbumCurrent(const QString &path);
    // Makes the album at `path` the current catalogue row, adding it as a saved album when no
    // row names the same file; returns the row. The place list is left as it is.
    int TakeAlbumRow(const QString &path);
    // The catalogue row of the album file at `path` (the same file, not merely the same name in
    // another letter case), or -1.
    int AlbumRowOf(const QString &path) const;
    // The row of the album that the view shows: the album view's album, or the album chosen on
    // the shelf; -1 in a folder view, which shows no album whatever row was current before.
    int CurrentAlbumRow() const;

    // The album file dialog: "List File(*.lvl)" and all files, starting in the album folder.
    FileDialogRequest albumDialog(const QString &fileName) const;
    // A chosen name that does not end in ".lvl" gets it, so that every saved album is listed.
    static QString withDefaultExtension(const QString &path);
    // The name the Save dialog offers for an album: its title + ".lvl" (NEW.tmp gives NEW.lvl).
    static QString suggestedFileName(const QString &albumPath);

private:
    void saveCurrentAlbumAs();
    void saveFolderAsAlbum();
    void listAlbumFolder();
    App &app_;
};

} // namespace lv
