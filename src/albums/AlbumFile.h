#pragma once
// Album files: plain text lists of picture paths, read into the current list and written back.
#include <QString>

namespace lv {

class App;

class AlbumFile
{
public:
    explicit AlbumFile(App &app) : app_(app) {}

    void GetPictList(const QString &album);
    // True when the album file was written; a caller changes nothing after a failed save.
    [[nodiscard]] bool SaveList(const QString &album);

private:
    App &app_;
};

} // namespace lv
