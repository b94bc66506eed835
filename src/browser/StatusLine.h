#pragma once
// The texts of the status bar and the progress bar below the window.
namespace lv {

class App;

class StatusLine
{
public:
    explicit StatusLine(App &app) : app_(app) {}

    // Mode 0 progress, 1 describe one cell, 2 summary, 3 one simple text set by the caller.
    void ShowStatus(int index, int mode);

private:
    App &app_;
};

} // namespace lv
