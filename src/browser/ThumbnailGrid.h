#pragma once
// The browser's grid of cells: folders and albums as icons, pictures as thumbnails.
#include <QString>

namespace lv {

class App;

class ThumbnailGrid
{
public:
    explicit ThumbnailGrid(App &app) : app_(app) {}

    void DrawBrowser();
    void LayoutBrowser();
    void DrawCell(const QString &text, int x, int y, int cellWidth, int cellHeight, bool isPicture);
    void DrawPictCell(int index, int x, int y, int width, int height);
    void DrawTypeCell(int index, int x, int y, int width, int height);
    void AddToSheet(int index);
    void CopyFromSheet(int index);

private:
    App &app_;
};

} // namespace lv
