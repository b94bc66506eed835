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

    // Makes the album at `path` the current catalogue row (reusing a row of the same path in
    // any letter case) and chooses its row of the place list.
    void MakeAlbumCurrent(const QString &path);

    // The album file dialog: "List File(*.lvl)" and all files, starting in the album folder.
    FileDialogRequest albumDialog(const QString &fileName) const;
    // A chosen name without an extension gets ".lvl", as the dialog's default extension.
    static QString withDefaultExtension(const QString &path);

private:
    void saveCurrentAlbumAs();
    void saveFolderAsAlbum();
    void listAlbumFolder();
    App &app_;
};

} // namespace lv
