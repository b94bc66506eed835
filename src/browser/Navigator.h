#pragma once
// The place list, the shelf of drives and albums, opening places and going up, tab changes.
#include <QString>

namespace lv {

class App;

class Navigator
{
public:
    explicit Navigator(App &app) : app_(app) {}

    void FillPlaceList();
    void DrawShelf();
    void PlaceListClick();
    void BrowserDoubleClick();
    void upFolder();
    void TabChanged(int previousTab);
    void Refresh();
    void ReDraw();
    bool TitleCheck(const QString &title) const;
    QString UniqueTitle(const QString &base) const;

private:
    App &app_;
};

} // namespace lv
