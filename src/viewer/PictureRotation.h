#pragma once
// Turning the shown picture by a quarter turn: through GV when it is there, else here. Only
// what is shown turns (the backup ImgBak that zooms, fits and redraws show); the file stays.
#include <QString>

namespace lv {

class App;

class PictureRotation
{
public:
    explicit PictureRotation(App &app) : app_(app) {}

    // "L" a quarter turn counter-clockwise, anything else clockwise.
    void RotatePicture(const QString &direction);
    // The turn without GV, into ImgBak.
    void RotateBuiltIn(const QString &direction);

private:
    App &app_;
};

} // namespace lv
