#pragma once
// The album catalogue: the drives and albums, opening an album file and saving as an album.
namespace lv {

class App;

class AlbumCatalogue
{
public:
    explicit AlbumCatalogue(App &app) : app_(app) {}

    void GetTitleList();
    void mnuOpen();
    void mnuNewSave();

private:
    App &app_;
};

} // namespace lv
