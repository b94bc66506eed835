#pragma once
// Selecting cells with the mouse, the raised frames of the selection, select all and cancel all.
#include <Qt>

class QMouseEvent;

namespace lv {

class App;

class Selection
{
public:
    explicit Selection(App &app) : app_(app) {}

    void MouseDown(QMouseEvent *event);
    void SelectCell(int cell, Qt::KeyboardModifiers shift);
    void KeepSelection();
    void ShowSelection();
    void DrawFrame(int x, int y, int w, int h);
    void EraseFrame(int x, int y, int w, int h);
    void SelectAll();
    void CancelAll();
    void CheckExecMenu(int cell);

private:
    App &app_;
};

} // namespace lv
