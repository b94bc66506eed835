#pragma once
// The keyboard in the main window's grid: the arrow keys, Home, End and the page keys move the
// current cell as a click does (Shift extends the selection as a Shift click), Enter opens it as
// a double click, Backspace goes up a folder; Ctrl+Tab and Ctrl+Shift+Tab change tabs. A key the
// user bound to a command keeps that meaning: such keys are left to the key rules.
namespace lv {

class App;

class GridKeys
{
public:
    explicit GridKeys(App &app) : app_(app) {}

    // A key press in the main window, as its Windows key code and shift state (ShiftState
    // bits); true when the key was used here.
    bool KeyDown(int code, int shift);

    // The cell a move key leads to from `from` in a grid of `count` cells, `columns` wide, with
    // `pageRows` rows in view; -1 for a key that moves nothing.
    static int target(int code, int from, int count, int columns, int pageRows, int pageUp, int pageDown);

private:
    bool changeTab(int code, int shift);
    bool gridKey(int code, int shift);
    void moveTo(int cell, bool extend);
    void bringIntoView(int cell);

    App &app_;
};

} // namespace lv
