#pragma once
// Turns one picture source into a picture in the load buffer: a path, an archive member
// (extracted into TempDir, decoded, deleted), "ClipboardCopy" or "PictureReDraw".
#include <QString>

namespace lv {

class App;

class PictureLoader
{
public:
    explicit PictureLoader(App &app) : app_(app) {}

    void PicLoad(const QString &source);
    // Draws a one-line message into the load buffer in place of a picture.
    void ShowText(const QString &text);

private:
    App &app_;
};

} // namespace lv
