#pragma once
// The sheet of cached thumbnails and its pair of cache files beside folders and albums.
#include <QString>

namespace lv {

class App;

class ThumbnailSheet
{
public:
    explicit ThumbnailSheet(App &app) : app_(app) {}

    void EmptySheet();
    void LoadFolderSheet(const QString &folder);
    void LoadAlbumSheet(const QString &album);
    void SaveSheet();
    static QString AlbumBase(const QString &album);

private:
    App &app_;
};

} // namespace lv
