#pragma once
// Selecting cells with the mouse, the raised frames of the selection, select all and cancel all.
#include <Qt>

class QMouseEvent;

namespace lv {

class App;

// The shift state of a click: bits for Shift, Ctrl and Alt.
enum ShiftState : int { ShiftNone = 0, ShiftKey = 1, CtrlKey = 2, AltKey = 4 };
int shiftStateOf(Qt::KeyboardModifiers modifiers);

class Selection
{
public:
    explicit Selection(App &app) : app_(app) {}

    // A press on the grid surface; x and y are pixels of the surface.
    void MouseDown(QMouseEvent *event);
    void MouseDown(Qt::MouseButton button, int shift, double x, double y);
    void SelectCell(int cell, int shift);
    // What a left press on a cell of the list (or the shelf) does: select, frame, describe.
    void ClickCell(int cell, int shift);
    void KeepSelection();
    void ShowSelection();
    // Draws the frame of `cell` again when it is selected (a cell drawn anew covered it).
    void FrameIfSelected(int cell);
    void DrawFrame(int x, int y, int w, int h);
    void EraseFrame(int x, int y, int w, int h);
    void SelectAll();
    void CancelAll();
    void CheckExecMenu(int cell);

    // Pictures and shelf albums may be selected together; folders and drives only alone.
    bool isMultiSelectable(int cell) const;

private:
    void frameCell(int cell, bool draw);

    App &app_;
};

} // namespace lv
