#pragma once
// The texts of the status bar and the progress bar below the window.
#include <QElapsedTimer>
#include <QString>

namespace lv {

class App;

enum StatusMode : int { StatusProgress = 0, StatusDescribe = 1, StatusSummary = 2, StatusSimple = 3 };

class StatusLine
{
public:
    explicit StatusLine(App &app) : app_(app) {}

    // Mode 0 progress, 1 describe one cell, 2 summary, 3 one simple text set by the caller.
    void ShowStatus(int index, int mode);

    // The kind word of a drive row from its drive type code.
    static QString DriveText(int code);

private:
    void showStatusBar(bool simple);
    void describePicture(int index);
    void describeCell(int cell);
    void describeShelfRow(int row);

    App &app_;
    // When the progress bar was last painted: a drawing sets its value for every picture, but
    // it is painted at most every ProgressRepaintMs.
    QElapsedTimer progressPainted_;
};

} // namespace lv
