#pragma once
// The bottom of the main window: the status bar (three text panels, or one simple text across)
// and, in its place while long work runs, the progress bar.
#include <QString>

namespace lv {

class StatusWindow
{
public:
    // No panel shows more characters than this; a text naming an album line of megabytes would
    // otherwise be laid out whole at every repaint.
    static constexpr qsizetype MaxShownChars = 2048;

    virtual ~StatusWindow() = default;

    // Which of the two bars shows; the other is hidden.
    virtual void showStatusBar() = 0;
    virtual void showProgressBar() = 0;
    virtual bool statusBarShown() const = 0;
    virtual bool progressBarShown() const = 0;

    virtual void setSimple(bool simple) = 0;
    virtual bool isSimple() const = 0;
    virtual void setSimpleText(const QString &text) = 0;
    // Panels are numbered 1 to 3.
    virtual void setPanelText(int panel, const QString &text) = 0;
    virtual QString panelText(int panel) const = 0;

    virtual void setProgressMaximum(int maximum) = 0;
    virtual int progressMaximum() const = 0;
    virtual void setProgressValue(int value) = 0;
    virtual int progressValue() const = 0;
    // False: values set only change the bar, which shows the latest at its next paint.
    virtual void setProgressPainting(bool paintEachValue) = 0;
};

} // namespace lv
