#pragma once
// Command words from keys and the player toolbars, for the main window and the full-screen
// view: the key rules of each window, RunCommand, RunScreenCommand and ToggleMark.
#include <QString>

namespace lv {

class App;
class PictureView;

class KeyDispatch
{
public:
    explicit KeyDispatch(App &app) : app_(app) {}

    // A key press in the main window, as its Windows key code and whether Shift, Ctrl or Alt
    // is held; true when the key is consumed.
    bool KeyDown(int code, bool shiftCtrlOrAlt);
    // The same in the full-screen view.
    bool ScreenKeyDown(int code, bool shiftCtrlOrAlt);

    // A word from the main window's player toolbar or a bound key.
    void RunCommand(const QString &word);
    // A word from the full-screen toolbar or a bound key in full screen.
    void RunScreenCommand(const QString &word);
    // Flips the current picture's mark, and both windows' Mark buttons show it.
    void ToggleMark();

private:
    // The checks that both windows make first; false drops the word.
    bool accepts(const QString &word) const;
    // What a dropped word leaves to put right.
    void dropped(const QString &word);
    bool pictureKeyDown(int code, bool shiftCtrlOrAlt, PictureView &view, bool fullScreen);

    App &app_;
};

} // namespace lv
